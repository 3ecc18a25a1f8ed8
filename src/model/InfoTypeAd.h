/*
 * The node-keyed type "AD"; its look-ups carry a hardware field.
 */
#pragma once
#include "model/InfoType.h"

// Assembly instructions.
class CInfoTypeAd : public CInfoType {
public:
  CInfoTypeAd() { SetName("AD"); }
  bool IsNodeKeyed() const override { return true; }
};
