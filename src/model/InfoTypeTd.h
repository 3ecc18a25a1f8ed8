/*
 * The node-keyed type "TD"; its look-ups carry a hardware field.
 */
#pragma once
#include "model/InfoType.h"

// Technical data.
class CInfoTypeTd : public CInfoType {
public:
  CInfoTypeTd() { SetName("TD"); }
  bool IsNodeKeyed() const override { return true; }
};
