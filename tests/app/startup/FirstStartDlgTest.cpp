// The first-start dialog on the demo medium: the languages offered, the terms and texts following
// the language chosen, and how it ends.
#include "StartupFixture.h"

#include <algorithm>

#include "app/startup/FirstStartController.h"
#include "app/startup/FirstStartDlg.h"
#include "app/startup/TermsListBox.h"
#include "controls/DialogTemplate.h"
#include "controls/SkinButton.h"
#include "controls/WxText.h"
#include "medium/MediumDb.h"

namespace {

std::string Title(const wxDialog& dialog) { return FromWx(dialog.GetTitle()); }
std::string Label(const wxWindow* window) { return window ? FromWx(window->GetLabel()) : std::string(); }

// The language combo, taller on GTK than its place, still keeps the template's margin to the bottom.
void ExpectMarginBelowControls(wxDialog& dialog)
{
  EXPECT_GE(windowtest::BottomGap(&dialog), dialog.ConvertDialogToPixels(wxSize(0, kDialogMargin)).y);
}

class FirstStartTest : public StartupTest {
protected:
  // What the start-up does before the dialog: the default language in force.
  void PrepareFirstStart()
  {
    ASSERT_EQ(m_settings->GetGeneralLayout().GetFirstTime(), 1);
    const std::string code = m_settings->GetGeneralLayout().GetDefaultSprache();
    SetCurrentLanguage(code);
    m_settings->GetLanguage().SetLanguage(code);
  }
};

TEST_F(FirstStartTest, OffersTheLanguagesFoundAndFollowsTheChoiceThenExitKeepsTheFirstStart)
{
  PrepareFirstStart();
  CFirstStartController controller(m_settings.get());
  CFirstStartDlg dialog(&controller);
  const int result = RunModal(dialog, [&] {
    CLanguageCombo* combo = dialog.GetLanguageCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Codes(combo), (std::vector<std::string>{"01", "02", "07", "08", "16"}));
    EXPECT_EQ(combo->GetSelectedCode(), "01");
    EXPECT_EQ(Title(dialog), "Willkommen bei Tessid");
    EXPECT_EQ(Label(dialog.GetOkButton()), "Annehmen");
    EXPECT_EQ(Label(dialog.GetExitButton()), "Ablehnen");
    CTermsListBox* terms = dialog.GetTermsList();
    ASSERT_NE(terms, nullptr);
    ASSERT_GT(terms->GetLineCount(), 3);
    EXPECT_EQ(terms->GetLine(0), "Nutzungsbedingungen f\xFCr die Werkstattinformation Qor-Pelvanor");
    EXPECT_EQ(terms->GetLine(1), " ");  // an empty line of the terms
    Shot("first-start-01");
    ExpectMarginBelowControls(dialog);

    ASSERT_TRUE(ChooseLanguage(combo, "02"));
    EXPECT_EQ(GetCurrentLanguage(), "02");
    EXPECT_EQ(Title(dialog), "Welcome to Tessid");
    EXPECT_EQ(Label(dialog.GetOkButton()), "Accept");
    ASSERT_GT(terms->GetLineCount(), 0);
    EXPECT_EQ(terms->GetLine(0), "Terms of use of the Qor-Pelvanor workshop information");
    Shot("first-start-02");
    ExpectMarginBelowControls(dialog);

    // Japanese terms are stored as UTF-16 and shown in the language's code page.
    ASSERT_TRUE(ChooseLanguage(combo, "08"));
    EXPECT_EQ(GetCurrentLanguage(), "08");
    EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Tessid へようこそ"));
    ASSERT_GT(terms->GetLineCount(), 0);
    const wxString japanese = ToWx(terms->GetLine(0));
    EXPECT_TRUE(std::any_of(japanese.begin(), japanese.end(), [](wxUniChar c) { return c.GetValue() > 0x3000; }))
        << japanese.utf8_str().data();
    Shot("first-start-08");
    ExpectMarginBelowControls(dialog);

    // Russian terms are 8-bit text in code page 1251.
    ASSERT_TRUE(ChooseLanguage(combo, "16"));
    EXPECT_EQ(GetCurrentLanguage(), "16");
    ASSERT_GT(terms->GetLineCount(), 3);
    EXPECT_EQ(ToWx(terms->GetLine(0)), wxString::FromUTF8("Условия использования информации по ремонту Qor-Pelvanor"));
    EXPECT_NE(Title(dialog), "Willkommen bei Tessid");
    Shot("first-start-16");
    ExpectMarginBelowControls(dialog);

    // "07" runs as "01" with the flag set.
    ASSERT_TRUE(ChooseLanguage(combo, "07"));
    EXPECT_EQ(GetCurrentLanguage(), "01");
    EXPECT_EQ(m_settings->GetFlag07(), 1);
    EXPECT_EQ(Title(dialog), "Willkommen bei Tessid");
    ASSERT_TRUE(ChooseLanguage(combo, "02"));
    EXPECT_EQ(m_settings->GetFlag07(), 0);

    windowtest::ClickAt(dialog.GetExitButton(), wxPoint(10, 10));
  });
  EXPECT_EQ(result, wxID_CANCEL);
  // The chosen language stays in force; nothing is stored, so the next start is a first start.
  EXPECT_EQ(GetCurrentLanguage(), "02");
  EXPECT_EQ(m_settings->GetGeneralLayout().GetFirstTime(), 1);
  m_settings.reset();
  // No settings file is left where there was none, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(m_stay.ConfigPath() / "FENNOX" / "TessidDB.ini"));
  m_settings = std::make_unique<CAppSettings>();
  EXPECT_EQ(m_settings->GetGeneralLayout().GetFirstTime(), 1);
}

