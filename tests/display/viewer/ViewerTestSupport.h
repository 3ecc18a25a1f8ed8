#pragma once
// The demo medium in a fresh working folder, and a driver that runs the steps of a window test from a
// timer while the viewers run their modal loops.
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "controls/DialogTemplate.h"
#include "controls/WxText.h"
#include "display/DocOpener.h"
#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/FindDlg.h"
#include "display/HtmlCtrl.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLists.h"
#include "display/ViewerServices.h"
#include "display/XmlDocBuilder.h"
#include "medium/DemoMedium.h"
#include "model/InfoTypePos.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/TempFolderItem.h"
#include "storage/TextStore.h"
#include "storage/WorkingFolder.h"
#include "support/WindowTest.h"

class CViewerMedium {
public:
  CViewerMedium()
      : m_artefacts("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string()),
        m_runtime("XDG_RUNTIME_DIR", m_folder.Root() + "run"),
        m_config("XDG_CONFIG_HOME", m_folder.Root() + "config")
  {
    std::filesystem::create_directories(m_folder.Root() + "run");
    std::filesystem::create_directories(m_folder.Root() + "config");
    m_root = m_folder.Root() + "medium/";
    medium::BuildDemoMedium(m_root, medium::SMediumOptions{});
    std::filesystem::current_path(m_root);
    ClearPathCache();
    std::string error;
    opened = CAppDatabase::Instance().OpenDatabase(m_root + "Datas/Tessid/Tessid01.db3", error);
    SetProgramTextFolder(GetDataPath() + "Fennox/Prgtxt");
    CTextStore::Instance().LoadFile("01");
    CTextStore::Instance().SetCurrentLanguage("01");
  }
  ~CViewerMedium()
  {
    CAppDatabase::Instance().Close();
    ClearViewerKindList();
    ClearViewerContextList();
    std::error_code ec;
    std::filesystem::current_path(m_folder.Root(), ec);
    ClearPathCache();
  }
  const std::string& Root() const { return m_root; }
  std::string Doc(const std::string& brandRelative) const
  {
    return m_root + "Datas/Tessid/Qor-Pelvanor/" + brandRelative;
  }
  // The private temporary folder (made when missing).
  std::string TempFolder() const { return CTempFolderItem().GetFolder(); }
  bool opened = false;

private:
  // Named before the working folder changes: screenshots go to the build's artefacts.
  CEnvVar m_artefacts;
  CWorkingFolder m_folder;
  CEnvVar m_runtime;
  CEnvVar m_config;
  std::string m_root;
};

// When a test step last queued a click (a nested viewer may be about to open).
inline std::chrono::steady_clock::time_point& LastAction()
{
  static std::chrono::steady_clock::time_point at;
  return at;
}

// Runs one step after the other from a timer; a step answers true when it is done. A step that times
// out fails the test and ends every modal viewer so that the test gets control back.
class CStepDriver : public wxTimer {
public:
  using Step = std::function<bool()>;
  void Add(const std::string& name, Step step) { m_steps.push_back({name, std::move(step)}); }
  void Go()
  {
    m_index = 0;
    m_started = std::chrono::steady_clock::now();
    StartOnce(40);
  }
  bool Done() const { return m_index >= m_steps.size(); }
  std::string Current() const { return Done() ? "done" : m_steps[m_index].first; }

  // A step that waits for a script answer runs the event loop meanwhile, and a viewer the program opens
  // then runs its modal loop inside that step. The timer is armed anew before each step (GLib never runs
  // a source again while it is running); a run nested in a step goes on only when such a viewer has
  // opened, and a step that the nested run has passed meanwhile is not counted twice.
  void Notify() override
  {
    if (Done()) return;
    StartOnce(40);
    const size_t viewers = CViewerDlg::OpenViewers().size();
    if (m_running && viewers <= m_viewersAtStep) return;
    const bool wasRunning = m_running;
    const size_t viewersBefore = m_viewersAtStep;
    m_running = true;
    m_viewersAtStep = viewers;
    RunStep();
    m_running = wasRunning;
    m_viewersAtStep = viewersBefore;
  }

