#include "app/startup/AppEnvironment.h"

#include "app/startup/FirstStartController.h"
#include "app/main/MainController.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "storage/AppSettingsRef.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

CAppEnvironment::CAppEnvironment()
{
  // The program-text files first: a language whose database does not open takes its texts from there.
  SetProgramTextFolder(GetDefaultProgramTextFolder());
  // Reading the settings applies the stored language: its database opens and its texts load.
  m_settings = std::make_unique<CAppSettings>();
  m_dataFolder = GetDataPath();
  m_printer = std::make_unique<CPrinterDefaults>();
}

CAppEnvironment::~CAppEnvironment()
{
  // The controller first: it hands the selected model to the settings, which write the file last.
  m_mainController.reset();
  m_firstStart.reset();
  m_settingsHolder.reset();
  m_settings.reset();
}

CMainController* CAppEnvironment::GetMainController()
{
  if (!m_mainController) m_mainController = std::make_unique<CMainController>(m_settings.get(), *m_printer);
  return m_mainController.get();
}

CFirstStartController* CAppEnvironment::GetFirstStartController()
{
  if (!m_firstStart) m_firstStart = std::make_unique<CFirstStartController>(m_settings.get());
  return m_firstStart.get();
}

CAppSettingsRef* CAppEnvironment::GetSettingsHolder()
{
  if (!m_settingsHolder) m_settingsHolder = std::make_unique<CAppSettingsRef>(m_settings.get());
  return m_settingsHolder.get();
}
