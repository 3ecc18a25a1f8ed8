#pragma once
// The root object of a run: the settings (read, with the stored language applied, when it is made),
// the data folder, and on request the main controller and the settings handle of the splash window.
#include <memory>
#include <string>

class CAppSettings;
class CAppSettingsRef;
class CFirstStartController;
class CMainController;
class CPrinterDefaults;

class CAppEnvironment {
public:
  CAppEnvironment();
  virtual ~CAppEnvironment();
  CAppEnvironment(const CAppEnvironment&) = delete;
  CAppEnvironment& operator=(const CAppEnvironment&) = delete;

  CAppSettings* GetSettings() const { return m_settings.get(); }
  // Made on the first request, with the settings.
  CMainController* GetMainController();
  CFirstStartController* GetFirstStartController();
  CAppSettingsRef* GetSettingsHolder();
  // The one set of printer defaults of the run (paper, orientation, the printer last chosen).
  CPrinterDefaults& GetPrinterDefaults() { return *m_printer; }
  // <working folder>/Datas/
  const std::string& GetDataFolder() const { return m_dataFolder; }

private:
  std::string m_dataFolder;
  // Before the controller, which hands it on, and gone after it.
  std::unique_ptr<CPrinterDefaults> m_printer;
  std::unique_ptr<CMainController> m_mainController;
  std::unique_ptr<CFirstStartController> m_firstStart;
  std::unique_ptr<CAppSettingsRef> m_settingsHolder;
  std::unique_ptr<CAppSettings> m_settings;
};
