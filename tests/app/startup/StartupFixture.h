#pragma once
// The start-up dialogs on the demo medium: the medium is built once per test program, every test
// runs in it with a fresh settings folder and the language "01" in force.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/settings/LanguageCombo.h"
#include "medium/DemoMedium.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SettingsFile.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"
#include "support/MediumStay.h"
#include "support/ModalDialog.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

class StartupTest : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // Screenshots go to the build folder, found before the tests move into the medium.
    setenv("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string().c_str(), 0);
    s_medium = new CTempDir();
    medium::BuildDemoMedium(s_medium->Path().string(), medium::SMediumOptions());
  }
  static void TearDownTestSuite()
  {
    delete s_medium;
    s_medium = nullptr;
  }

  void SetUp() override
  {
    m_stay.Enter(s_medium->Path());
    m_settings = std::make_unique<CAppSettings>();
  }
  void TearDown() override
  {
    m_settings.reset();
    m_stay.Leave();
  }

  // Writes the settings file as the program does at its end, then reads it again.
  void SaveAndReload()
  {
    m_settings->Save();
    m_settings.reset();
    CAppDatabase::Instance().Close();
    CTextStore::Instance().SetCurrentLanguage("");
    SetCurrentLanguage("01");
    m_settings = std::make_unique<CAppSettings>();
  }
  std::string SettingsFileText() const
  {
    std::ifstream in(m_stay.ConfigPath() / "FENNOX" / "TessidDB.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static int RunModal(wxDialog& dialog, const std::function<void()>& steps) { return RunDialogModal(dialog, steps); }

  // Picks a language in the combo box with the arrow keys, as a user does.
  static bool ChooseLanguage(CLanguageCombo* combo, const std::string& code)
  {
    int target = -1;
    for (int i = 0; i < combo->GetItemCount(); ++i)
      if (combo->GetCodeAt(i) == code) target = i;
    if (target < 0) return false;
    combo->SetFocus();
    windowtest::Settle(80);
    for (int guard = 0; guard < 20 && combo->GetSelection() != target; ++guard)
      windowtest::PressKey(combo->GetSelection() < target ? WXK_DOWN : WXK_UP);
    windowtest::Settle(150);
    return combo->GetSelection() == target;
  }

  static std::string Shot(const std::string& name)
  {
    const std::string file = windowtest::TakeScreenshot(name);
    std::printf("screenshot: %s\n", file.c_str());
    return file;
  }

  static std::vector<std::string> Codes(const CLanguageCombo* combo)
  {
    std::vector<std::string> codes;
    for (int i = 0; i < combo->GetItemCount(); ++i) codes.push_back(combo->GetCodeAt(i));
    return codes;
  }

  static CTempDir* s_medium;
  CMediumStay m_stay;
  std::unique_ptr<CAppSettings> m_settings;
};

inline CTempDir* StartupTest::s_medium = nullptr;
