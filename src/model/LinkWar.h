#pragma once
// A legend block of a picture: name its title, target the picture file, targets the table rows.
#include "model/TargetListLink.h"

class CLinkWar : public CTargetListLink {
public:
  CLinkWar() = default;
  // A list of its own, always made, with copies of the other's targets.
  CLinkWar(const CLinkWar& other) = default;
  CLinkWar& operator=(const CLinkWar&) = delete;
  std::string GetKind() const override { return "LINK-WAR"; }

  // Appends a text, making the list on the first one.
  using CTargetListLink::AddTarget;
};
