/*
 * Makes the find window on first opening, on a link that is reused when still there, and passes
 * later calls on to the window; without one they do nothing. The window is built on a reference to
 * the link, so teardown takes the window first and the link after it.
 */
#include "display/ListFindWindow.h"

#include <wx/textctrl.h>

#include "controls/WxText.h"
#include "display/FindLink.h"

CListFindWindow::CListFindWindow(CAppSettings* settings, IViewerServices& services)
    : m_settings(settings), m_services(services)
{}

CListFindWindow::~CListFindWindow()
{
  DestroyFindWindow();
  DeleteFindWindowOwner();
}

void CListFindWindow::OpenFindWindow(IFindListOwner& owner)
{
  if (!m_window) {
    if (!m_link) m_link = std::make_unique<CFindLink>(m_settings);
    m_window = new CFindDlg(*m_link, owner, m_services);
    m_link->SetFindWindow(m_window.get(), m_window.get());
  }
  if (wxTextCtrl* box = m_window->GetSearchBox()) box->SetFocus();
  m_link->RestoreWindow();
}

int CListFindWindow::ShowFindWindow(int mode) { return m_window ? m_window->ShowInMode(mode) : 0; }

void CListFindWindow::SetFindWindowSearchText(const std::string& text)
{
  if (!m_window) return;
  if (wxTextCtrl* box = m_window->GetSearchBox()) box->SetValue(ToWx(text));
}

void CListFindWindow::ForwardFindWindowCommand()
{
  if (m_window) m_window->FindNext();
}

void CListFindWindow::DestroyFindWindow()
{
  if (m_window) {
    // wx deletes a destroyed top-level window later, so it can outlive its owner for a while and
    // has to let go of it first.
    m_window->ReleaseOwner();
    m_window->Destroy();
  }
  // The link only ever held this window, also when wx has deleted it already.
  if (m_link) m_link->SetFindWindow(nullptr, nullptr);
  m_window = nullptr;
}

void CListFindWindow::DeleteFindWindowOwner() { m_link.reset(); }
