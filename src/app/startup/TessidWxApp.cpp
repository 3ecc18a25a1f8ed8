#include "app/startup/TessidWxApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/image.h>

#include "app/main/MainDlg.h"
#include "app/startup/SignalEnd.h"
#include "app/startup/TessidApp.h"
#include "controls/ToolkitStart.h"
#include "controls/WxLogTarget.h"
#include "display/XmlMessageRoute.h"
#include "display/XslTransform.h"
#include "framework/Log.h"
#include "framework/Workers.h"
#include "storage/TempFolder.h"

namespace {

// --log-level=<level> outranks TESSID_LOG.
void ApplyLogLevelOption(const wxString& argument)
{
  wxString value;
  if (!argument.StartsWith("--log-level=", &value)) return;
  ELogLevel level = GetLogLevel();
  if (ParseLogLevel(std::string(value.utf8_str()), level))
    SetLogLevel(level);
  else
    LogWarning("--log-level=" + std::string(value.utf8_str()) + " names no level (error, warning, info, debug)");
}

// The workers are asked to stop and waited for, at most as long as a transform may run at all: nothing
// they use is taken away before them. No worker begins after this.
void EndWorkers()
{
  CWorkers::RequestEnd();
  const double seconds = CXslTransform::SBounds().cpuSeconds;
  if (!CWorkers::WaitUntilNoneRuns(std::chrono::milliseconds(static_cast<long long>(seconds * 1000))))
    LogWarning("a worker still runs " + std::to_string(static_cast<int>(seconds)) +
               " s after the end was asked: the program ends without waiting longer");
}

}  // namespace

bool CTessidWxApp::Initialize(int& argc, wxChar** argv)
{
  // What the workers need of the environment is read before any thread starts.
  ReadLogLevelFromEnvironment();
  // Before wx starts GTK, which reads its options once.
  PrepareToolkitStart();
  return wxApp::Initialize(argc, argv);
}

bool CTessidWxApp::OnInit()
{
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == "--bench-startup") CTessidApp::Instance().SetBenchStartup(true);
    // Unattended runs (a screenshot under Xvfb) keep the main window in view.
    if (argv[i] == "--no-start-notice") CMainDlg::EnableStartNotice(false);
    ApplyLogLevelOption(argv[i]);
  }
  // wx's default log target opens message boxes; ours go to the program's log.
  CWxLogTarget::Install();
  // libxml2 and libxslt would write to standard error past the log.
  RouteXmlMessagesToLog();
  wxInitAllImageHandlers();
  SetExitOnFrameDelete(false);
  CTessidApp::InstallHelpHandler();
  // A signal's end runs the usual end too, which removes the private temporary folder.
  CSignalEnd::Install();
  CallAfter([this] { RunProgram(); });
  return true;
}

void CTessidWxApp::RunProgram()
{
  CTessidApp::Instance().InitInstance();
  EndProgram();
  ExitMainLoop();
}

void CTessidWxApp::EndProgram()
{
  if (m_ended) return;
  m_ended = true;
  EndWorkers();
  CTessidApp& app = CTessidApp::Instance();
  app.ExitInstance();
  // The settings file is written here, while wx still runs (the controller holds wx objects).
  app.Shutdown();
  if (!RemoveOwnPrivateTempFolders()) {
    // Whatever the program would destroy from here on, the worker may still use: the program ends as it
    // stands, the settings written, its folder left to the next start.
    LogWarning("a worker still runs: the program ends at once, its private temporary folder left to the next start");
    std::fflush(nullptr);
    std::_Exit(0);
  }
}

int CTessidWxApp::OnExit()
{
  // Also when the loop ended some other way than through the main window.
  EndProgram();
  CSignalEnd::Finish();
  return wxApp::OnExit();
}
