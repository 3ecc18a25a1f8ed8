#pragma once
// Runs the program's start-up for real in a medium folder, with the settings in a private folder,
// and hands the main window to the test once it is on the screen.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/main/MainDlg.h"
#include "app/startup/TessidApp.h"
#include "controls/KeyedListBox.h"
#include "model/ModelInfo.h"
#include "controls/ShellSeam.h"
#include "medium/DemoMedium.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/FileSystem.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"
#include "support/ShellRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace apptest {

// The demo medium, built once below the build folder and rebuilt when the test program is newer.
// Test programs run side by side: one builds while the others wait on the lock.
inline std::string DemoMedium()
{
  namespace fs = std::filesystem;
  const fs::path root = windowtest::ArtefactFolder().parent_path() / "test-media" / "app-demo";
  std::error_code ec;
  fs::create_directories(root.parent_path(), ec);
  const int lock = open((root.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
  if (lock >= 0) flock(lock, LOCK_EX);
  const fs::path stamp = root / "Datas" / "Tessid" / "Tessid01.db3";
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const bool fresh =
      fs::exists(stamp, ec) && (self.empty() || fs::last_write_time(stamp, ec) >= fs::last_write_time(self, ec));
  if (!fresh) {
    fs::remove_all(root, ec);
    fs::create_directories(root, ec);
    medium::BuildDemoMedium(root.string(), medium::SMediumOptions{});
  }
  if (lock >= 0) close(lock);
  return fs::canonical(root).string();
}

// Sets an environment variable for the test's lifetime.
class CEnv {
public:
  CEnv(const char* name, const std::string& value) : m_name(name)
  {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    setenv(name, value.c_str(), 1);
  }
  ~CEnv()
  {
    if (m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

private:
  std::string m_name, m_old;
  bool m_had = false;
};

struct SStart {
  int design = 0;
  std::string language = "01";
  bool writeSettings = true;
};

// One run of the program in a folder: settings written first (no splash, no first start), then the
// start-up; the body gets the main window while it runs modally.
class CProgramRun {
public:
  CProgramRun(const std::string& folder, const SStart& start)
      : m_config(m_home.Path().string() + "/config"),
        m_xdg("XDG_CONFIG_HOME", m_config),
        m_homeVar("HOME", m_home.Path().string()),
        m_previous(std::filesystem::current_path())
  {
    std::filesystem::current_path(folder);
    ClearPathCache();
    if (start.writeSettings) {
      CAppSettings settings;
      settings.GetGeneralLayout().SetDesign(start.design);
      settings.GetGeneralLayout().SetStartScreen(0);
      settings.GetGeneralLayout().SetFirstTime(0);
      settings.GetLanguage().SetLanguage(start.language);
      SetCurrentLanguage(start.language);
      settings.Save();
    }
    CAppDatabase::Instance().Close();
    CMainDlg::EnableStartNotice(false);
  }
  ~CProgramRun()
  {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    ClearPathCache();
  }

  // Runs start-up, body and shut-down; false when the main window never appeared.
  bool Run(const std::function<void(CMainDlg&)>& body)
  {
    bool ran = false;
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [&, timer](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* main = dynamic_cast<CMainDlg*>(w);
        if (!main || !main->IsShownOnScreen() || !main->IsModal()) continue;
        timer->Stop();
        windowtest::WaitShown(main);
        body(*main);
        ran = true;
        if (main->IsModal()) main->EndModal(wxID_CANCEL);
        return;
      }
    });
    timer->Start(10);
    CTessidApp& app = CTessidApp::Instance();
    app.InstallHelpHandler();
    app.InitInstance();
    timer->Stop();
    delete timer;
    app.ExitInstance();
    app.Shutdown();
    return ran;
  }

  // The settings file as written at the end of the run.
  std::string SettingsText() const
  {
    std::ifstream in(m_config + "/FENNOX/TessidDB.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

private:
  CTempDir m_home;
  std::string m_config;
  CEnv m_xdg;
  CEnv m_homeVar;
  std::filesystem::path m_previous;
};

// Runs fn on the first shown window of type T (a modal dialog a click opens), from inside its loop.
template <typename T>
class CWhenShown {
public:
  explicit CWhenShown(std::function<void(T&)> fn) : m_fn(std::move(fn))
  {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* t = dynamic_cast<T*>(w);
        if (!t || !t->IsShownOnScreen()) continue;
        m_timer.Stop();
        windowtest::WaitShown(t);
        m_fn(*t);
        m_done = true;
        return;
      }
    });
    m_timer.Start(10);
  }
  ~CWhenShown() { m_timer.Stop(); }
  bool Done() const { return m_done; }

private:
  std::function<void(T&)> m_fn;
  wxTimer m_timer;
  bool m_done = false;
};

inline wxPoint Centre(wxWindow* w)
{
  const wxSize s = w->GetClientSize();
  return wxPoint(s.x / 2, s.y / 2);
}

// A real click in the middle of a button.
inline void Press(wxWindow* button) { windowtest::ClickAt(button, Centre(button)); }

// Clicks the model of that type key in the main window's model list; it is selected afterwards.
inline void SelectModel(CMainDlg& main, const std::string& typeKey)
{
  CKeyedListBox* list = main.GetModelListBox();
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* model = dynamic_cast<CModelInfo*>(list->GetItemAt(i));
    if (model && model->GetTypSchl() == typeKey) {
      const wxRect rect = list->GetItemRect(i);
      windowtest::ClickAt(list, wxPoint(rect.x + 40, rect.y + rect.height / 2));
      break;
    }
  }
  ASSERT_TRUE(main.GetSelectedModel() && main.GetSelectedModel()->GetTypSchl() == typeKey);
}

}  // namespace apptest
