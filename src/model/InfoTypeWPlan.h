#pragma once
#include "model/InfoType.h"

// Maintenance plans: one set per model, whatever node is selected.
class CInfoTypeWPlan : public CInfoType {
public:
  CInfoTypeWPlan() { SetName("W-PLAN"); }
  bool IsNodeKeyed() const override { return false; }
};
