#pragma once
// Behind the setup dialog: moves the design, splash, search-limit and language settings between
// the settings object and the dialog, and keeps the language in force when the dialog opened so
// that a cancelled dialog can put it back exactly ("07" included).
#include <string>

class CAppSettings;
class CSetupDlg;

class CSetupController {
public:
  explicit CSetupController(CAppSettings* settings) : m_settings(settings) {}
  virtual ~CSetupController() = default;

  CAppSettings* GetSettings() const { return m_settings; }
  void SetDialog(CSetupDlg* dialog) { m_dialog = dialog; }
  CSetupDlg* GetDialog() const { return m_dialog; }

  // Settings into the dialog's values. The language in force is remembered as the setup language
  // ("07" while "01" runs with the "07" flag) and "07" is put in force for the dialog to show it.
  void Load();
  // The dialog's values into the settings (an empty search limit as "30").
  void Save();
  // Save, then the language in force is applied through the language item.
  void Apply();
  // The language chosen in the dialog's combo box is put in force.
  void ApplyLanguage();
  // With ok: a "07" in force runs as "01" again (the "07" flag stays). Without: the "07" flag is
  // set from the setup language. Always 1.
  int CheckLanguage(int ok);
  // A cancelled dialog: the setup language is in force again, "07" as "01" with the flag.
  void RestoreLanguage();

  const std::string& GetSetupLanguage() const { return m_setupLanguage; }
  static const char* DefaultSearchLimit() { return "30"; }

private:
  // Puts a code in force and applies it; "07" runs as "01" with the flag set.
  void PutInForce(const std::string& code);

  CSetupDlg* m_dialog = nullptr;
  CAppSettings* m_settings;
  std::string m_setupLanguage;
};
