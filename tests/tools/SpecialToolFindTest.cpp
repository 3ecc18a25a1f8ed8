// The find in the special-tools list: which rows match, the Find Next cycle with its wrap question, and
// the tool picture's page.
#include "tools/SpecialToolsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/Log.h"
#include "storage/Language.h"
#include "storage/TempFolderItem.h"
#include "storage/TextStore.h"
#include "storage/WorkingFolder.h"

namespace {

class SpecialToolFindTest : public CSpecialToolsTest {
protected:
  // Three rows with "Abzieher" among others, in list order 11, 13, 15.
  void AddThreeMatches()
  {
    Add("tool", "T1", "11", "Abzieher klein");
    Add("tool", "T2", "12", "Halter");
    Add("tool", "T3", "13", "Abzieher");
    Add("tool", "T4", "14", "Lehre");
    Add("tool", "T5", "15", "ABZIEHER gross");
    model.FillDialog();
  }
  int Next(const std::string& text = "abzieher", int options = 0) { return model.FindNext(text, options); }

  static CSpecialToolItem Row(const std::string& number, const std::string& description, const std::string& order,
                              const std::string& plate)
  {
    CSpecialToolItem row(number, description, "usage", plate, "", "Qor-Pelvanor", "SPEZW", "11", "ALLE", "01", "T1",
                         "");
    row.SetOrderNumber(order);
    row.SetKindText(CSpecialToolItem::kKindTool);
    return row;
  }
};

}  // namespace

TEST_F(SpecialToolFindTest, WhichRowsMatch)
{
  static const std::string kSeparator(230, '-');
  const struct {
    const char* number;
    const char* description;
    const char* order;
    const char* plate;
    const char* text;
    int options;
    bool matches;
  } cases[] = {
      {"83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3", "abzieher", 0, true},
      {"83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3", "abzieher", 4, false},  // match case
      {"83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3", "Abzieher", 4, true},
      {"83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3", "tafel 3", 0, true},  // the plate
      {"83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3", "83300413123", 0, true},
      {"83 30 0 413 126", "Presse", "!", "", "!", 0, false},  // order numbers with signs are not searched
      {"83 30 0 413 126", "Presse", "4711!", "", "4711", 0, false},
      {"83 30 0 413 127", "Nuss", ">", "", ">", 0, false},
      {"83 30 0 413 127", "Nuss", "4711 ", "", "4711", 0, true},
      {"1", "\xD6lfilter", "", "", "\xF6l", 0, true},  // upper case in the language's code page
      {"1", "\xD6lfilter", "", "", "\xF6l", 4, false},
      {"12-34", "Dorn", "", "", "12", 2, true},  // "-" separates words
      {"123", "Dorn", "", "", "12", 2, false},
      {"123 / 12", "Dorn", "", "", "12", 2, true},  // a later occurrence is whole
      {"123 / 12", "Dorn", "", "", "12", 6, true},
      {"X12", "Dorn", "", "", "12", 2, false},
      {"12", "Dorn", "", "", "dorn", 2, true},  // the end of the text is a boundary
      {"12", "Dorn (Satz)", "", "", "satz", 2, true},
      {"12", "Dorn", "", "", "", 0, false},             // an empty text finds nothing
      {kSeparator.c_str(), "", "", "", "-", 0, false},  // the separator row is no tool
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSpecialToolsModel::RowMatches(Row(c.number, c.description, c.order, c.plate), c.text, c.options),
              c.matches)
        << c.number << " " << c.description << " / " << c.text << " / " << c.options;
}

TEST_F(SpecialToolFindTest, RowsMatchByCharactersInEveryCodePage)
{
  // Texts in UTF-8, turned into the language's code page; options 2 whole word, 4 match case.
  const struct {
    const char* language;
    const char* description;
    const char* text;
    int options;
    bool matches;
  } cases[] = {
      {"01", "¿Dorn?", "dorn", 2, true},  // the inverted signs of Windows-1252 separate
      {"01", "¡Dorn!", "Dorn", 6, true},
      {"17", "żarówka", "arówka", 6, false},  // ż is 0xBF in Windows-1250: a letter
      {"17", "ŻARÓWKA", "żarówka", 2, true},
      {"16", "Ўзел", "зел", 2, false},  // Ў is 0xA1 in Windows-1251
      {"16", "ЎЗЕЛ", "ўзел", 2, true},
      {"18", "ΏΡΑ", "ΡΑ", 2, false},  // Ώ is 0xBF in Windows-1253
      {"18", "ΤΡΟΧΌΣ", "τροχός", 0, true},
      {"18", "ΤΡΟΧΌΣ", "τροχός", 4, false},
      {"08", "ボルト", "ルト", 2, false},  // ボ ends in the byte of "{"
      {"08", "ボ ルト", "ルト", 2, true},
      {"08", "ア", "A", 4, false},  // ア ends in the byte of "A"
      {"08", "ア", "a", 0, false},
      {"08", "ＡＢＣ", "ａｂｃ", 0, true},
  };
  for (const auto& c : cases) {
    SetCurrentLanguage(c.language);
    const std::string description = Utf8ToLanguageText(c.description, c.language);
    const std::string text = Utf8ToLanguageText(c.text, c.language);
    ASSERT_EQ(LanguageTextToUtf8(description, c.language), c.description);
    EXPECT_EQ(CSpecialToolsModel::RowMatches(Row("1", description, "", ""), text, c.options), c.matches)
        << c.language << " " << c.description << " / " << c.text << " / " << c.options;
  }
  SetCurrentLanguage("01");
}

