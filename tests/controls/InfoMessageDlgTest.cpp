/*
 * Drives the message dialog as a user would, with real windows, keys, clicks and screenshots.
 * Since ShowModal blocks, each test that shows the dialog queues its steps with CallAfter first,
 * and they run inside the modal loop; RunDialog wraps this for the checks that need a picture. The
 * dialog finds its design pictures through the working folder, so the fixture moves into a
 * temporary folder, and a test that wants the pictures writes them there before making the dialog.
 * Language and program texts are shared by the whole process, so tests that change them put them
 * back at the end.
 */
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/image.h>

#include <filesystem>
#include <functional>

#include "controls/InfoMessageDlg.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/TextLayout.h"
#include "medium/pictures/Pictures.h"
#include "print/dialogs/DemoLanguage.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "support/ShellRecorder.h"

namespace {

// The dialog reads its pictures from <working folder>/Datas/Design.
class InfoMessageDlgTest : public testing::Test {
protected:
  void SetUp() override
  {
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
  }
  // Leaves the temporary folder before m_dir is destroyed, and keeps later tests from starting in
  // it.
  void TearDown() override { std::filesystem::current_path(m_previous); }
  CTempDir m_dir;
  std::filesystem::path m_previous;
};

// Ink columns of one screen row band: first and last non-background column.
std::pair<int, int> InkSpan(const wxImage& shot, const wxRect& band)
{
  // The band's top left pixel stands for the background, so no ink may lie there.
  const int r0 = shot.GetRed(band.x, band.y), g0 = shot.GetGreen(band.x, band.y);
  int first = -1, last = -1;
  // Ink is a pixel whose red and green together differ from the background by more than 120, which
  // passes over slight shading. Without any ink the result is {-1, -1}.
  for (int x = band.x; x < band.GetRight(); ++x)
    for (int y = band.y; y < band.GetBottom(); ++y)
      if (std::abs(shot.GetRed(x, y) - r0) + std::abs(shot.GetGreen(x, y) - g0) > 120) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

// Shows the dialog modally, runs check on it with a screenshot, then closes it. The queued
// function holds references to locals, which is fine because ShowModal does not return before the
// dialog has closed.
void RunDialog(const std::string& text, int design, const std::string& shotName,
               const std::function<void(CInfoMessageDlg&, const wxImage&)>& check)
{
  CInfoMessageDlg dialog(text, design);
  bool checked = false;
  dialog.CallAfter([&] {
    // On the screen with the focus in it, as a user meets it; the screenshot waits for the paint.
    windowtest::RunUntil([&] {
      const wxWindow* focus = wxWindow::FindFocus();
      return dialog.IsShownOnScreen() && focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == &dialog;
    });
    // Paints what is still pending, so the screenshot does not catch a half drawn dialog.
    dialog.Update();
    const std::string file = windowtest::TakeScreenshot(shotName);
    wxImage shot;
    // Without a screenshot file the image stays invalid, so a check that reads pixels must ask
    // IsOk first.
    if (!file.empty()) shot.LoadFile(file);
    check(dialog, shot);
    checked = true;
    // The check may have closed the dialog already, and only a running modal loop can be ended.
    if (dialog.IsModal()) dialog.EndModal(wxID_OK);
  });
  dialog.ShowModal();
  // Guards against a dialog that closes before the queued check ran, which would otherwise pass
  // unnoticed.
  EXPECT_TRUE(checked);
}

TEST_F(InfoMessageDlgTest, MultiLineMessageShowsCentredOnTheDesign)
{
  // The temporary folder is also the working folder, so the dialog will find these pictures.
  ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
  RunDialog("Kurz\r\nEine deutlich l\xE4ngere zweite Zeile", 1, "info-message-design",
            [](CInfoMessageDlg& d, const wxImage& shot) {
              EXPECT_EQ(d.GetTitle(), "Tessid");
              ASSERT_NE(d.GetOkButton(), nullptr);
              EXPECT_TRUE(d.GetOkButton()->HasFacePicture());
              EXPECT_EQ(d.GetOkButton()->GetColor(3), *wxWHITE);
              EXPECT_TRUE(d.GetOkButton()->HasFocus());
              CSkinLabel* label = d.GetMessageLabel();
              ASSERT_NE(label, nullptr);
              ASSERT_TRUE(shot.IsOk());
              // The screenshot is measured in screen coordinates, so the label's client area is
              // converted to them before the two text lines are cut out of it.
              const wxRect rect(label->ClientToScreen(wxPoint(0, 0)), label->GetClientSize());
              const int line = label->GetCharHeight();
              const auto one = InkSpan(shot, wxRect(rect.x, rect.y, rect.width, line));
              const auto two = InkSpan(shot, wxRect(rect.x, rect.y + line, rect.width, line));
              ASSERT_GE(one.first, 0);
              ASSERT_GE(two.first, 0);
              EXPECT_GT(one.first, two.first);  // the short line starts further in
              const int mid = rect.x + rect.width / 2;
              // The middle of the ink is compared with the middle of the label; four pixels allow
              // for rounding and for the uneven blank edges of letters.
              EXPECT_NEAR((one.first + one.second) / 2, mid, 4);
              EXPECT_NEAR((two.first + two.second) / 2, mid, 4);
            });
}

// No pictures are written here, so the button has no face picture and falls back to plain colours:
// colour 3 is black, where the design gives white.
TEST_F(InfoMessageDlgTest, MissingPicturesGiveThePlainDialog)
{
  RunDialog(
      "Keine Bilder: ein langer Hinweis, der innerhalb der Fl\xE4"
      "che umbrochen werden muss, weil er so lang ist, "
      "dass er nicht in eine einzige Zeile passt.",
      1, "info-message-plain", [](CInfoMessageDlg& d, const wxImage&) {
        ASSERT_NE(d.GetOkButton(), nullptr);
        EXPECT_FALSE(d.GetOkButton()->HasFacePicture());
        EXPECT_EQ(d.GetOkButton()->GetColor(3), *wxBLACK);
        EXPECT_EQ(d.GetOkButton()->GetColor(1), wxColour(0, 100, 255));
        EXPECT_EQ(d.GetOkButton()->GetLabel(), "OK");  // no program text 2023 in the store
      });
}

// Escape is pressed only once the help request has arrived or two seconds have passed; pressed at
// once, it could close the dialog before F1 was handled. The plain message form answers Escape
// with wxID_CANCEL, unlike the question form, which answers wxID_NO.
TEST_F(InfoMessageDlgTest, F1AsksTheHelpForItsNumberAndEscapeCloses)
{
  CHelpRecorder help;
  CInfoMessageDlg dialog("Hilfe?", 0);
  dialog.CallAfter([&] {
    windowtest::WaitShown(&dialog);
    windowtest::PressKey(WXK_F1);
    windowtest::RunUntil([&] { return !help.requests.empty(); }, 2000);
    windowtest::PressKey(WXK_ESCAPE);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].number, 139u);
  EXPECT_EQ(help.requests[0].sub, 1u);
}

TEST_F(InfoMessageDlgTest, OkButtonClosesTheDialog)
{
  CInfoMessageDlg dialog("Fertig", 0);
  dialog.CallAfter([&] {
    windowtest::WaitShown(&dialog);
    wxWindow* ok = dialog.GetOkButton();
    windowtest::ClickAt(ok, wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

// The program's own messages fit the message dialog in each demo language, with what follows them
// (a folder, an address); so do Yes and No on their buttons.
TEST_F(InfoMessageDlgTest, OwnTextsFitInTheDemoLanguages)
{
  ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
  const std::pair<EOwnText, std::string> messages[] = {
      {EOwnText::NoPrinter, ""},
      {EOwnText::PrintCancelled, ""},
      {EOwnText::PrintFailed, ""},
      {EOwnText::NoPageChosen, ""},
      {EOwnText::DocumentNotShown, ""},
      {EOwnText::SettingsReadOnly, "\r\n/home/werkstatt-meister/.config/FENNOX"},
      {EOwnText::SettingsNotSaved, "\r\n/home/werkstatt-meister/.config/FENNOX/TessidDB.ini"},
      {EOwnText::SettingsNoHome, "\r\n/home/werkstatt-meister"},
      // An address as the viewer cuts it.
      {EOwnText::OutsideAddress, "\r\nhttps://www.wwwexample.com/service/wwww/katalog/..."},
      {EOwnText::DataFolderOutside, "\r\n/home/werkstatt-meister/QOR-PELVANOR/Datas"},
  };
  for (const std::string language : {"01", "02", "08", "16"}) {
    UseDemoLanguage(language);  // the OK button's text too
    for (const auto& [id, after] : messages) {
      SCOPED_TRACE(language + " " + std::to_string(static_cast<int>(id)));
      const std::string text = COwnTexts::Get(id) + after;
      RunDialog(text, 1, "info-message-" + language + "-" + std::to_string(static_cast<int>(id)),
                [&](CInfoMessageDlg& d, const wxImage&) {
                  CSkinLabel* label = d.GetMessageLabel();
                  ASSERT_NE(label, nullptr);
                  EXPECT_LE(label->GetTextHeight(label->GetClientSize().x), label->GetClientSize().y)
                      << "the text is cut off";
                  wxClientDC dc(label);
                  label->GetTextRect(dc);
                  // The height of 1000 leaves plenty of room downwards, so this measures the width
                  // of the lines alone. A long path that finds no place to break would show up
                  // here.
                  const wxRect lines =
                      CTextLayout::Layout(dc, label->GetLabel(), wxRect(0, 0, label->GetClientSize().x, 1000),
                                          label->GetTextFormat() | kTextCalcRect);
                  EXPECT_LE(lines.width, label->GetClientSize().x) << "a line is wider than the label";
                  EXPECT_LE(d.GetOkButton()->GetBestSize().x, d.GetOkButton()->GetSize().x);
                });
    }
    // The question form is only built, never shown, as its button sizes can be compared without
    // that.
    CInfoMessageDlg question("?", 1, nullptr, CInfoMessageDlg::EForm::Question);
    for (CSkinButton* button : {question.GetYesButton(), question.GetNoButton()})
      EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << language;
  }
  // The text store and the current language outlive this test, so both are put back for the ones
  // that follow.
  CTextStore::Instance().Clear();
  CTextStore::Instance().SetCurrentLanguage("");
  SetCurrentLanguage("01");
}

// The question form: Yes and No in the user's language, on the message's look; Enter takes the
// button with the focus (Yes first), Escape and No answer no.
TEST_F(InfoMessageDlgTest, QuestionAsksYesOrNoInTheUsersLanguage)
{
  ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
  struct SCase {
    const char* language;
    const char* yes;
    const char* no;
  } cases[] = {
      {"01", "Ja", "Nein"},
      {"02", "Yes", "No"},
      {"08", "はい", "いいえ"},
      {"16", "Да", "Нет"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is set before the dialog is made, so that the buttons are built with its texts.
    SetCurrentLanguage(c.language);
    CInfoMessageDlg dialog("Weiter?", 1, nullptr, CInfoMessageDlg::EForm::Question);
    EXPECT_EQ(dialog.GetOkButton(), nullptr);
    ASSERT_NE(dialog.GetYesButton(), nullptr);
    ASSERT_NE(dialog.GetNoButton(), nullptr);
    EXPECT_EQ(dialog.GetYesButton()->GetLabel(), wxString::FromUTF8(c.yes));
    EXPECT_EQ(dialog.GetNoButton()->GetLabel(), wxString::FromUTF8(c.no));
    dialog.CallAfter([&] {
      windowtest::WaitShown(&dialog);
      EXPECT_TRUE(dialog.GetYesButton()->HasFacePicture());
      // Yes must have the focus without any help, because the Enter key below relies on it to give
      // wxID_YES.
      EXPECT_TRUE(dialog.GetYesButton()->HasFocus());
      // Side by side around the middle, below the text.
      const wxRect yes = dialog.GetYesButton()->GetRect(), no = dialog.GetNoButton()->GetRect();
      EXPECT_LT(yes.GetRight(), no.x);
      EXPECT_NEAR((yes.x + no.GetRight()) / 2, dialog.GetClientSize().x / 2, 4);
      EXPECT_GT(yes.y, dialog.GetMessageLabel()->GetRect().GetBottom());
      windowtest::TakeScreenshot(std::string("info-question-") + c.language);
      windowtest::PressKey(WXK_RETURN);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_YES);
  }
  SetCurrentLanguage("01");

  // Each entry pairs a user's action with the answer it must give. The third moves the focus to No
  // before pressing Enter, which shows that Enter follows the focus and is not tied to Yes.
  const std::pair<std::function<void(CInfoMessageDlg&)>, int> answers[] = {
      {[](CInfoMessageDlg&) { windowtest::PressKey(WXK_ESCAPE); }, wxID_NO},
      {[](CInfoMessageDlg& d) {
         wxWindow* no = d.GetNoButton();
         windowtest::ClickAt(no, wxPoint(no->GetSize().x / 2, no->GetSize().y / 2));
       },
       wxID_NO},
      {[](CInfoMessageDlg& d) {
         d.GetNoButton()->SetFocus();
         // Lets the focus change take effect before the key is sent.
         windowtest::Settle(100);
         windowtest::PressKey(WXK_RETURN);
       },
       wxID_NO},
      {[](CInfoMessageDlg& d) {
         wxWindow* yes = d.GetYesButton();
         windowtest::ClickAt(yes, wxPoint(yes->GetSize().x / 2, yes->GetSize().y / 2));
       },
       wxID_YES},
  };
  for (const auto& [answer, expected] : answers) {
    CInfoMessageDlg dialog("Weiter?", 0, nullptr, CInfoMessageDlg::EForm::Question);
    // The action is copied into a variable of its own because C++17 lambdas cannot capture a
    // structured binding directly.
    dialog.CallAfter([&, act = answer] {
      windowtest::WaitShown(&dialog);
      act(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), expected);
  }
}

}  // namespace