  static void EndAllViewers()
  {
    for (CViewerDlg* viewer : CViewerDlg::OpenViewers())
      if (viewer->IsModal()) viewer->EndModal(wxID_CANCEL);
  }

private:
  void RunStep()
  {
    KeepScriptContext();
    const size_t index = m_index;
    if (Done()) return;
    if (std::getenv("TESSID_STEP_DEBUG"))
      std::fprintf(stderr, "step %zu %s (viewers %zu)\n", index, m_steps[index].first.c_str(),
                   CViewerDlg::OpenViewers().size());
    const bool done = m_steps[index].second();
    if (m_index != index) return;
    if (done) {
      ++m_index;
      m_started = std::chrono::steady_clock::now();
      if (Done()) Stop();
      return;
    }
    if (std::chrono::steady_clock::now() - m_started > std::chrono::seconds(25) || windowtest::GuardFired()) {
      ADD_FAILURE() << "step \"" << m_steps[m_index].first << "\" did not finish";
      m_index = m_steps.size();
      Stop();
      EndAllViewers();
    }
  }

  // The web engine drops its shared script context after some seconds without a script and tears
  // its engine down then, which the sanitizer of the test build trips over inside the engine's own
  // code: a script every few seconds keeps it alive while the test runs.
  void KeepScriptContext()
  {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastScript < std::chrono::seconds(2) || now - LastAction() < std::chrono::milliseconds(1500)) return;
    m_lastScript = now;
    for (CViewerDlg* viewer : CViewerDlg::OpenViewers()) {
      if (CHtmlCtrl* ctrl = viewer->GetViewHost() ? viewer->GetViewHost()->GetHtmlCtrl() : nullptr) {
        wxString out;
        ctrl->GetWebView()->RunScript("1", &out);
        return;
      }
    }
  }

  std::chrono::steady_clock::time_point m_lastScript;
  std::vector<std::pair<std::string, Step>> m_steps;
  size_t m_index = 0;
  std::chrono::steady_clock::time_point m_started;
  bool m_running = false;
  size_t m_viewersAtStep = 0;
};

// A step that waits for the time given (for the web view to paint before a screenshot).
inline CStepDriver::Step WaitMs(int ms)
{
  auto start = std::make_shared<std::chrono::steady_clock::time_point>();
  auto started = std::make_shared<bool>(false);
  return [=] {
    if (!*started) {
      *started = true;
      *start = std::chrono::steady_clock::now();
    }
    return std::chrono::steady_clock::now() - *start > std::chrono::milliseconds(ms);
  };
}

inline CViewerDlg* Innermost()
{
  const auto& viewers = CViewerDlg::OpenViewers();
  return viewers.empty() ? nullptr : viewers.back();
}

inline size_t ViewerCount() { return CViewerDlg::OpenViewers().size(); }

inline CHtmlCtrl* HtmlOf(CViewerDlg* viewer)
{
  return viewer && viewer->GetViewHost() ? viewer->GetViewHost()->GetHtmlCtrl() : nullptr;
}

// A step done once the engine has drawn the innermost viewer's page twice more (for a screenshot of the
// whole page), at the latest after the time given.
inline CStepDriver::Step FramesDrawn(int boundMs)
{
  auto start = std::make_shared<std::chrono::steady_clock::time_point>();
  auto asked = std::make_shared<bool>(false);
  return [=] {
    CHtmlCtrl* ctrl = HtmlOf(Innermost());
    wxString out;
    if (!*asked) {
      *asked = true;
      *start = std::chrono::steady_clock::now();
      if (ctrl)
        ctrl->GetWebView()->RunScript(
            "window.framesDrawn = false; requestAnimationFrame(function () {"
            " requestAnimationFrame(function () { window.framesDrawn = true; }); }); 0",
            &out);
      return false;
    }
    if (ctrl && ctrl->GetWebView()->RunScript("String(window.framesDrawn)", &out) && out == "true") return true;
    return std::chrono::steady_clock::now() - *start > std::chrono::milliseconds(boundMs);
  };
}

// A page of one paragraph whose title and text are the text given.
inline void WritePage(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << text
                                        << "</title></head><body><p id=\"p\">" << text << "</p></body></html>";
}

