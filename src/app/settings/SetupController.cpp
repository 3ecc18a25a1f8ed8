/*
 * Carries the setup values between settings and dialog and manages the special code "07", which is
 * in force as itself only while the dialog works with it and otherwise runs as "01" plus a flag.
 * Load comes first, as it records the language to return to; then either CheckLanguage(1) and
 * Apply, or CheckLanguage(0) and RestoreLanguage.
 */
#include "app/settings/SetupController.h"

#include "app/settings/LanguageCombo.h"
#include "app/settings/SetupDlg.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"

void CSetupController::Load()
{
  if (!m_settings) return;
  CGeneralLayoutItem& layout = m_settings->GetGeneralLayout();
  if (m_dialog) {
    m_dialog->SetDesignValue(layout.GetDesign());
    m_dialog->SetSplashValue(layout.GetStartScreen());
    m_dialog->SetSearchLimitText(layout.GetSearchLimit());
  }
  std::string code = GetCurrentLanguage();
  // The flag counts only together with "01"; with "02" in force and the flag set, the setup
  // language is "02".
  m_setupLanguage = (code == "01" && m_settings->GetFlag07()) ? "07" : code;
  m_settings->SetSetupLanguage(m_setupLanguage);
  if (m_setupLanguage == "07") {
    SetCurrentLanguage("07");
    m_settings->GetLanguage().SetLanguage("07");
  }
}

void CSetupController::Save()
{
  if (!m_settings || !m_dialog) return;
  CGeneralLayoutItem& layout = m_settings->GetGeneralLayout();
  layout.SetDesign(m_dialog->GetDesignValue() ? 1 : 0);
  layout.SetStartScreen(m_dialog->GetSplashValue() ? 1 : 0);
  const std::string limit = m_dialog->GetSearchLimitText();
  layout.SetSearchLimit(limit.empty() ? std::string(DefaultSearchLimit()) : limit);
}

void CSetupController::Apply()
{
  Save();
  // Applies whatever code is in force, so CheckLanguage(1) has to turn "07" into "01" beforehand.
  if (m_settings) m_settings->GetLanguage().SetLanguage(GetCurrentLanguage());
}

void CSetupController::ApplyLanguage()
{
  if (m_dialog && m_dialog->GetLanguageCombo()) m_dialog->GetLanguageCombo()->ApplySelection(m_settings);
}

int CSetupController::CheckLanguage(int ok)
{
  if (!m_settings) return 1;
  if (ok) {
    if (GetCurrentLanguage() == "07") {
      SetCurrentLanguage("01");
      m_settings->GetLanguage().SetLanguage("01");
    }
  } else {
    m_settings->SetFlag07(m_setupLanguage == "07" ? 1 : 0);
  }
  return 1;
}

void CSetupController::RestoreLanguage()
{
  // An empty setup language means Load has not run, so there is nothing to return to.
  if (!m_settings || m_setupLanguage.empty()) return;
  PutInForce(m_setupLanguage);
}

void CSetupController::PutInForce(const std::string& code)
{
  const bool is07 = code == "07";
  m_settings->SetFlag07(is07 ? 1 : 0);
  SetCurrentLanguage(is07 ? "01" : code);
  m_settings->GetLanguage().SetLanguage(is07 ? "01" : code);
}
