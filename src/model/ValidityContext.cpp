/*
 * Empties the choice lists when the context or its dialog goes away.
 */
#include "model/ValidityContext.h"

CValidityContext::~CValidityContext() { m_rules.ClearDialogLists(); }

void CValidityContext::DetachDialog()
{
  m_rules.ClearDialogLists();
  m_rules.SetFromViewer(0);
  m_rules.SetDialog(nullptr);
}