// The text of the viewer's page once it is complete; "" before.
inline std::string PageText(CViewerDlg* viewer)
{
  CHtmlCtrl* ctrl = HtmlOf(viewer);
  if (!ctrl || !ctrl->GetWebView() || ctrl->GetCompletedLoads() == 0) return std::string();
  wxString out;
  const char* js =
      "document.readyState == 'complete' && document.getElementById('p') ?"
      " document.title + '|' + document.getElementById('p').textContent : ''";
  return ctrl->GetWebView()->RunScript(js, &out) ? FromWx(out) : std::string();
}

// Shows the page in a viewer on a host of its own, as the program's launcher does, and runs the steps
// while it is up.
inline void ShowPage(CAppSettings& settings, IViewerServices& services, const std::string& page,
                     const std::function<void()>& up)
{
  CDocViewHost host(&settings, services);
  CViewerDlg viewer(&host, services, page, std::string(), nullptr, nullptr);
  viewer.SetShowNormal(1);
  viewer.CallAfter([&] {
    up();
    if (viewer.IsModal()) viewer.EndModal(wxID_CANCEL);
  });
  viewer.ShowModal();
}

// The web processes this program started that are still running.
inline std::vector<int> WebProcesses()
{
  std::vector<int> pids;
  DIR* folder = opendir("/proc");
  if (!folder) return pids;
  while (const dirent* entry = readdir(folder)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string name = line.substr(open + 1, close - open - 1);
    const int parent = std::atoi(line.c_str() + close + 4);
    if (parent == getpid() && name.rfind("WebKitWebProces", 0) == 0) pids.push_back(std::atoi(entry->d_name));
  }
  closedir(folder);
  return pids;
}

// The processor time, in clock ticks, the running web processes of this program have used so far.
inline long WebProcessTicks()
{
  long ticks = 0;
  for (int pid : WebProcesses()) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // After "(comm)": state, then fields 4 to 13, then utime and stime.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 13 && fields >> field; ++i) {}
    long user = 0, system = 0;
    if (fields >> user >> system) ticks += user + system;
  }
  return ticks;
}

// Whether the web processes are busy or idle, as a condition for RunUntil. Busy: they have used a second and a
// half of processor time since the condition was made, however long a loaded machine takes to give it them (a
// page's load takes a fraction of that). Idle: next to none over a stretch of a second.
inline std::function<bool()> WebProcessesUse(bool busy)
{
  struct SSample {
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
    long ticks = WebProcessTicks();
  };
  const auto first = std::make_shared<SSample>();
  auto last = std::make_shared<SSample>();
  return [=] {
    const double tick = double(sysconf(_SC_CLK_TCK));
    if (busy) return double(WebProcessTicks() - first->ticks) / tick >= 1.5;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last->at).count();
    if (seconds < 1.0) return false;
    const long ticks = WebProcessTicks();
    const double share = double(ticks - last->ticks) / tick / seconds;
    *last = SSample{now, ticks};
    return share < 0.1;
  };
}

// The file the viewer's web view shows ("" before it shows one).
inline std::string ShownFile(CViewerDlg* viewer)
{
  CHtmlCtrl* ctrl = HtmlOf(viewer);
  if (!ctrl || !ctrl->GetWebView()) return std::string();
  return CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str()));
}

