// The phrases dialog: the found texts of a hit one row each in their order, the first selected; a
// pick by Enter or double click answers the alternative text, else the text; Enter without a
// selection keeps it open, Esc cancels, F1 asks for the search's help; its size in the demo languages
// with and without the design (photographed); long phrases wrap within the dialog it opens from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/frame.h>

#include "controls/KeyedListBox.h"
#include "controls/SkinBackground.h"
#include "controls/WxText.h"
#include "medium/pictures/Pictures.h"
#include "print/dialogs/DemoLanguage.h"
#include "search/PhrasesDlg.h"
#include "search/SearchHit.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/ModalDialog.h"
#include "support/ShellRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// A hit with its found texts and, for the first ones, the fields that held the term.
CSearchHit SourceHit(const std::vector<std::string>& texts, const std::vector<std::string>& fields = {})
{
  CSearchHit hit("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "POS.XML", texts.empty() ? "" : texts[0], "", "",
                 "", "7", 0, 1);
  for (const std::string& text : texts) hit.AddMatchedContent(text);
  for (const std::string& field : fields) hit.AddMatchedField(field);
  return hit;
}

std::vector<std::string> RowTexts(const CPhrasesDlg& dialog)
{
  std::vector<std::string> texts;
  CKeyedListBox* list = dialog.GetPhraseList();
  for (int line = 0; line < list->GetCount(); ++line) {
    const auto* row = dynamic_cast<const CSearchHit*>(list->GetItemAt(line));
    texts.push_back(row ? row->GetText() : "<none>");
  }
  return texts;
}

// The demo language's texts and the design pictures in a working folder of the test's own.
class PhrasesDlgTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_previous = std::filesystem::current_path();
    const char* artefacts = std::getenv("TESSID_ARTEFACTS");
    if (!artefacts || !*artefacts) setenv("TESSID_ARTEFACTS", windowtest::ArtefactFolder().c_str(), 1);
    ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
    std::filesystem::current_path(m_dir.Path());
    UseDemoLanguage("01");
  }
  void TearDown() override
  {
    std::filesystem::current_path(m_previous);
    UseDemoLanguage("01");
  }

  CTempDir m_dir;
  std::filesystem::path m_previous;
};

TEST_F(PhrasesDlgTest, ThreeFoundTextsShowThreeRowsInTheirOrderTheFirstSelected)
{
  // Equal texts keep a row each.
  const std::vector<std::string> texts = {"Schraube M8 l\xF6sen", "Zwei Schrauben", "Schraube M8 l\xF6sen"};
  CSearchHit hit = SourceHit(texts);
  const int design = 0;
  CPhrasesDlg dialog(&design, "schraube", &hit, nullptr);
  RunDialogModal(dialog, [&] {
    EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(CPhrasesDlg::kDialogNumber));
    EXPECT_EQ(RowTexts(dialog), texts);
    CKeyedListBox* list = dialog.GetPhraseList();
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(wxWindow::FindFocus(), list);
    EXPECT_EQ(list->GetPainter(), &dialog.GetPainter());
    EXPECT_EQ(dialog.GetPainter().GetPhraseMode(), 1);
    EXPECT_EQ(dialog.GetPainter().GetHighlightText(), "schraube");
    // Phrase rows draw no group column.
    for (int line = 0; line < list->GetCount(); ++line)
      EXPECT_EQ(dynamic_cast<const CSearchHit*>(list->GetItemAt(line))->GetGroupColumnFlag(), 0);
  });
  // The source hit is the caller's and stays as it was.
  EXPECT_EQ(hit.GetMatchedContents(), texts);
}

