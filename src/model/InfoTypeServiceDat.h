#pragma once
#include "model/InfoType.h"

// Service data: one set per model, whatever node is selected.
class CInfoTypeServiceDat : public CInfoType {
public:
  CInfoTypeServiceDat() { SetName("SERVICEDAT"); }
  bool IsNodeKeyed() const override { return false; }
};
