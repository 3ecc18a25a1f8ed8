/*
 * Copies a link, its targets through CopyList, and creates the target list when the first text is
 * added.
 */
#include "model/LinkWar.h"

CLinkWar::CLinkWar(const CLinkWar& other)
  : CDocLink(other), m_target(other.m_target), m_targets(CopyList(other.m_targets)) {}

void CLinkWar::AddTarget(const std::string& text) {
  if (!m_targets) m_targets = std::make_unique<TTextList>();
  m_targets->push_back(text);
}
