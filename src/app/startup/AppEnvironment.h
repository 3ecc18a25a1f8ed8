#pragma once
// The root object of a run: the settings (read, with the stored language applied, when it is made),
// the data folder, and on request the main controller and the settings handle of the splash window.
#include <memory>
#include <string>

class CAppSettings;
class CAppSettingsRef;
class CFirstStartController;
class CMainController;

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
  // <working folder>/Datas/
  const std::string& GetDataFolder() const { return m_dataFolder; }

private:
  std::string m_dataFolder;
  std::unique_ptr<CMainController> m_mainController;
  std::unique_ptr<CFirstStartController> m_firstStart;
  std::unique_ptr<CAppSettingsRef> m_settingsHolder;
  std::unique_ptr<CAppSettings> m_settings;
};
