#include "app/startup/TessidApp.h"

#include <cstdio>
#include <filesystem>

#include <wx/app.h>

#include "app/startup/AppEnvironment.h"
#include "app/startup/FirstStartDlg.h"
#include "app/settings/SetupDlg.h"
#include "app/startup/SplashDlg.h"
#include "app/startup/HelpPages.h"
#include "app/main/MainController.h"
#include "app/main/MainDlg.h"
#include "controls/DialogTemplate.h"
#include "controls/HelpRequest.h"
#include "controls/InfoMessageDlg.h"
#include "controls/ModalWindowHook.h"
#include "controls/ShellSeam.h"
#include "framework/Log.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/DocumentPaths.h"
#include "storage/FileSystem.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "storage/SettingsFolders.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"

std::string g_strEdition;
CAppSettings* g_pSettings = nullptr;

CTessidApp& CTessidApp::Instance()
{
  static CTessidApp app;
  return app;
}

void CTessidApp::PutLanguageInForce(CAppSettings& settings, const std::string& code)
{
  if (code == "07") {
    SetCurrentLanguage("01");
    settings.GetLanguage().SetLanguage("01");
    settings.SetFlag07(1);
  } else {
    SetCurrentLanguage(code);
    settings.GetLanguage().SetLanguage(code);
    settings.SetFlag07(0);
  }
}

bool CTessidApp::InitInstance()
{
  // Every window of the start-up and after runs modally: each comes up over the one it runs over.
  CModalWindowHook::Install();
  // Once a run: the end of this run saves what this run did.
  m_mainDialogRan = false;
  m_saved = false;
  CDialogTemplate::SetDefaultTextSource([](int number) { return GetProgramText(number); });
  m_environment = std::make_unique<CAppEnvironment>();
  m_settings = m_environment->GetSettings();
  PutLanguageInForce(*m_settings, m_settings->GetLanguage().GetPrgSprache());
  // A data folder refused as a whole hides every language's database: the user's language stays in force, for what
  // the start tells and for the settings file, rather than the fallback's.
  const std::string& stored = m_settings->GetLanguage().GetStoredSprache();
  if (!stored.empty() && !RealPathOutsideMedium(GetDataPath()).empty()) PutLanguageInForce(*m_settings, stored);
  g_strEdition = GetEditionName();
  g_pSettings = m_settings;

  CGeneralLayoutItem& layout = m_settings->GetGeneralLayout();
  // A benchmark of the start measures the program, not the splash window's four seconds.
  if (layout.GetStartScreen() && !m_benchStartup) {
    CSplashDlg splash(m_environment->GetSettingsHolder(), nullptr);
    splash.ShowModal();
  }
  bool firstStart = false;
  if (layout.GetFirstTime()) {
    PutLanguageInForce(*m_settings, m_settings->GetLanguage().GetDefaultSprache());
    TellDatabaseFailure();
    TellSettingsNotKept();
    if (RunFirstStartDialog() != wxID_OK) {
      // The settings are not handed back: the next start is a first start again.
      layout.SetFirstTime(1);
      return false;
    }
    firstStart = true;
  } else {
    TellDatabaseFailure();
    TellSettingsNotKept();
  }
  m_mainDialogRan = true;
  RunMainDialog(firstStart);
  return false;
}

void CTessidApp::TellDatabaseFailure() const
{
  const CAppDatabase& database = CAppDatabase::Instance();
  if (database.IsDatabaseOpen() || database.GetFailureNotice().empty()) return;
  const int design = m_settings ? m_settings->GetGeneralLayout().GetDesign() : 0;
  // A data folder that leads out of the medium is refused as a whole: its database is no file the user
  // has to look for (the one named would be the fallback language's), the link is the cause.
  const std::string target = RealPathOutsideMedium(GetDataPath());
  if (!target.empty()) {
    ShowMessage(COwnTexts::Get(EOwnText::DataFolderOutside) + "\r\n" + Utf8ToLanguageText(target, GetCurrentLanguage()),
                design);
    return;
  }
  // Said before the first window and after a change of language: the program then runs without the database, and the
  // settings offer the languages there are. The path is native UTF-8, the message code-page text.
  ShowMessage(Utf8ToLanguageText(database.GetFailureNotice(), GetCurrentLanguage()), design);
}

