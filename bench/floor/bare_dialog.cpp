// The floor of a start on this machine: a wx program that shows a modal dialog with a list of 250 lines
// and ends at its first idle time, as the viewer does under --bench-startup. The start benchmark runs it
// beside the viewer, so that the viewer's own share of a start can be read off on any machine. It
// starts the toolkit as the viewer does (controls/ToolkitStart.h), whatever environment it is given.
#include <cstdio>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "controls/ToolkitStart.h"

namespace {

class CBareDialog : public wxDialog {
public:
  CBareDialog() : wxDialog(nullptr, wxID_ANY, "Tessid", wxDefaultPosition, wxSize(1100, 720))
  {
    wxArrayString lines;
    for (int i = 0; i < 250; ++i) lines.Add(wxString::Format("Model %03d", i));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, lines), 1, wxEXPAND | wxALL, 10);
    SetSizer(sizer);
    Bind(wxEVT_IDLE, [this](wxIdleEvent&) {
      if (m_ended || !IsShownOnScreen()) return;
      m_ended = true;
      // The line the start benchmark waits for, as the viewer writes it.
      std::printf("tessid: main window shown\n");
      std::fflush(stdout);
      CallAfter([this] { EndModal(wxID_OK); });
    });
  }

private:
  bool m_ended = false;
};

class CBareApp : public wxApp {
public:
  bool Initialize(int& argc, wxChar** argv) override
  {
    PrepareToolkitStart();
    return wxApp::Initialize(argc, argv);
  }
  bool OnInit() override
  {
    CBareDialog dialog;
    dialog.ShowModal();
    return false;
  }
};

}  // namespace

wxIMPLEMENT_APP(CBareApp);
