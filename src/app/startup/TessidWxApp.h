#pragma once
// The wx application of the program: starts wx, runs the application object's start-up inside the
// event loop and ends the loop when the main window has closed.
#include <wx/app.h>

class CTessidWxApp : public wxApp {
public:
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;

private:
  void RunProgram();
  void EndProgram();
  bool m_ended = false;
};
