#pragma once
// The splash window (dialog 118): the start picture over the whole window for at most four
// seconds; the first key or mouse-button press ends it earlier. Always ends with wxID_OK.
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>

class CAppSettingsRef;
class CSkinButton;

class CSplashDlg : public wxDialog, private wxEventFilter {
public:
  enum { kDialogNumber = 118, kPictureButton = 2015, kTimerId = 1, kShowMilliseconds = 4000 };

  CSplashDlg(CAppSettingsRef* settingsHolder, wxWindow* parent = nullptr);
  ~CSplashDlg() override;

  int ShowModal() override;
  CSkinButton* GetPictureButton() const { return m_picture; }
  // The picture shown: the start picture's disabled-state file ("D" before the extension).
  static const char* PictureName() { return "Startpic.jpg"; }

private:
  // Sees every event of the modal run before its window does, as the dialog's message filter.
  int FilterEvent(wxEvent& event) override;
  void OnTimer(wxTimerEvent& event);
  void End();

  CAppSettingsRef* m_settingsHolder;
  CSkinButton* m_picture = nullptr;
  wxTimer m_timer;
  bool m_filtering = false;
};
