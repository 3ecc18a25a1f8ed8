#pragma once
// A "LINK-ACH" link; its targets come only from copying.
#include "model/DocLink.h"

class CLinkAch : public CDocLink {
public:
  CLinkAch() = default;
  // A list of its own, always made, with copies of the other's targets.
  CLinkAch(const CLinkAch& other);
  CLinkAch& operator=(const CLinkAch&) = delete;
  std::string GetKind() const override { return "LINK-ACH"; }

  void SetTarget(const std::string& text) { m_target = text; }
  std::string GetTarget() const { return m_target; }
  // "" without a list or outside it.
  std::string GetTargetAt(int index) const { return TextAt(m_targets, index); }
  int GetTargetCount() const { return m_targets ? static_cast<int>(m_targets->size()) : 0; }
  bool HasTargetList() const { return m_targets != nullptr; }

private:
  std::string m_target;
  std::unique_ptr<TTextList> m_targets;
};
