// The main window on a medium: the program's start up to the model list shown (a whole process,
// ended at its first idle time by --bench-startup, timed from the spawn up to the line it writes
// then; and, apart, up to its end), and a model selection up to every document-type button set and
// up to its picture painted on the screen.
// The medium is TESSID_BENCH_MEDIUM (the large one when built) or the demo medium made in a
// temporary folder; the model is TESSID_BENCH_MODEL or the medium's model with most documents.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "app/startup/AppEnvironment.h"
#include "app/main/MainController.h"
#include "app/main/MainDlg.h"
#include "app/startup/TessidApp.h"
#include "controls/KeyedListBox.h"
#include "controls/ToolkitStart.h"
#include "controls/WxLogTarget.h"
#include "display/PixCtrl.h"
#include "medium/DemoMedium.h"
#include "model/ModelInfo.h"
#include "storage/AppDatabase.h"
#include "storage/FileSystem.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

class CBenchApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

CTempDir& Scratch()
{
  static CTempDir dir;
  return dir;
}

std::string Medium()
{
  static std::string medium = [] {
    if (const char* env = std::getenv("TESSID_BENCH_MEDIUM"); env && *env) return std::string(env);
    const std::string root = Scratch() / "demo";
    std::filesystem::create_directories(root);
    medium::BuildDemoMedium(root, medium::SMediumOptions{});
    return root;
  }();
  return medium;
}

// Settings of the run: no splash window, no first start.
void WriteSettings()
{
  const std::string folder = Scratch() / "config/FENNOX";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/TessidDB.ini", std::ios::binary)
      << "[2015{}{GeneralLayout]\r\nDesign=1\r\nStartScreen=0\r\nFirstTime=0\r\nDefaultSprache=01\r\n"
         "SearchLimit=30\r\n[2016{}{SpracheItem]\r\nPrgSprache=01\r\nDefaultSprache=01\r\n";
  setenv("XDG_CONFIG_HOME", (Scratch() / "config").c_str(), 1);
}

std::string ProgramPath()
{
  if (const char* env = std::getenv("TESSID_PROGRAM"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path().parent_path() / "src" / "tessid").string();
}

// A bare wx dialog started and ended the same way: the machine's floor for a start.
std::string BareDialogPath()
{
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "bench_bare_dialog").string();
}

// The environment the started programs get: the one this benchmark was started with. This process
// changes its own (the toolkit's start options, the settings folder) before the first start.
std::vector<std::string>& StartEnvironment()
{
  static std::vector<std::string> entries;
  return entries;
}

void KeepStartEnvironment()
{
  for (char** entry = environ; *entry; ++entry) StartEnvironment().emplace_back(*entry);
}

// Starts the program with --bench-startup and its standard output on a pipe; false when it could not.
bool StartProgram(const std::string& program, pid_t& pid, int& output)
{
  std::vector<char*> envp;
  const std::string config = "XDG_CONFIG_HOME=" + std::string(Scratch() / "config");
  for (std::string& entry : StartEnvironment()) {
    if (entry.rfind("XDG_CONFIG_HOME=", 0) != 0) envp.push_back(entry.data());
  }
  envp.push_back(const_cast<char*>(config.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--bench-startup"), nullptr};
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (!started) {
    close(fds[0]);
    return false;
  }
  output = fds[0];
  return true;
}

// Reads the program's output up to the line it writes when its main window is shown and idle; false
// when the output ended first.
bool WaitForShownLine(int output)
{
  std::string text;
  char buffer[512];
  for (;;) {
    if (text.find(CTessidApp::kBenchShownLine) != std::string::npos) return true;
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n <= 0) return false;
    text.append(buffer, static_cast<size_t>(n));
  }
}

void DrainAndReap(pid_t pid, int output)
{
  char buffer[512];
  while (read(output, buffer, sizeof buffer) > 0) {}
  close(output);
  int status = 0;
  waitpid(pid, &status, 0);
}

std::string StartedProgram(benchmark::State& state)
{
  const bool bare = state.range(0) == 1;
  const std::string program = bare ? BareDialogPath() : ProgramPath();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(bare ? "no bench_bare_dialog beside the benchmarks"
                             : "no tessid program beside the benchmarks (TESSID_PROGRAM)");
    return std::string();
  }
  return program;
}

