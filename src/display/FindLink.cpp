/*
 * Works on the window through runtime casts, doing nothing without one.
 */
#include "display/FindLink.h"

#include <wx/ctrlsub.h>
#include <wx/toplevel.h>
#include <wx/window.h>

void CFindLink::SelectFirstDirection()
{
  if (!m_window) return;
  // Index 0 is valid only once the box holds a line.
  if (auto* box = dynamic_cast<wxItemContainer*>(m_window->FindWindow(1180)); box && box->GetCount() > 0)
    box->SetSelection(0);
}

void CFindLink::RestoreWindow()
{
  if (!m_window) return;
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(m_window); top && top->IsIconized()) top->Iconize(false);
  m_window->Show();
}
