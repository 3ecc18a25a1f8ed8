#include "app/startup/SignalEnd.h"

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "app/startup/TessidApp.h"
#include "controls/ModalWindowHook.h"
#include "framework/Log.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A window that does not end at its close is ended at the next step.
constexpr int kStepMs = 50;

struct SEnding {
  bool begun = false;
  wxWeakRef<wxDialog> closed;  // the window whose close was asked last
  std::unique_ptr<wxTimer> timer;
};

SEnding& Ending()
{
  static SEnding ending;
  return ending;
}

// The modal window that runs innermost: the last run the program's hook saw begin; else (a window
// that passed it by) the last modal one made.
wxDialog* InnermostModal()
{
  if (wxDialog* dialog = CModalWindowHook::Innermost(); dialog && dialog->IsModal()) return dialog;
  wxDialog* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) innermost = dialog;
  return innermost;
}

}  // namespace

void CSignalEnd::Install()
{
  if (!wxTheApp) return;
  for (const int signal : kSignals)
    if (!wxTheApp->SetSignalHandler(signal, &CSignalEnd::OnSignal))
      LogWarning("the end on signal " + std::to_string(signal) + " cannot be taken over: it ends the program at once");
}

void CSignalEnd::OnSignal(int signal) { Begin(signal); }

void CSignalEnd::Begin(int signal)
{
  SEnding& ending = Ending();
  if (ending.begun) {
    // The end did not come: the user insists.
    LogWarning("signal " + std::to_string(signal) + " again while the program ends: it ends at once");
    ::_exit(128 + signal);
  }
  ending.begun = true;
  LogInfo("signal " + std::to_string(signal) + ": the program ends");
  CTessidApp::Instance().SetEndingOnRequest();
  ending.timer = std::make_unique<wxTimer>();
  ending.timer->Bind(wxEVT_TIMER, [](wxTimerEvent&) { EndInnermost(); });
  EndInnermost();
  ending.timer->Start(kStepMs);
}

void CSignalEnd::Finish()
{
  SEnding& ending = Ending();
  ending.timer.reset();
  ending.closed = nullptr;
  ending.begun = false;
  CTessidApp::Instance().SetEndingOnRequest(false);
}

bool CSignalEnd::EndInnermost()
{
  wxDialog* dialog = InnermostModal();
  if (!dialog) return false;
  SEnding& ending = Ending();
  if (ending.closed.get() == dialog) {
    // Its close was asked for and it runs on: ended as its close box's cancel.
    dialog->EndModal(wxID_CANCEL);
    ending.closed = nullptr;
    return true;
  }
  ending.closed = dialog;
  dialog->Close();
  return true;
}
