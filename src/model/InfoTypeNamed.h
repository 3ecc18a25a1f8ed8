#pragma once
#include "model/InfoType.h"

#include <string>

// A work-step type, named by its code.
class CInfoTypeNamed : public CInfoType {
public:
  explicit CInfoTypeNamed(const std::string& name) { SetName(name); }
  bool IsNodeKeyed() const override { return true; }
};
