#pragma once
// A legend block of a picture: name its title, target the picture file, targets the table rows.
#include "model/DocLink.h"

class CLinkWar : public CDocLink {
public:
  CLinkWar() = default;
  // A list of its own, always made, with copies of the other's targets.
  CLinkWar(const CLinkWar& other);
  CLinkWar& operator=(const CLinkWar&) = delete;
  std::string GetKind() const override { return "LINK-WAR"; }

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
