#pragma once
// A note of a picture section: name the note text, target its symbol file, targets its paragraphs.
#include "model/DocLink.h"

class CLinkHin : public CDocLink {
public:
  CLinkHin() = default;
  // A list of its own, always made, with copies of the other's targets.
  CLinkHin(const CLinkHin& other);
  CLinkHin& operator=(const CLinkHin&) = delete;
  std::string GetKind() const override { return "LINK-HIN"; }

  void SetTarget(const std::string& text) { m_target = text; }
  std::string GetTarget() const { return m_target; }
  // Appends a text, making the list on the first one.
  void AddTarget(const std::string& text);
  // "" without a list or outside it.
  std::string GetTargetAt(int index) const { return TextAt(m_targets, index); }
  int GetTargetCount() const { return m_targets ? static_cast<int>(m_targets->size()) : 0; }
  bool HasTargetList() const { return m_targets != nullptr; }

private:
  std::string m_target;
  std::unique_ptr<TTextList> m_targets;
};
