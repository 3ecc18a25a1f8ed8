/*
 * Copies a link's base part and target, and its targets through CopyList.
 */
#include "model/LinkAch.h"

CLinkAch::CLinkAch(const CLinkAch& other)
  : CDocLink(other), m_target(other.m_target), m_targets(CopyList(other.m_targets)) {}
