/*
 * Shows a picture window until its time runs out or the user presses a key or mouse button.
 * ShowModal makes the dialog an event filter for the whole program and starts a one-shot timer.
 * FilterEvent and OnTimer both lead to End, which leaves the modal loop, and ShowModal then
 * removes the filter again.
 */
#include "app/startup/SplashDlg.h"

#include <wx/app.h>

#include "app/startup/StartupDialogs.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/SkinButton.h"

namespace {

// The picture button of the splash: drawn in its disabled state (the start picture's "D" file),
// never drawn focused or pressed. It stays enabled and takes the keyboard focus, so that the
// window's keys and presses are seen.
class CSplashPicture : public CSkinButton {
public:
  using CSkinButton::CSkinButton;

protected:
  void DrawBitmap(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool, bool, bool) override
  {
    CSkinButton::DrawBitmap(dc, hasCaption, item, caption, false, true, false);
  }
};

// Double clicks are listed because wx gives them event types of their own. Releases, movement and
// the wheel do not end the window.
bool EndsSplash(wxEventType type)
{
  return type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
         type == wxEVT_MIDDLE_DOWN || type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN || type == wxEVT_LEFT_DCLICK ||
         type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK;
}

}  // namespace

CSplashDlg::CSplashDlg(CAppSettingsRef* settingsHolder, wxWindow* parent)
    : m_settingsHolder(settingsHolder), m_timer(this, kTimerId)
{
  Create(parent, wxID_ANY, "Tessid", wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxSTAY_ON_TOP);
  CDialogTemplate::SetupDialog(this, "System", 10, 301, 201);
  // The picture gets the full 301 by 201 units, so it covers the whole window.
  const wxRect all = CDialogTemplate::ToPixels(this, 0, 0, 301, 201);
  m_picture = new CSplashPicture(this, ControlNumberToId(kPictureButton), wxString(), all.GetPosition(), all.GetSize());
  m_picture->SetImages(true, startup::DesignPicture(PictureName()));
  m_picture->DrawTransparent();
  Bind(wxEVT_TIMER, &CSplashDlg::OnTimer, this, kTimerId);
  Bind(wxEVT_HELP, [](wxHelpEvent&) { RequestHelp(kDialogNumber, 1); });
  CentreOnScreen();
}

CSplashDlg::~CSplashDlg()
{
  m_timer.Stop();
  // Needed when the dialog goes away before ShowModal has cleaned up: the filter list holds a
  // plain pointer, which would dangle.
  if (m_filtering) wxEvtHandler::RemoveFilter(this);
}

int CSplashDlg::ShowModal()
{
  wxEvtHandler::AddFilter(this);
  m_filtering = true;
  m_timer.StartOnce(kShowMilliseconds);
  // Put off until the event loop runs, when the window is on screen and can take the focus.
  CallAfter([this] {
    Raise();
    if (m_picture) m_picture->SetFocus();
  });
  const int result = wxDialog::ShowModal();
  m_timer.Stop();
  wxEvtHandler::RemoveFilter(this);
  m_filtering = false;
  return result;
}

int CSplashDlg::FilterEvent(wxEvent& event)
{
  if (!IsModal() || !EndsSplash(event.GetEventType())) return Event_Skip;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  // The filter sees events of other windows too; those go on their normal way and leave the splash
  // up.
  if (!window || wxGetTopLevelParent(window) != this) return Event_Skip;
  End();
  // The press is used up here, so no control acts on it as well.
  return Event_Processed;
}

void CSplashDlg::OnTimer(wxTimerEvent&) { End(); }

void CSplashDlg::End()
{
  m_timer.Stop();
  // A press and the timer can both arrive; EndModal is allowed only while the dialog is modal.
  if (IsModal()) EndModal(wxID_OK);
}
