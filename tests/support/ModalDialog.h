#pragma once
// Runs a dialog modally; the steps run inside its modal loop once it is on the screen. When the
// steps leave it open it is ended with wxID_ABORT.
#include <functional>

#include <wx/dialog.h>

#include "support/WindowTest.h"

inline int RunDialogModal(wxDialog& dialog, const std::function<void()>& steps)
{
  dialog.CallAfter([&dialog, steps] {
    windowtest::WaitShown(&dialog, 3000);
    windowtest::Settle(250);
    steps();
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  return dialog.ShowModal();
}
