#pragma once
// The application's settings: the settings file with the general layout, the program language and
// the temporary folder. Made once at start; the stored language is applied while it is made.
#include <memory>
#include <string>

#include "storage/SettingsFile.h"

class CGeneralLayoutItem;
class CSpracheItem;
class CTempFolderItem;

class CAppSettings : public CSettingsFile {
public:
  CAppSettings();
  ~CAppSettings() override;

  // Each applies its stored entry only when the file holds exactly one of its type.
  bool LoadGeneralLayout();
  bool LoadLanguage();
  // Hands the general layout and the language entries to the settings file.
  void Save();
  void SaveLanguage();

  CGeneralLayoutItem& GetGeneralLayout() { return *m_generalLayout; }
  CSpracheItem& GetLanguage() { return *m_language; }
  CTempFolderItem& GetTempFolder() { return *m_tempFolder; }

  // Set while the user's language "07" runs as "01"; it is saved as "07" then.
  int GetFlag07() const { return m_flag07; }
  void SetFlag07(int value) { m_flag07 = value; }
  const std::string& GetSetupLanguage() const { return m_setupLanguage; }
  void SetSetupLanguage(const std::string& code) { m_setupLanguage = code; }
  // Held in memory only: the last choice of the default build-state entry.
  int GetDefaultBuildState() const { return m_defaultBuildState; }
  void SetDefaultBuildState(int value) { m_defaultBuildState = value; }

private:
  std::unique_ptr<CGeneralLayoutItem> m_generalLayout;
  std::unique_ptr<CSpracheItem> m_language;
  std::unique_ptr<CTempFolderItem> m_tempFolder;
  int m_flag07 = 0;
  std::string m_setupLanguage;
  int m_defaultBuildState = 0;
};
