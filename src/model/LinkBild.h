#pragma once
// The picture reference of a picture section; the target is the picture file that is printed.
#include "model/DocLink.h"

class CLinkBild : public CDocLink {
public:
  CLinkBild() = default;
  CLinkBild(const CLinkBild& other) = default;
  CLinkBild& operator=(const CLinkBild&) = delete;
  std::string GetKind() const override { return "LINK-BILD"; }

  void SetTarget(const std::string& text) { m_target = text; }
  std::string GetTarget() const { return m_target; }

private:
  std::string m_target;
};