// arg 0: the viewer (TESSID_PROGRAM or the one of this build); arg 1: the bare dialog. Timed from the
// spawn up to the line the program writes once its main window is shown with the model list filled
// and idle (the mark of --bench-startup); toEnd: up to the process's end instead, which adds the
// program's own ending.
void ProcessStart(benchmark::State& state, bool toEnd)
{
  const std::string program = StartedProgram(state);
  if (program.empty()) return;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int output = -1;
    if (!StartProgram(program, pid, output)) {
      state.SkipWithError("spawn failed");
      return;
    }
    const bool shown = WaitForShownLine(output);
    auto end = std::chrono::steady_clock::now();
    DrainAndReap(pid, output);
    if (toEnd) end = std::chrono::steady_clock::now();
    if (!shown) {
      state.SkipWithError("the program ended without showing its main window");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
}

void BM_ProcessStartToModelList(benchmark::State& state) { ProcessStart(state, false); }
void BM_ProcessStartToEnd(benchmark::State& state) { ProcessStart(state, true); }

std::string LargestModel()
{
  if (const char* env = std::getenv("TESSID_BENCH_MODEL"); env && *env) return env;
  try {
    CSqlQuery q = CAppDatabase::Instance().GetDb().ExecQuery(
        "select A.adr_variante, count(*) from ADR A inner join NAV_DAT N on N.app_id = A.app_id and "
        "N.adr_id = A.adr_id where A.app_id = ? and A.adr_language = ? group by 1 order by 2 desc;",
        {1, "01"});
    if (!q.Eof()) return q.GetStringField(0, "");
  } catch (...) {}
  return "K101";
}

// Runs the window's events until the model picture of the selection (read after the selection's
// event, decoded on a thread of its own) has been painted by the picture control: the picture the
// user sees. False when none was on its way or it did not show within a minute.
bool WaitForPicture(CMainDlg* main, CMainController* controller)
{
  CPixCtrl* picture = main->GetPictureCtrl();
  wxGUIEventLoop loop;
  bool shown = false;
  auto onShown = [&](wxCommandEvent& event) {
    event.Skip();
    shown = true;
    loop.ScheduleExit();
  };
  wxTimer giveUp;
  giveUp.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
  picture->Bind(EVT_PX_SHOWN, onShown);
  // The queued read hands the picture to the decoder.
  wxTheApp->ProcessPendingEvents();
  if (controller->IsModelPictureLoading() || (picture->HasPicture() && !picture->IsPictureShown())) {
    giveUp.StartOnce(60000);
    loop.Run();
  }
  picture->Unbind(EVT_PX_SHOWN, onShown);
  return shown || picture->IsPictureShown();
}

void BM_ModelSelectionToButtonStates(benchmark::State& state)
{
  CTessidApp& app = CTessidApp::Instance();
  CAppEnvironment environment;
  CTessidApp::PutLanguageInForce(*environment.GetSettings(), "01");
  CMainDlg::EnableStartNotice(false);
  CMainController* controller = environment.GetMainController();
  auto* main = new CMainDlg(controller, nullptr);
  main->Show();
  wxTheApp->Yield(true);
  const std::string model = LargestModel();
  CKeyedListBox* list = main->GetModelListBox();
  int target = -1, other = -1;
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* m = dynamic_cast<CModelInfo*>(list->GetItemAt(i));
    if (m && m->GetTypSchl() == model)
      target = i;
    else if (other < 0)
      other = i;
  }
  if (target < 0) {
    state.SkipWithError("model not in the list");
  } else {
    const bool toPicture = state.range(0) == 1;
    for (auto _ : state) {
      state.PauseTiming();
      list->SetCurSel(other);
      controller->OnModelSelected();
      // The other model's picture is done with before the clock runs.
      WaitForPicture(main, controller);
      state.ResumeTiming();
      list->SetCurSel(target);
      main->OnModelSelectionChanged();
      if (toPicture && !WaitForPicture(main, controller)) {
        state.SkipWithError("the model's picture did not show");
        break;
      }
    }
    state.SetLabel(model);
  }
  main->Destroy();
  wxTheApp->Yield(true);
  (void)app;
}

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  KeepStartEnvironment();
  const char* display = std::getenv("DISPLAY");
  wxApp::SetInstance(new CBenchApp);
  // The windows measured in this process start as in the program.
  PrepareToolkitStart();
  if (!display || !*display || !wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "bench_app_main_window: skipped, no display (run it under xvfb-run -a)\n");
    return 0;
  }
  CWxLogTarget::Install();
  wxInitAllImageHandlers();
  wxTheApp->CallOnInit();
  WriteSettings();
  const std::string medium = Medium();
  std::filesystem::current_path(medium);
  ClearPathCache();
  benchmark::RegisterBenchmark("ProcessStartToModelList", BM_ProcessStartToModelList)
      ->ArgName("bare")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(7);
  benchmark::RegisterBenchmark("ProcessStartToEnd", BM_ProcessStartToEnd)
      ->ArgName("bare")
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(7);
  // Each iteration waits untimed for the other model's picture on the screen: a count of its own
  // keeps the run short.
  benchmark::RegisterBenchmark("ModelSelectionToButtonStates", BM_ModelSelectionToButtonStates)
      ->Arg(0)
      ->Iterations(100)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ModelSelectionToPictureShown", BM_ModelSelectionToButtonStates)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CTessidApp::Instance().Shutdown();
  CAppDatabase::Instance().Close();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