TEST_F(PhrasesDlgTest, APickAnswersTheAlternativeTextElseTheText)
{
  // The fields list is shorter than the texts: the last row has no alternative text.
  const std::vector<std::string> texts = {"83 30 0 413 124 Halter", "Abzieher",
                                          "Drehmomentschl\xFC"
                                          "ssel"};
  const std::vector<std::string> fields = {"83 30 0 413 124", ""};
  struct SCase {
    int line;
    bool doubleClick;
    const char* result;
  };
  const SCase cases[] = {
      {0, false, "83 30 0 413 124"},
      {1, false, "Abzieher"},
      {2, false,
       "Drehmomentschl\xFC"
       "ssel"},
      {0, true, "83 30 0 413 124"},
      {2, true,
       "Drehmomentschl\xFC"
       "ssel"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + (c.doubleClick ? " double click" : " Enter"));
    CSearchHit hit = SourceHit(texts, fields);
    CPhrasesDlg dialog(nullptr, "", &hit, nullptr);
    EXPECT_TRUE(dialog.GetResult().empty());
    const int code = RunDialogModal(dialog, [&] {
      CKeyedListBox* list = dialog.GetPhraseList();
      ASSERT_EQ(list->GetCount(), 3);
      if (c.doubleClick) {
        windowtest::DoubleClickAt(list, list->GetItemRect(c.line).GetPosition() + wxPoint(20, 4));
      } else {
        list->SetCurSel(c.line);
        list->SetFocus();
        windowtest::PressKey(WXK_RETURN);
      }
      windowtest::RunUntil([&] { return !dialog.IsModal(); }, 2000);
    });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(dialog.GetResult(), c.result);
  }
}

