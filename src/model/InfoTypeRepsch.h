/*
 * The node-keyed type "REPSCH"; its look-ups carry a hardware field.
 */
#pragma once
#include "model/InfoType.h"

// Repair schemes.
class CInfoTypeRepsch : public CInfoType {
public:
  CInfoTypeRepsch() { SetName("REPSCH"); }
  bool IsNodeKeyed() const override { return true; }
};
