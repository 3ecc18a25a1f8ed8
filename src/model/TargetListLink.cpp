/*
 * Keeps target texts in a heap list that AddTarget() makes on first use and copying duplicates.
 */
#include "model/TargetListLink.h"

CTargetListLink::CTargetListLink(const CTargetListLink& other)
    : CDocLink(other), m_target(other.m_target), m_targets(CopyList(other.m_targets))
{}

void CTargetListLink::AddTarget(const std::string& text)
{
  if (!m_targets) m_targets = std::make_unique<TTextList>();
  m_targets->push_back(text);
}
