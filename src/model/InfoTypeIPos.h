#pragma once
#include "model/InfoType.h"

// Inspection positions, plain or dynamic.
class CInfoTypeIPos : public CInfoType {
public:
  explicit CInfoTypeIPos(int dynamic = 0) { SetName(dynamic ? "DYN-I-POS" : "I-POS"); }
  bool IsNodeKeyed() const override { return true; }
};