TEST_F(FirstStartTest, EscapeCancelsEnterAndOkGoOnAndTheFirstStartEnds)
{
  PrepareFirstStart();
  CFirstStartController controller(m_settings.get());
  {
    CFirstStartDlg dialog(&controller);
    EXPECT_EQ(RunModal(dialog, [&] { windowtest::PressKey(WXK_ESCAPE); }), wxID_CANCEL);
  }
  {
    // Enter in the terms list ends it as OK does.
    CFirstStartDlg dialog(&controller);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                         dialog.GetTermsList()->SetFocus();
                         windowtest::Settle(80);
                         windowtest::PressKey(WXK_RETURN);
                       }),
              wxID_OK);
  }
  CFirstStartDlg dialog(&controller);
  const int result = RunModal(dialog, [&] {
    ASSERT_TRUE(ChooseLanguage(dialog.GetLanguageCombo(), "02"));
    windowtest::ClickAt(dialog.GetOkButton(), wxPoint(10, 10));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(controller.GetDialog(), &dialog);
  // The start goes on; at its end the settings are stored, with FirstTime "0".
  SaveAndReload();
  EXPECT_EQ(m_settings->GetGeneralLayout().GetFirstTime(), 0);
  EXPECT_EQ(GetCurrentLanguage(), "02");
  const std::string file = SettingsFileText();
  EXPECT_NE(file.find("FirstTime"), std::string::npos) << file;
}

// The terms text as stored: line breaks, empty lines, UTF-16 with its mark, and bytes that end
// early or leave half a character.
TEST(FirstStartTerms, DecodedAndSplitIntoLines)
{
  struct SCase {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string utf16 = std::string(
      "\xFF\xFE"
      "A\0\xE4\0\n\0B\0",
      10);
  const SCase cases[] = {
      {"Wort\r\n\r\nZweites", {"Wort", " ", "Zweites"}},
      {"Ende\r\n", {"Ende"}},
      {"eine Zeile", {"eine Zeile"}},
      {std::string("vor\0nach", 8), {"vor"}},
      {utf16, {"A\xE4", "B"}},
      {utf16 + "C", {"A\xE4", "B"}},  // an odd last byte is no character
      {"\xFF\xFE", {}},
      {"", {}},
  };
  for (const SCase& c : cases) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
    const std::string text = CFirstStartController::DecodeTerms(bytes, static_cast<int>(c.bytes.size()), "01");
    EXPECT_EQ(CFirstStartController::SplitLines(text), c.lines) << c.bytes;
  }
}

}  // namespace

namespace {

// The terms as the database gives them: a damaged blob, a missing row, no database at all.
TEST(FirstStartTerms, ReadFromTheDatabaseOrNothing)
{
  CTempDir dir;
  const std::string path = dir / "Tessid01.db3";
  {
    medium::CMediumDb db(path);
    db.AddApp("Titel", "01/2024", "1");
    db.Insert("LICENSING_CONDITION", {{"app_id", int64_t(1)},
                                      {"language", std::string("01")},
                                      {"lic", medium::CBlob{std::string("\x05\x01\x04", 3)}}});
    db.AddLicence("02", "Erste\r\nZweite");
    db.Close();
  }
  std::vector<std::string> lines;
  CAppDatabase::Instance().Close();
  EXPECT_EQ(CFirstStartController::ReadTerms(lines), 0);
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(path, error)) << error;
  SetCurrentLanguage("01");
  EXPECT_EQ(CFirstStartController::ReadTerms(lines), 0);  // cannot be decoded
  EXPECT_TRUE(lines.empty());
  SetCurrentLanguage("02");
  EXPECT_EQ(CFirstStartController::ReadTerms(lines), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Erste", "Zweite"}));
  SetCurrentLanguage("16");
  EXPECT_EQ(CFirstStartController::ReadTerms(lines), 0);
  SetCurrentLanguage("01");
  CAppDatabase::Instance().Close();
}

}  // namespace
