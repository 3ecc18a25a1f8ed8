#pragma once
// A link with a target text and a list of target texts that may be missing; a copy always has a
// list of its own.
#include "model/DocLink.h"

class CTargetListLink : public CDocLink {
public:
  CTargetListLink& operator=(const CTargetListLink&) = delete;

  void SetTarget(const std::string& text) { m_target = text; }
  std::string GetTarget() const { return m_target; }
  // "" without a list or outside it.
  std::string GetTargetAt(int index) const { return TextAt(m_targets, index); }
  int GetTargetCount() const { return m_targets ? static_cast<int>(m_targets->size()) : 0; }
  bool HasTargetList() const { return m_targets != nullptr; }

protected:
  CTargetListLink() = default;
  // A list of its own, always made, with copies of the other's targets.
  CTargetListLink(const CTargetListLink& other);

  // Appends a text, making the list on the first one.
  void AddTarget(const std::string& text);

private:
  std::string m_target;
  std::unique_ptr<TTextList> m_targets;
};
