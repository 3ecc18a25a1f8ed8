#pragma once
// A note of a picture section: name the note text, target its symbol file, targets its paragraphs.
#include "model/TargetListLink.h"

class CLinkHin : public CTargetListLink {
public:
  CLinkHin() = default;
  // A list of its own, always made, with copies of the other's targets.
  CLinkHin(const CLinkHin& other) = default;
  CLinkHin& operator=(const CLinkHin&) = delete;
  std::string GetKind() const override { return "LINK-HIN"; }

  // Appends a text, making the list on the first one.
  using CTargetListLink::AddTarget;
};
