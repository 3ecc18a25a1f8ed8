/*
 * Copies a link, its targets through CopyList, and creates the target list when the first text is
 * added.
 */
#include "model/LinkHin.h"

CLinkHin::CLinkHin(const CLinkHin& other)
  : CDocLink(other), m_target(other.m_target), m_targets(CopyList(other.m_targets)) {}

void CLinkHin::AddTarget(const std::string& text) {
  if (!m_targets) m_targets = std::make_unique<TTextList>();
  m_targets->push_back(text);
}
