#pragma once
// A "LINK-ACH" link; its targets come only from copying.
#include "model/TargetListLink.h"

class CLinkAch : public CTargetListLink {
public:
  CLinkAch() = default;
  // A list of its own, always made, with copies of the other's targets.
  CLinkAch(const CLinkAch& other) = default;
  CLinkAch& operator=(const CLinkAch&) = delete;
  std::string GetKind() const override { return "LINK-ACH"; }
};