void CTessidApp::TellSettingsNotKept() const
{
  if (!m_settings || m_settings->KeepsChanges()) return;
  // The settings profile has logged why when it read the file. Without a file there is no home folder to
  // make the settings folder in (it is not made).
  const std::string file = m_settings->GetFilePath();
  const std::string folder =
      file.empty() ? CSettingsFolders::GetHomeFolder() : std::filesystem::path(file).parent_path().string();
  const EOwnText text = file.empty() ? EOwnText::SettingsNoHome : EOwnText::SettingsReadOnly;
  ShowMessage(COwnTexts::Get(text) + "\r\n" + Utf8ToLanguageText(folder, GetCurrentLanguage()),
              m_settings->GetGeneralLayout().GetDesign());
}

void CTessidApp::TellSettingsNotSaved() const
{
  if (!m_settings) return;
  // The settings file has logged why.
  ShowMessage(COwnTexts::Get(EOwnText::SettingsNotSaved) + "\r\n" +
                  Utf8ToLanguageText(m_settings->GetFilePath(), GetCurrentLanguage()),
              m_settings->GetGeneralLayout().GetDesign());
}

int CTessidApp::ExitInstance()
{
  if (m_mainDialogRan && !m_saved && m_settings) {
    m_settings->Save();
    m_saved = true;
    // Written here, not when the settings go: the user can still be told.
    if (!m_settings->WriteNow() && !m_endingOnRequest) TellSettingsNotSaved();
  }
  return 0;
}

void CTessidApp::Shutdown()
{
  g_pSettings = nullptr;
  m_settings = nullptr;
  m_environment.reset();
}

bool CTessidApp::OpenDatabase(const std::string& path, std::string& message)
{
  return CAppDatabase::Instance().OpenDatabase(path, message);
}

bool CTessidApp::IsDatabaseOpen() const { return CAppDatabase::Instance().IsDatabaseOpen(); }

CSqlDb& CTessidApp::GetDb() { return CAppDatabase::Instance().GetDb(); }

std::string CTessidApp::GetBrandFolder() { return CAppDatabase::GetBrandFolder(); }

int CTessidApp::RunFirstStartDialog()
{
  CFirstStartDlg dialog(m_environment->GetFirstStartController(), nullptr);
  return dialog.ShowModal();
}

int CTessidApp::RunMainDialog(bool firstStart)
{
  CMainController* controller = m_environment->GetMainController();
  if (firstStart) {
    CSetupDlg setup(controller->GetSetupController(), nullptr);
    setup.ShowModal();
  }
  CMainDlg dialog(controller, nullptr);
  if (wxTheApp) wxTheApp->SetTopWindow(&dialog);
  const int result = dialog.ShowModal();
  if (wxTheApp && wxTheApp->GetTopWindow() == &dialog) wxTheApp->SetTopWindow(nullptr);
  return result;
}

void CTessidApp::WinHelp(unsigned helpNumber, unsigned subNumber)
{
  const std::string folder = CHelpPages::HelpFolder(GetCurrentLanguage());
  std::string page = CHelpPages::PageName(helpNumber, subNumber);
  if (page.empty()) page = "Inhalt.htm";
  const int design = m_settings ? m_settings->GetGeneralLayout().GetDesign() : 0;
  const std::string path = folder + page;
  if (DocumentFileExists(path)) {
    std::string actual = path;
    ResolveExistingPath(path, actual);
    std::string error;
    if (!CShellSeam::Get().OpenInBrowser(actual, error)) ShowMessage(error, design);
    return;
  }
  LogError("cannot open the help page [" + QuoteForLog(path) + "]: it is not in the help folder");
  // The path is native UTF-8; the message is text of the language's code page.
  ShowMessage(GetProgramText(4001) + " " + Utf8ToLanguageText(path, GetCurrentLanguage()) + " " + GetProgramText(4002),
              design);
}

void CTessidApp::ReportBenchStartupShown()
{
  std::printf("%s\n", kBenchShownLine);
  std::fflush(stdout);
}

void CTessidApp::InstallHelpHandler()
{
  SetHelpHandler([](unsigned number, unsigned sub) { CTessidApp::Instance().WinHelp(number, sub); });
}
