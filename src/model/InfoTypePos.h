#pragma once
#include "model/InfoType.h"

// Repair positions; the workshop and hints variants share the class. Any non-zero flag counts as set.
class CInfoTypePos : public CInfoType {
public:
  CInfoTypePos(int workshop = 0, int hints = 0) { SetName(hints ? "R-W-HINWEISE" : workshop ? "WRKST-POS" : "POS"); }
  bool IsNodeKeyed() const override { return true; }
};