TEST_F(PhrasesDlgTest, EnterWithoutASelectionKeepsItOpenAndEscCancels)
{
  struct SCase {
    const char* name;
    std::vector<std::string> texts;
  };
  const SCase cases[] = {{"selection taken away", {"Mutter M8", "Mutter M10"}}, {"no found texts", {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSearchHit hit = SourceHit(c.texts);
    CPhrasesDlg dialog(nullptr, "mutter", &hit, nullptr);
    bool stayed = false;
    const int code = RunDialogModal(dialog, [&] {
      CKeyedListBox* list = dialog.GetPhraseList();
      EXPECT_EQ(list->GetCount(), static_cast<int>(c.texts.size()));
      list->SetCurSel(-1);
      list->SetFocus();
      windowtest::PressKey(WXK_RETURN);
      windowtest::RunFor(200);  // Enter without a row leaves it open: nothing ends it within this time
      stayed = dialog.IsModal();
      windowtest::PressKey(WXK_ESCAPE);
      windowtest::RunUntil([&] { return !dialog.IsModal(); }, 2000);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_TRUE(dialog.GetResult().empty());
  }
  // Without a source hit at all the list stays empty too.
  CPhrasesDlg dialog(nullptr, "", nullptr, nullptr);
  EXPECT_EQ(RunDialogModal(dialog, [&] { EXPECT_EQ(dialog.GetPhraseList()->GetCount(), 0); }), wxID_ABORT);
}

TEST_F(PhrasesDlgTest, F1AsksForTheSearchHelp)
{
  CHelpRecorder help;
  CSearchHit hit = SourceHit({"Mutter M8"});
  CPhrasesDlg dialog(nullptr, "", &hit, nullptr);
  RunDialogModal(dialog, [&] {
    windowtest::PressKey(WXK_F1);
    windowtest::RunUntil([&] { return !help.requests.empty(); }, 2000);
    EXPECT_TRUE(dialog.IsModal());
  });
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].number, 215u);
}

// The list is as wide as its longest phrase needs and stays inside the dialog, with and without the
// design; German and Japanese photographed.
TEST_F(PhrasesDlgTest, NothingIsCutOffInTheDemoLanguages)
{
  struct SCase {
    const char* language;
    std::string highlight;  // UTF-8
    std::vector<std::string> texts;
  };
  const SCase cases[] = {
      {"01",
       "Schraube",
       {"Die Schraube M8 der Ölwanne mit 10 Nm anziehen und danach die Schraube der Ölablassschraube prüfen.",
        "SCHRAUBE", "Zwei Schrauben lösen"}},
      {"02", "screw", {"Tighten the oil pan screw M8 to 10 Nm, then check the drain screw.", "Screw"}},
      {"08", "ボルト", {"オイルパンのボルト M8 を 10 Nm で締め付け、その後ドレンボルトを点検します。", "ボルト"}},
      {"16", "винт", {"Затяните винт M8 масляного поддона моментом 10 Нм, затем проверьте сливной винт.", "Винт"}},
  };
  for (const SCase& c : cases) {
    for (int design : {0, 1}) {
      SCOPED_TRACE(std::string(c.language) + " design " + std::to_string(design));
      UseDemoLanguage(c.language);
      std::vector<std::string> texts;
      for (const std::string& text : c.texts) texts.push_back(Utf8ToLanguageText(text, c.language));
      CSearchHit hit = SourceHit(texts);
      CPhrasesDlg dialog(&design, Utf8ToLanguageText(c.highlight, c.language), &hit, nullptr);
      RunDialogModal(dialog, [&] {
        EXPECT_EQ(dialog.GetDesign(), design);
        const std::string title = FromWx(dialog.GetTitle());
        EXPECT_FALSE(title.empty());
        EXPECT_NE(title, "???");
        EXPECT_NE(CSkinBackground::Find(&dialog), nullptr);
        CKeyedListBox* list = dialog.GetPhraseList();
        ASSERT_EQ(list->GetCount(), static_cast<int>(texts.size()));
        EXPECT_LE(list->GetRect().GetRight(), dialog.GetClientSize().x);
        EXPECT_LE(list->GetRect().GetBottom(), dialog.GetClientSize().y);
        // Every row is measured by now; the widest fits beside the scroll bar.
        EXPECT_GE(list->GetClientSize().x, dialog.GetPainter().GetWidestWidth());
        EXPECT_LE(list->GetHorizontalExtent(), list->GetClientSize().x);
        const std::string code = c.language;
        if (code == "01" || code == "08")
          windowtest::TakeScreenshot("phrases_" + code + "_design" + std::to_string(design));
      });
    }
  }
}

// Phrases far wider than the screen: the dialog stays within the one it opens from and the screen,
// each phrase wraps onto lines of its row, nothing scrolls sideways, and a narrower dialog wraps
// them anew.
TEST_F(PhrasesDlgTest, LongPhrasesWrapWithinTheDialogItOpensFrom)
{
  struct SCase {
    const char* language;
    std::string highlight;
    std::string sentence;  // repeated into a phrase
  };
  const SCase cases[] = {
      {"01", "Schraube", "Die Schraube M8 der Ölwanne mit 10 Nm anziehen und danach die Ölablassschraube prüfen. "},
      {"02", "screw", "Tighten the oil pan screw M8 to 10 Nm, then check the drain screw and the oil level. "},
      {"08", "ボルト", "オイルパンのボルト M8 を 10 Nm で締め付け、その後ドレンボルトを点検します。"},
      {"16", "винт", "Затяните винт M8 масляного поддона моментом 10 Нм, затем проверьте сливной винт. "},
  };
  wxFrame parent(nullptr, wxID_ANY, "search", wxPoint(40, 40), wxSize(900, 700));
  parent.Show();
  windowtest::RunUntil([&] { return parent.IsShownOnScreen(); }, 3000);
  for (const SCase& c : cases) {
    for (int design : {0, 1}) {
      SCOPED_TRACE(std::string(c.language) + " design " + std::to_string(design));
      UseDemoLanguage(c.language);
      std::string longest;
      for (int i = 0; i < 8; ++i) longest += c.sentence;
      const std::vector<std::string> texts = {Utf8ToLanguageText(longest, c.language),
                                              Utf8ToLanguageText(c.sentence, c.language)};
      CSearchHit hit = SourceHit(texts);
      CPhrasesDlg dialog(&design, Utf8ToLanguageText(c.highlight, c.language), &hit, &parent);
      RunDialogModal(dialog, [&] {
        CKeyedListBox* list = dialog.GetPhraseList();
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_LE(dialog.GetSize().x, parent.GetSize().x);
        EXPECT_LE(dialog.GetRect().GetRight(), wxDisplay(&dialog).GetClientArea().GetRight());
        const auto heightOf = [&](int line) { return list->GetItemRect(line).height; };
        const int shortRow = heightOf(1);
        const int longRow = heightOf(0);
        EXPECT_GE(longRow, 3 * shortRow) << "eight sentences on many lines";
        EXPECT_LE(dialog.GetPainter().GetWidestWidth(), list->GetClientSize().x);
        EXPECT_LE(list->GetHorizontalExtent(), list->GetClientSize().x);
        windowtest::TakeScreenshot(std::string("phrases_long_") + c.language + "_design" + std::to_string(design));
        // Narrower: the rows wrap onto more lines.
        const int width = list->GetClientSize().x;
        dialog.SetSize(dialog.GetSize() - wxSize(200, 0));
        windowtest::RunUntil([&] { return list->GetClientSize().x < width; }, 2000);
        windowtest::Settle(100);
        EXPECT_GT(heightOf(0), longRow);
        EXPECT_LE(list->GetHorizontalExtent(), list->GetClientSize().x);
      });
    }
  }
}

}  // namespace
