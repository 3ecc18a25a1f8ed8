#pragma once
// The application object: owns the root object of the run, forwards the one language-database
// connection (CAppDatabase, which the lower layers use directly), runs the start-up sequence with
// the main window modally, saves the settings at the end and opens the help pages.
#include <memory>
#include <string>

class CAppEnvironment;
class CAppSettings;
class CSqlDb;

// The edition text, always "Didiv", and the settings object, for code without an owner path to them.
extern std::string g_strEdition;
extern CAppSettings* g_pSettings;

class CTessidApp {
public:
  static CTessidApp& Instance();

  // Start-up: the environment (settings, language, database), the language code in force, then
  // the main window modally. Always false: the program ends when the main window has closed.
  bool InitInstance();
  // Hands the settings back to the store when the main window ran; once per run.
  int ExitInstance();
  // Deletes the environment, which writes the settings file.
  void Shutdown();

  bool OpenDatabase(const std::string& path, std::string& message);
  bool IsDatabaseOpen() const;
  CSqlDb& GetDb();

  int RunFirstStartDialog();
  int RunMainDialog(bool firstStart);

  static std::string GetBrandFolder();
  static std::string GetEditionName() { return "Didiv"; }

  // The page of the help number for the current language, opened in the browser without waiting.
  void WinHelp(unsigned helpNumber, unsigned subNumber);
  // Makes WinHelp the handler of every help request (windows, the message dialog).
  static void InstallHelpHandler();
  // Puts a language code in force and applies it; "07" runs as "01" with the settings' "07" flag.
  static void PutLanguageInForce(CAppSettings& settings, const std::string& code);

  CAppEnvironment* GetEnvironment() const { return m_environment.get(); }
  CAppSettings* GetSettings() const { return m_settings; }
  bool MainDialogRan() const { return m_mainDialogRan; }

  // Benchmark runs end the main window at its first idle time, before any web view is made.
  void SetBenchStartup(bool on) { m_benchStartup = on; }
  bool IsBenchStartup() const { return m_benchStartup; }
  // The line a start benchmark waits for on standard output: the main window is on the screen with
  // its model list, and idle.
  static constexpr const char* kBenchShownLine = "tessid: main window shown";
  static void ReportBenchStartupShown();

  // Shows why the language database did not open, when it did not: at start and after a change of
  // language in the settings.
  void TellDatabaseFailure() const;
  // Once a run, at the start: a settings file that will not take this run's changes.
  void TellSettingsNotKept() const;
  // At the end: the settings file did not take this run's settings.
  void TellSettingsNotSaved() const;

  // The run ends because the system asked it to (a signal): the end runs as after the main window,
  // but asks nobody anything.
  void SetEndingOnRequest(bool on = true) { m_endingOnRequest = on; }

private:
  CTessidApp() = default;

  std::unique_ptr<CAppEnvironment> m_environment;
  CAppSettings* m_settings = nullptr;
  bool m_mainDialogRan = false;
  bool m_saved = false;
  bool m_endingOnRequest = false;
  bool m_benchStartup = false;
};
