#pragma once
// The start and end of a benchmark program of wx windows: wx is started without a main window;
// without a display the benchmarks are skipped, so that a run of all benchmarks goes on.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "controls/ToolkitStart.h"
#include "controls/WxLogTarget.h"

namespace wxbench {

class CBenchApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

// The toolkit started as the program starts it, in the program's environment (controls/ToolkitStart.h),
// which the bare programs a benchmark starts beside it inherit. False without a display.
inline bool StartToolkit(int& argc, char** argv)
{
  wxApp::SetInstance(new CBenchApp);
  PrepareToolkitStart();
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display || !wxEntryStart(argc, argv)) return false;
  CWxLogTarget::Install();
  wxTheApp->CallOnInit();
  return true;
}

// False when the benchmarks are skipped (the program then ends with 0).
inline bool Start(int& argc, char** argv, const char* program)
{
  benchmark::Initialize(&argc, argv);
  if (StartToolkit(argc, argv)) return true;
  std::fprintf(stderr, "%s: skipped, no display (run it under xvfb-run -a)\n", program);
  return false;
}

inline void End()
{
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace wxbench