TEST_F(SpecialToolFindTest, FindNextStepsThroughTheMatchesAndAsksBeforeStartingAgain)
{
  AddThreeMatches();
  model.CountMatches("abzieher", 0);
  EXPECT_EQ(model.GetMatchCount(), 3);
  const int changes = view->selectionChanges;
  for (const char* number : {"11", "13", "15"}) {
    EXPECT_EQ(Next(), 1);
    EXPECT_EQ(SelectedNumber(), number);
  }
  EXPECT_EQ(view->selectionChanges, changes + 3);
  EXPECT_EQ(model.asked, 0);

  // Past the last match: Yes starts again at the first.
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(model.asked, 1);
  EXPECT_EQ(model.question, GetProgramText(CSpecialToolsModel::kWrapQuestion));
  EXPECT_EQ(model.questionOwner, view->owner);
  EXPECT_EQ(model.openWhileAsked, 1);
  EXPECT_EQ(model.IsWrapQuestionOpen(), 0);
  EXPECT_EQ(view->calls, (std::vector<std::string>{"show 3", "show 4"}))
      << "the find window is hidden while the question is up and shows again without activating";
  EXPECT_EQ(SelectedNumber(), "11");

  // No keeps the last match selected, and the next step asks again.
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(SelectedNumber(), "15");
  model.answers = {false, true};
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(SelectedNumber(), "15");
  EXPECT_EQ(model.asked, 2);
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(model.asked, 3);
  EXPECT_EQ(SelectedNumber(), "11");
}

TEST_F(SpecialToolFindTest, NoMatchKeepsTheSelection)
{
  AddThreeMatches();
  view->tools->SetCurSel(3);
  model.CountMatches("nirgends", 0);
  EXPECT_EQ(model.GetMatchCount(), 0);
  EXPECT_EQ(Next("nirgends"), 0);
  EXPECT_EQ(SelectedNumber(), "14");
}

TEST_F(SpecialToolFindTest, OnlyShownRowsAreFound)
{
  // The member of the closed set counts, but is not in the tool list.
  Add("set", "S1", "90", "Satz");
  Add("member", "T1", "11", "Abzieher", "", "", "S1");
  Add("tool", "T2", "12", "Abzieher");
  Add("tool", "T3", "13", "Abzieherset");
  model.FillDialog();
  model.CountMatches("abzieher", 2);
  EXPECT_EQ(model.GetMatchCount(), 2) << "whole words: not in Abzieherset";
  model.CountMatches("abzieher", 0);
  EXPECT_EQ(model.GetMatchCount(), 3);

  model.CountMatches("abzieher", 2);
  EXPECT_EQ(Next("abzieher", 2), 1);
  EXPECT_EQ(SelectedNumber(), "12");
  EXPECT_EQ(Next("abzieher", 2), 0) << "the hidden match selects nothing";
  EXPECT_EQ(SelectedNumber(), "12");
  EXPECT_EQ(model.asked, 0);
}

TEST_F(SpecialToolFindTest, TheFindWindowsStepsGoThroughTheModel)
{
  AddThreeMatches();
  model.SetFindMode(1);
  EXPECT_EQ(model.GetFindMode(), 1);
  model.SetSearchText("abzieher");
  EXPECT_EQ(model.GetSearchText(), "abzieher");
  view->tools->SetCurSel(2);
  EXPECT_EQ(model.GetListSelection(), 2);
  model.RefillWithNextHit();
  model.RefillWithNextHit();
  EXPECT_EQ(model.GetHitNumber(), 2);
  EXPECT_EQ(view->tools->GetCount(), 5);
  model.SetListSelection(4);
  EXPECT_EQ(SelectedNumber(), "15");
  EXPECT_EQ(model.SetFindActive(0), 0);
  EXPECT_EQ(view->findActive, 0);
}

TEST(SpecialToolPictureTest, ThePicturePageEscapesThePathAndHasFixedSizes)
{
  CTempDir runtime;
  CEnvVar folder("XDG_RUNTIME_DIR", runtime.Path().string());
  CAppSettings settings;
  CFakeToolsServices services;
  CSpecialToolsModel model(&settings, services);

  const std::string path = "/media/Werkzeug \"A\" <1> & 'B' @height.jpg";
  const std::string page = model.WriteToolPicturePage(path);
  ASSERT_EQ(page, CTempFolderItem().GetFolder() + "/Image.htm");
  std::ifstream in(page, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string html = text.str();
  EXPECT_EQ(html.find("Werkzeug \""), std::string::npos) << html;
  EXPECT_EQ(html.find("<1>"), std::string::npos) << html;
  EXPECT_NE(html.find("src=\"/media/Werkzeug &quot;A&quot; &lt;1&gt; &amp; &#39;B&#39; &#64;height.jpg\""),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("height: 520px; width: 694px"), std::string::npos) << html;
  EXPECT_NE(html.find("height: 120mm; width: 160mm"), std::string::npos) << html;
  EXPECT_NE(html.find("scroll=\"no\""), std::string::npos) << html;
  EXPECT_EQ(html.find("@"), std::string::npos) << "every placeholder is filled";

  // A page that cannot be written shows nothing and says so once.
  std::filesystem::remove(page);
  std::filesystem::create_directory(page);
  CLogCapture capture;
  EXPECT_EQ(model.WriteToolPicturePage(path), "");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("writing the tool picture page " + page + " failed"), std::string::npos);
}