inline bool EndsWith(const std::string& text, const std::string& tail)
{
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The innermost viewer is on the screen and has loaded a file whose path ends so.
inline bool ShowsPage(size_t count, const std::string& tail)
{
  CViewerDlg* viewer = Innermost();
  if (ViewerCount() != count || !viewer || !viewer->IsShownOnScreen()) return false;
  CHtmlCtrl* ctrl = HtmlOf(viewer);
  return ctrl && ctrl->GetCompletedLoads() > 0 && !ctrl->GetWebView()->IsBusy() && EndsWith(ShownFile(viewer), tail);
}

// A real click on a toolbar button of the innermost viewer, made after the current step returns.
inline void ClickButton(int number)
{
  CViewerDlg* viewer = Innermost();
  wxWindow* button = viewer ? CDialogTemplate::FindControl(viewer, number) : nullptr;
  if (!button) {
    ADD_FAILURE() << "no button " << number;
    return;
  }
  LastAction() = std::chrono::steady_clock::now();
  const wxPoint centre = button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
  wxTheApp->CallAfter([centre] {
    wxUIActionSimulator sim;
    sim.MouseMove(centre);
    sim.MouseClick();
  });
}

// Clicks the first link of the innermost viewer's page that matches the CSS selector; found tells
// whether there was one (set once the script has run).
inline void ClickLink(const std::string& selector, int* found)
{
  *found = -1;
  LastAction() = std::chrono::steady_clock::now();
  wxTheApp->CallAfter([selector, found] {
    CHtmlCtrl* ctrl = HtmlOf(Innermost());
    if (!ctrl) {
      *found = 0;
      return;
    }
    wxString out;
    const std::string js =
        "(function(){var a=document.querySelector('" + selector + "');if(!a)return 'no';a.click();return 'yes';})()";
    *found = 0;
    if (ctrl->GetWebView()->RunScript(wxString::FromUTF8(js), &out) && out == "yes") *found = 1;
  });
}

// The innermost viewer's page is complete and holds an element that matches the selector.
inline bool PageHas(const std::string& selector)
{
  CHtmlCtrl* ctrl = HtmlOf(Innermost());
  if (!ctrl || !ctrl->GetWebView()) return false;
  wxString out;
  const std::string js =
      "(document.readyState=='complete' && document.querySelector('" + selector + "')!=null)?'1':'0'";
  return ctrl->GetWebView()->RunScript(wxString::FromUTF8(js), &out) && out == "1";
}

// The identification dialog on the screen, or null.
template <class TDialog>
TDialog* ShownDialog()
{
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<TDialog*>(window); dialog && dialog->IsShownOnScreen()) return dialog;
  return nullptr;
}

// A real click into a control at a client point, made after the current step returns.
inline void ClickInto(wxWindow* control, const wxPoint& point)
{
  LastAction() = std::chrono::steady_clock::now();
  const wxPoint screen = control->ClientToScreen(point);
  wxTheApp->CallAfter([screen] {
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    sim.MouseClick();
  });
}

// Runs an action after the current step returns (a nested viewer may be about to open).
inline void Later(std::function<void()> action)
{
  LastAction() = std::chrono::steady_clock::now();
  wxTheApp->CallAfter(std::move(action));
}

// A step that clicks a toolbar button of the innermost viewer.
inline CStepDriver::Step ClickStep(int number)
{
  return [number] {
    ClickButton(number);
    return true;
  };
}

// A real click into the lower middle of the innermost viewer's page.
inline void ClickIntoPage()
{
  CHtmlCtrl* ctrl = HtmlOf(Innermost());
  ClickInto(ctrl->GetWebView(), wxPoint(ctrl->GetSize().x / 2, ctrl->GetSize().y - 20));
}

inline wxWindow* FindWindowOf(CViewerDlg* viewer)
{
  CDocViewHost* host = viewer ? viewer->GetViewHost() : nullptr;
  return host ? host->GetFindWindow() : nullptr;
}

inline std::string SearchTextOf(wxWindow* findWindow)
{
  auto* box = findWindow ? dynamic_cast<wxTextEntry*>(findWindow->FindWindow(CFindDlg::kSearchText)) : nullptr;
  return box ? FromWx(box->GetValue()) : std::string("<no search box>");
}

// A real click into the find window's search box and the text typed, in one go as a user types right
// after clicking. Runs the event loop: call it from an action run later.
inline void TypeIntoSearchBox(CFindDlg* find, const char* text)
{
  windowtest::ClickAt(find->GetSearchBox(), wxPoint(20, find->GetSearchBox()->GetSize().y / 2));
  windowtest::RunUntil([find] { return wxWindow::FindFocus() == find->GetSearchBox(); }, 3000);
  wxUIActionSimulator().Text(text);
  windowtest::Settle(150);
}

// Runs the steps while the opener opens the row in a fresh Temp.xml numbering, then expects every step
// done and every viewer closed. Answers what the opener answered.
inline int RunSteps(CStepDriver& steps, CDocOpener& opener, const CKeyedItem& row, int direct)
{
  steps.Go();
  ResetTempXmlNumbering();
  CInfoTypePos type(0, 0);
  const int opened = opener.OpenDocument(type, &row, 0, direct);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_EQ(ViewerCount(), 0u);
  return opened;
}

inline std::string ReadWhole(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
