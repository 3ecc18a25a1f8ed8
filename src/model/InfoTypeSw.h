/*
 * The node-keyed type "SW"; its document-file look-ups use a node's first two characters.
 */
#pragma once
#include "model/InfoType.h"

// Special tools.
class CInfoTypeSw : public CInfoType {
public:
  static constexpr int kTypeNumber = 2001;
  CInfoTypeSw()
  {
    SetName("SW");
    SetTypeNumber(kTypeNumber);
  }
  bool IsNodeKeyed() const override { return true; }
};
