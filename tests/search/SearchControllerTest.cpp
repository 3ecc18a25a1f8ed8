// The full-text search of the controller on small databases, through a stand-in dialog: the term, the
// merging of rows, the type and file filters, the limit, the criteria, the history and a damaged table.
#include "controls/LineText.h"
#include "controls/WxLogTarget.h"
#include "framework/TextRecord.h"
#include "framework/TrimText.h"
#include "framework/Log.h"
#include "medium/DamagedValue.h"
#include "medium/MediumDb.h"
#include "medium/SharedDemoMedium.h"
#include "model/ModelInfo.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"
#include "search/ContentIndex.h"
#include "search/SearchController.h"
#include "search/SearchHit.h"
#include "search/SearchHitList.h"
#include "search/SearchView.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/KeyValueItem.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

class CFakeSearchView : public ISearchView {
public:
  // The index goes unchecked into the array, so it has to lie between 0 and kTypeCount - 1.
  bool IsTypeChecked(int index) override { return checks[static_cast<size_t>(index)]; }
  void SetTypeChecked(int index, bool checked) override { checks[static_cast<size_t>(index)] = checked; }
  bool IsAllGroupsChosen() override { return allGroups; }
  void ChooseAllGroups(bool all) override { allGroups = all; }
  bool IsAllSeriesChosen() override { return allSeries; }
  void ChooseAllSeries(bool all) override { allSeries = all; }
  std::string GetGroupChoiceText() override { return groupText; }
  std::string GetSeriesChoiceText() override { return seriesText; }
  // The control getters return null, so the controller has to cope without combo boxes and a list
  // box. What would be chosen in the two combo boxes comes from groupText and seriesText instead.
  CKeyedComboBox* GetGroupCombo() override { return nullptr; }
  CKeyedComboBox* GetSeriesCombo() override { return nullptr; }
  CKeyedComboBox* GetTextCombo() override { return nullptr; }
  CKeyedListBox* GetResultList() override { return nullptr; }
  // Only counted, so that a test can show that one search refills the list once and not once per
  // hit.
  void RefillResultList() override { ++refills; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  // Only the given boxes ticked.
  void Tick(std::initializer_list<int> boxes)
  {
    // Cleared first, so the result does not depend on earlier ticks, and Tick({}) leaves no box
    // ticked.
    checks.fill(false);
    for (int box : boxes) checks[static_cast<size_t>(box)] = true;
  }

  std::array<bool, kTypeCount> checks{};
  bool allGroups = true;
  bool allSeries = true;
  std::string groupText;
  std::string seriesText;
  int refills = 0;
  VS messages;
};

// The boxes in the view's order.
enum { kHints, kPos, kWorkshop, kIPos, kRepair, kTechData, kTorque, kService, kTools };

// With the defaults a row needs only its content. Initialisation goes by position, so giving an
// anchor means writing type, hardware and variant as well, in this order.
struct SControllerRow {
  std::string content, type = "POS", hardware = "1110", variant = "K101", anchor = "0001", file = "POS.XML";
};

// The fixture joins a temporary database, the settings, the controller and the fake view. A test
// calls Make first, which opens its database in the process-wide CAppDatabase, then searches and
// compares the hits. Since the database, the texts and the current language are shared by the
// whole process, SetUp and TearDown set and clear them around each test.
class SearchControllerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { CWxLogTarget::Install(); }

  void SetUp() override
  {
    // Set before the settings object is made, so that configuration looked up by the XDG
    // convention falls into this test's own temporary directory and not into the user's.
    setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
    // The settings apply their language to the program texts: the test's texts come afterwards.
    m_settings = std::make_unique<CAppSettings>();
    SetCurrentLanguage("01");
    // The expected strings of the tests are made of these texts: a search cut at 5 hits reports
    // 4020, the number and 4021, joined by blanks to "Die Suche wurde nach 5 Treffern beendet."
    CTextStore::Instance().Replace({{"3137", "Modell"},
                                    {"3138", "Hauptgruppe"},
                                    {"3140", "Dokumentart"},
                                    {"3141", "Fundstelle"},
                                    {"3146", "Gesamtfahrzeug"},
                                    {"4020", "Die Suche wurde nach"},
                                    {"4021", "Treffern beendet."},
                                    {"4033", "Die Suche ist fehlgeschlagen."}});
    CTextStore::Instance().SetCurrentLanguage("01");
    m_controller = std::make_unique<CSearchController>(m_settings.get());
    m_controller->SetView(&m_view);
    m_view.Tick({kHints, kPos, kWorkshop, kIPos, kRepair, kTechData, kTorque, kService, kTools});
  }

  void TearDown() override
  {
    // The controller goes first, as it was handed the addresses of the view and the settings.
    // m_view is declared last and would otherwise be destroyed before it.
    m_controller.reset();
    CAppDatabase::Instance().Close();
    CTextStore::Instance().Clear();
    unsetenv("XDG_CONFIG_HOME");
  }

  // A database with three models and the rows; more rows through extra before it is closed.
  template <typename Extra = void (*)(medium::CMediumDb&)>
  void Make(
      const std::vector<SControllerRow>& rows, Extra extra = [](medium::CMediumDb&) {})
  {
    {
      // The inner block ends the writing connection before the stored values are damaged and the
      // program's own connection opens the file.
      medium::CMediumDb db(m_path);
      db.AddApp("Titel", "2024-05", "1.0");
      // The models serve the label checks: K102 has an umlaut that must come back in the code
      // page, K201 has no name and so gives no label, and the "02" entry of K101 must not show
      // while the language is "01".
      db.AddModel("01", "K101", "K1", "K 1000 R", "");
      db.AddModel("01", "K102", "K1", "K 1100 \xC3\x9C", "");
      db.AddModel("01", "K201", "K2", "", "");
      db.AddModel("02", "K101", "K1", "K 1000 R (en)", "");
      // The title ends in a blank on purpose: a hit has to show "Titel 0001" without it.
      for (const SControllerRow& r : rows)
        db.AddSearchRow(r.content, r.type, r.hardware, r.variant, r.anchor, r.file, "Titel " + r.anchor + " ");
      extra(db);
      db.Close();
    }
    // Damaging works on the closed file and is run for every database, whether or not a row
    // carries medium::DamagedValue(). It must come before OpenDatabase, so that the search meets
    // the damage.
    medium::DamageStoredValues(m_path);
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(m_path, error)) << error;
  }

  // Rows "Schraube <n>" in n documents (anchors 0001...).
  static std::vector<SControllerRow> Documents(int n, const std::string& word = "Schraube")
  {
    std::vector<SControllerRow> rows;
    // Counting starts at 1, so Documents(12) gives the anchors "0001" to "0012" and the contents
    // "Schraube 1" to "Schraube 12". The anchors differ, so no two of these rows merge into one
    // hit.
    for (int i = 1; i <= n; ++i) {
      char anchor[16];
      std::snprintf(anchor, sizeof anchor, "%04d", i);
      rows.push_back({word + " " + std::to_string(i), "POS", "1110", "K101", anchor, "POS.XML"});
    }
    return rows;
  }

  // Gives the number of hits without the header row, thus one less than the list's count after a
  // search that ran; without an open database it is -1.
  int Search(const std::string& text) { return m_controller->RunSearch(text); }

  // The hits after the header row, as "type group variant anchor count".
  VS Hits() const
  {
    VS hits;
    CSearchHitList& list = m_controller->GetHits();
    for (int i = 0; i < list.GetCount(); ++i) {
      const CSearchHit* hit = list.GetHitAt(i);
      if (hit->IsHeader()) continue;
      // A hit reads like "POS 1110 K101 0001 2", the last number being the rows merged into it. An
      // empty anchor leaves two blanks in a row, as in "SW 11 K101  1".
      hits.push_back(hit->GetField2() + " " + hit->GetField4() + " " + hit->GetField3() + " " + hit->GetField6() + " " +
                     hit->GetHitCount());
    }
    return hits;
  }

  // The limit is stored as the text typed, so tests can give letters or blanks too. It counts from
  // the next search on, without a new controller.
  void SetLimit(const std::string& limit) { m_settings->GetGeneralLayout().SetSearchLimit(limit); }

  CTempDir m_dir;
  CTempDir m_config;
  // Built from m_dir, so m_dir has to stay declared above it.
  std::string m_path = m_dir / "Tessid01.db3";
  // Declared before the controller, which holds only a raw pointer to the settings, so that they
  // outlive it.
  std::unique_ptr<CAppSettings> m_settings;
  std::unique_ptr<CSearchController> m_controller;
  CFakeSearchView m_view;
};

}  // namespace

TEST_F(SearchControllerTest, TheTermLosesAsterisksBlanksAndNoBreakSpaces)
{
  // Only the first row holds the word. The second makes the empty term stand out: it finds 2 rows
  // where the others find 1.
  Make({{"Schraube M8 anziehen"}, {"Mutter", "POS", "1110", "K101", "0002"}});
  struct SCase {
    std::string typed, term;
    int hits;
  };
  // \xA0 is the no-break space of Windows-1252. Inside the term it becomes a plain blank and so
  // finds "Schraube M8"; at the ends it is dropped. " * Schraube* " mixes both signs, so stripping
  // one kind once would not be enough.
  const std::vector<SCase> cases = {
      {"Schraube", "Schraube", 1},
      {"**Schraube", "Schraube", 1},
      {"Schraube**", "Schraube", 1},
      {"*Schraube*", "Schraube", 1},
      {"  Schraube ", "Schraube", 1},
      {" * Schraube* ", "Schraube", 1},
      {"Schraube\xA0M8", "Schraube M8", 1},
      {"\xA0Schraube\xA0", "Schraube", 1},
      // Only asterisks and blanks: every row of the ticked types.
      {"* * *", "", 2},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Search(c.typed), c.hits) << c.typed;
    // What is highlighted in the hits must be the cleaned term, not the typed text, or nothing
    // would be marked for "**Schraube".
    EXPECT_EQ(m_controller->GetHitPainter().GetHighlightText(), c.term) << c.typed;
  }
}

TEST_F(SearchControllerTest, RowsOfOneDocumentPartMergeIntoOneHit)
{
  // The first three rows share one document part, but "Mutter" does not hold the term, so that hit
  // counts 2. The fourth differs in its anchor and the fifth in its type, which gives each a hit
  // of its own. The blanks around the first content test the trimming.
  Make({{" Schraube lösen ", "POS", "1110", "K101", "0001"},
        {"Mutter", "POS", "1110", "K101", "0001"},
        {"Neue Schraube", "POS", "1110", "K101", "0001"},
        {"Schraube", "POS", "1110", "K101", "0002"},
        {"Schraube", "TD", "11", "K101", "S1", "TD.XML"}});
  EXPECT_EQ(Search("schraube"), 3);
  EXPECT_EQ(Hits(), (VS{"POS 1110 K101 0001 2", "POS 1110 K101 0002 1", "TD 11 K101 S1 1"}));
  CSearchHitList& hits = m_controller->GetHits();
  ASSERT_EQ(hits.GetCount(), 4);
  EXPECT_EQ(hits.GetHitAt(0)->IsHeader(), 1);
  const CSearchHit* first = hits.GetHitAt(1);
  // Contents are kept in the order read, trimmed and turned from UTF-8 into the code page (ö
  // becomes \xF6). The hit's text is the first of them, and its row id likewise that of the first
  // row.
  EXPECT_EQ(first->GetMatchedContents(), (VS{"Schraube l\xF6sen", "Neue Schraube"}));
  EXPECT_EQ(first->GetText(), "Schraube l\xF6sen");
  EXPECT_EQ(first->GetTitle(), "Titel 0001");
  EXPECT_EQ(first->GetRowId(), "1");
  EXPECT_EQ(first->GetNoLiteralMatch(), 0);
  // File names are filled with blanks to 75 characters: 7 for "POS.XML" and 68 blanks.
  EXPECT_EQ(first->GetFileName(), "POS.XML" + std::string(68, ' '));
  EXPECT_EQ(first->GetField5(), "Qor-Pelvanor");
  EXPECT_EQ(first->GetField1(), "01");
  EXPECT_EQ(first->GetAllSeriesFlag(), 1);
  EXPECT_EQ(first->GetGroupColumnFlag(), 1);
  // With all series the label names the model; the list is refilled once per search.
  EXPECT_EQ(first->GetLabel(), "K101 - K 1000 R");
  EXPECT_EQ(m_view.refills, 1);
  EXPECT_TRUE(m_view.messages.empty());
}

TEST_F(SearchControllerTest, TypesAndFileNamesDecideWhichRowsCount)
{
  // The first four rows differ only in anchor and file name: "POS.XML" and an empty name count,
  // while "AD.XML" belongs to another type and "POS" has no extension. ZERL belongs to no box, and
  // TD stays unticked below.
  Make({{"Ventil", "POS", "1110", "K101", "0001", "POS.XML"},
        {"Ventil", "POS", "1110", "K101", "0002", ""},
        {"Ventil", "POS", "1110", "K101", "0003", "AD.XML"},
        {"Ventil", "POS", "1110", "K101", "0004", "POS"},
        {"Ventil", "DYN-I-POS", "1120", "K101", "0001", "DYN-I-POS.XML"},
        {"Ventil", "I-POS", "1120", "K101", "0002", "I-POS.XML"},
        {"Ventil", "TD", "11", "K101", "S1", "TD.XML"},
        {"Ventil", "ZERL", "1110", "K101", "0001", "ZERL.XML"},
        {"Ventil", "SW", "11", "K101", "", "SW.XML"}});
  // Three boxes stand for four types, since kIPos covers I-POS and DYN-I-POS. With two POS rows
  // and one each of the other three types that makes 5 hits.
  m_view.Tick({kPos, kIPos, kTools});
  EXPECT_EQ(Search("Ventil"), 5);
  EXPECT_EQ(Hits(), (VS{"POS 1110 K101 0001 1", "POS 1110 K101 0002 1", "DYN-I-POS 1120 K101 0001 1",
                        "I-POS 1120 K101 0002 1", "SW 11 K101  1"}));
  // A row without file name is read as the type's document.
  EXPECT_EQ(m_controller->GetHits().GetHitAt(2)->GetFileName(), "POS.XML" + std::string(68, ' '));
  // The order is the controller's own and not that of the boxes: SW comes first although its box
  // is the last.
  EXPECT_EQ(m_controller->GetHitPainter().GetTickedTypes(), (VS{"SW", "POS", "I-POS", "DYN-I-POS"}));

  VS all;
  m_view.Tick({kHints, kPos, kWorkshop, kIPos, kRepair, kTechData, kTorque, kService, kTools});
  m_controller->CollectTypeNames(all);
  EXPECT_EQ(all,
            (VS{"AD", "SERVICEDAT", "SW", "TD", "POS", "WRKST-POS", "R-W-HINWEISE", "I-POS", "DYN-I-POS", "REPSCH"}));
  // Without a ticked box the search still runs: it gives 0, not -1, and leaves the header in the
  // list.
  m_view.Tick({});
  EXPECT_EQ(Search("Ventil"), 0);
  EXPECT_EQ(m_controller->GetHits().GetCount(), 1);  // the header alone
}

TEST_F(SearchControllerTest, TheLimitCutsOnlyWhenDocumentsAreLeftOver)
{
  // The order of the rows matters in this test, as it decides which row is read just after the
  // limit is reached.
  std::vector<SControllerRow> rows = Documents(12);
  // A second row of the fifth document: merging into a hit is no new document.
  rows.insert(rows.begin() + 5, {"Schraube fünf", "POS", "1110", "K101", "0005"});
  for (const SControllerRow& r : Documents(5, "Mutter"))
    rows.push_back({r.content, "TD", "11", "K101", r.anchor, "TD.XML"});
  // Behind the fifth "Mutter" document only a row of the third: nothing is left over.
  rows.push_back({"Mutter drei", "TD", "11", "K101", "0003", "TD.XML"});
  Make(rows);
  struct SCase {
    std::string limit, term;
    int hits;
    bool message;
  };
  // Reading stops at the first character that is no digit, so " 7x" means 7. Values below 1 and an
  // empty text mean no limit. "viele" falls back to the default of 30, which the 12 documents do
  // not reach, so it looks unlimited here. "Mutter" at 5 brings no message, as no sixth document
  // follows.
  const std::vector<SCase> cases = {
      {"5", "Schraube", 5, true},       {"5", "Mutter", 5, false},    {"12", "Schraube", 12, false},
      {" 7x", "Schraube", 7, true},     {"0", "Schraube", 12, false}, {"-3", "Schraube", 12, false},
      {"viele", "Schraube", 12, false}, {"", "Schraube", 12, false},
  };
  for (const SCase& c : cases) {
    SetLimit(c.limit);
    // The view gathers messages over all searches, so each case starts with none.
    m_view.messages.clear();
    EXPECT_EQ(Search(c.term), c.hits) << c.limit << " " << c.term;
    EXPECT_EQ(m_controller->GetHits().GetCount(), c.hits + 1) << c.limit;
    if (c.message) {
      EXPECT_EQ(m_view.messages, VS{"Die Suche wurde nach " + std::to_string(c.hits) + " Treffern beendet."})
          << c.limit;
    } else {
      EXPECT_TRUE(m_view.messages.empty()) << c.limit << " " << c.term;
    }
  }
  // The limit closes the counts too: a row read after it is merged into no hit.
  SetLimit("5");
  // With a limit of 5 the list is full after "Schraube 5". The next row, "Schraube fünf", belongs
  // to that same document, but it comes too late to raise the count from 1.
  Search("Schraube");
  EXPECT_EQ(Hits()[4], "POS 1110 K101 0005 1");
  EXPECT_EQ(m_controller->GetHits().GetHitAt(5)->GetMatchedContents(), VS{"Schraube 5"});
  Search("Mutter");
  EXPECT_EQ(Hits()[2], "TD 11 K101 0003 1");
  // With 6 the second row of the fifth document is read before the sixth document fills the list,
  // so its count becomes 2.
  SetLimit("6");
  Search("Schraube");
  EXPECT_EQ(Hits()[4], "POS 1110 K101 0005 2");
  SetLimit("");
  // Without a limit "Mutter drei" is read into the third document, whose count was 1 while the
  // limit of 5 held.
  Search("Mutter");
  EXPECT_EQ(Hits()[2], "TD 11 K101 0003 2");
}

// A limit that is no number at all (a letter typed before the digits) is no wish for every hit: the
// default 30 holds, and the log says why. A number, also one below 1 or followed by letters, is read
// as it stands.
TEST_F(SearchControllerTest, ALimitThatIsNoNumberMeansTheDefaultAndIsLogged)
{
  // 40 documents tell the cases apart: the default gives 30, a limit of 35 is not yet all, and no
  // limit gives 40.
  Make(Documents(40));
  struct SCase {
    std::string limit;
    int hits;
    bool logged;
  };
  // A number may follow blanks and a sign, but it needs a digit: " 7x" is 7 and "-3" means every
  // hit, while " -x" has no digit and takes the default. An empty text is a valid wish for every
  // hit and is not logged.
  const std::vector<SCase> cases = {
      {"A7", 30, true},  {"viele", 30, true}, {" -x", 30, true}, {"35", 35, false},
      {" 7x", 7, false}, {"0", 40, false},    {"-3", 40, false}, {"", 40, false},
  };
  for (const SCase& c : cases) {
    SetLimit(c.limit);
    // A new capture for each case, so the lines counted belong to this one search.
    CLogCapture capture;
    EXPECT_EQ(Search("Schraube"), c.hits) << c.limit;
    const VS lines = capture.Lines();
    if (c.logged) {
      ASSERT_EQ(lines.size(), 1u) << c.limit;
      // The log line has to quote the limit just as it was typed, leading blank included, and name
      // the default used instead.
      EXPECT_NE(lines[0].find("\"" + c.limit + "\""), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("30"), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << c.limit << ": " << (lines.empty() ? "" : lines[0]);
    }
  }
}

TEST_F(SearchControllerTest, PastTheLimitTheReadingStopsAtTheFirstRowOfNoHitShown)
{
  // The table fails on the row "kaputt": a search that reads that far logs it.
  Make({}, [](medium::CMediumDb& db) {
    // The rows are met in this order, and each case below ends its reading at one of the rows
    // before "kaputt". A row moved behind it would make the log show a failure.
    const std::vector<SControllerRow> rows = {
        {"Ventil", "POS", "1110", "K101", "0001", "POS.XML"},
        {"Ventil", "POS", "1110", "K101", "0002", "POS.XML"},
        {"Ventil auch", "POS", "1110", "K101", "0001", "POS.XML"},  // of the first hit
        {"Ventil", "TD", "11", "K101", "S1", "TD.XML"},
        {"Ventil", "POS", "1110", "K101", "0003", "AD.XML"},  // another document's file
        {"Ventil", "POS", "1110", "K101", "kaputt", "POS.XML"},
        {"Ventil", "POS", "1110", "K101", "0004", "POS.XML"},
    };
    // Only the content of "kaputt" is replaced by the damaged value; its other columns look like
    // those of any POS row.
    for (const SControllerRow& r : rows)
      db.AddSearchRow(r.anchor == "kaputt" ? medium::DamagedValue() : r.content, r.type, r.hardware, r.variant,
                      r.anchor, r.file, "");
  });
  struct SCase {
    std::string limit;
    std::vector<int> boxes;
    VS hits;
  };
  const std::vector<SCase> cases = {
      // Rows of an unticked type past the limit: the first ends the reading, as the limit's cut.
      {"2", {kPos}, {"POS 1110 K101 0001 1", "POS 1110 K101 0002 1"}},
      // The row of a hit shown is passed over, unmerged; the next document ends the reading.
      {"2", {kPos, kTechData}, {"POS 1110 K101 0001 1", "POS 1110 K101 0002 1"}},
      // Merged before the limit; then the row of another document's file ends the reading.
      {"3", {kPos, kTechData}, {"POS 1110 K101 0001 2", "POS 1110 K101 0002 1", "TD 11 K101 S1 1"}},
  };
  for (const SCase& c : cases) {
    SetLimit(c.limit);
    // The same as Tick, which takes an initializer list and so cannot be given the vector of a
    // case.
    m_view.checks.fill(false);
    for (int box : c.boxes) m_view.checks[static_cast<size_t>(box)] = true;
    m_view.messages.clear();
    CLogCapture capture;
    EXPECT_EQ(Search("Ventil"), static_cast<int>(c.hits.size())) << c.limit;
    EXPECT_EQ(Hits(), c.hits) << c.limit;
    // The message comes even if the row that ended the reading would not have been shown itself:
    // in the first case it is the TD row, whose box is not ticked.
    EXPECT_EQ(m_view.messages, VS{"Die Suche wurde nach " + c.limit + " Treffern beendet."}) << c.limit;
    // An empty log is the proof that reading stopped in time, as the damaged row would have left a
    // line.
    EXPECT_TRUE(capture.Lines().empty()) << c.limit << ": read past the row left over";
  }
}

TEST_F(SearchControllerTest, UmlautsAndSignsInTheTermAreFoundInAnyCase)
{
  // The literals are split after each umlaut, because a hex escape goes on over every hex digit
  // that follows: "\x9Cb" would take in the b. "Maux 8" is the trap for "a_x", which would find it
  // if the underscore stood for any character.
  Make({{"\xC3\x9C"
         "berpr\xC3\xBC"
         "fen Sie den \xC3\x96lk\xC3\xBChler",
         "POS", "1110", "K101", "0001"},
        {"50% Rabatt auf 'Öl'", "POS", "1110", "K101", "0002"},
        {"Ma_x \"8\"", "POS", "1110", "K101", "0003"},
        {"Maux 8", "POS", "1110", "K101", "0004"}});
  // Program text is in the language's code page (Windows-1252 for "01").
  struct SCase {
    std::string term;
    VS anchors;
  };
  // Capitals and small umlauts have to find each other both ways. Percent sign, underscore and
  // both kinds of quotes count as plain characters, so "a_x" finds only 0003 and not 0004.
  const std::vector<SCase> cases = {
      {"\xF6lk\xFChler", {"0001"}}, {"\xD6LK\xDCHLER", {"0001"}},
      {"\xD6lk\xFChler", {"0001"}}, {"50%", {"0002"}},
      {"'\xD6L'", {"0002"}},        {"a_x", {"0003"}},
      {"\"8\"", {"0003"}},
  };
  for (const SCase& c : cases) {
    Search(c.term);
    VS anchors;
    for (int i = 1; i < m_controller->GetHits().GetCount(); ++i)
      anchors.push_back(m_controller->GetHits().GetHitAt(i)->GetField6());
    EXPECT_EQ(anchors, c.anchors) << c.term;
  }
  Search("\xD6LK\xDCHLER");
  const CSearchHit* hit = m_controller->GetHits().GetHitAt(1);
  // The database's UTF-8 comes back in Windows-1252: Ü, stored as \xC3\x9C, is the single byte
  // \xDC.
  EXPECT_EQ(hit->GetText(),
            "\xDC"
            "berpr\xFC"
            "fen Sie den \xD6lk\xFChler");
  // The flag stays 0 although the term was typed in capitals, so the literal check has to ignore
  // case for umlauts as the search does.
  EXPECT_EQ(hit->GetNoLiteralMatch(), 0);
}

// A word of each of the twelve languages in small letters and in capitals (UTF-8), so that every code
// page the program runs in meets the fold.
struct SLanguageWord {
  const char* code;
  const char* small;
  const char* capital;
};
// The words contain letters outside ASCII whose case differs, which a fold of A to Z alone would
// miss. In the Japanese word only the full-width Latin letter has two cases; the rest is the same
// in both columns.
const SLanguageWord kLanguageWords[] = {
    {"00", "drücken", "DRÜCKEN"}, {"01", "ölkühler", "ÖLKÜHLER"},     {"02", "façade", "FAÇADE"},
    {"03", "écrou", "ÉCROU"},     {"04", "città", "CITTÀ"},           {"06", "señal", "SEÑAL"},
    {"07", "über", "ÜBER"},       {"08", "ボルトあｂ", "ボルトあＢ"}, {"16", "масло", "МАСЛО"},
    {"17", "żarówka", "ŻARÓWKA"}, {"18", "τροχός", "ΤΡΟΧΌΣ"},         {"21", "bølge", "BØLGE"},
};

TEST_F(SearchControllerTest, EveryLanguageFindsItsWordsInAnyCaseByScanAndByIndex)
{
  // Each language gets two documents, such as "01a" with the small word inside a sentence and
  // "01b" with the capitals before a full stop. Typing either spelling has to find both.
  std::vector<SControllerRow> rows;
  for (const SLanguageWord& w : kLanguageWords) {
    rows.push_back({std::string("Die ") + w.small + " hier", "POS", "1110", "K101", std::string(w.code) + "a"});
    rows.push_back({std::string(w.capital) + ".", "POS", "1110", "K101", std::string(w.code) + "b"});
  }
  Make(rows);
  CContentIndex index(m_path, m_dir / "cache");
  index.Start();
  // The build must be over before the state is read. Without the check for Ready, the second pass
  // could not claim to test the index.
  index.Wait();
  ASSERT_EQ(index.GetState(), CContentIndex::EState::Ready);
  // The first pass has no index and scans the table; the second runs the same searches with it and
  // expects the same hits. The cast gives both list entries one type, without which the loop would
  // not compile.
  for (CContentIndex* used : {static_cast<CContentIndex*>(nullptr), &index}) {
    m_controller->SetContentIndex(used);
    for (const SLanguageWord& w : kLanguageWords) {
      // The current language decides in which code page a typed term is read, so it changes with
      // each word.
      SetCurrentLanguage(w.code);
      const VS both{"POS 1110 K101 " + std::string(w.code) + "a 1", "POS 1110 K101 " + std::string(w.code) + "b 1"};
      for (const char* word : {w.small, w.capital}) {
        const std::string typed = Utf8ToLanguageText(word, w.code);
        // Going there and back shows that the code page can hold the word. Otherwise a search
        // without hits could come from the test's own text.
        ASSERT_EQ(LanguageTextToUtf8(typed, w.code), word) << w.code;
        EXPECT_EQ(Search(typed), 2) << w.code << " " << word << (used ? " indexed" : "");
        EXPECT_EQ(Hits(), both) << w.code << " " << word;
        for (int i = 1; i < m_controller->GetHits().GetCount(); ++i)
          EXPECT_EQ(m_controller->GetHits().GetHitAt(i)->GetNoLiteralMatch(), 0) << w.code << " " << word;
      }
    }
    // The index's file stays attached for the next search, until the controller lets the index go.
    EXPECT_EQ(sqlite3_db_filename(CAppDatabase::Instance().GetDb().GetHandle(), "tessid_index") != nullptr,
              used != nullptr);
  }
  // The index is local to this test while the controller lives until TearDown, so the controller
  // has to let go of it here.
  m_controller->SetContentIndex(nullptr);
  // SQLite gives a null file name for a schema that is not attached, so this shows that the index
  // file was detached.
  EXPECT_EQ(sqlite3_db_filename(CAppDatabase::Instance().GetDb().GetHandle(), "tessid_index"), nullptr);
  SetCurrentLanguage("01");
}

TEST_F(SearchControllerTest, SeriesAndGroupChoicesNarrowTheSearch)
{
  // The hardware numbers test narrowing by prefix: main group 11 takes 1110 and 1120 but not 2110.
  // "KG" is the row for the whole vehicle, reached by choosing "Gesamtfahrzeug".
  Make({{"Schraube", "POS", "1110", "K101", "0001"},
        {"Schraube", "POS", "1120", "K101", "0001"},
        {"Schraube", "POS", "2110", "K101", "0001"},
        {"Schraube", "POS", "1110", "K102", "0001"},
        {"Schraube", "POS", "1110", "K201", "0001"},
        {"Schraube", "TD", "KG", "K102", "S1", "TD.XML"}});
  struct SCase {
    bool allSeries, allGroups;
    // For a series only the start of the key counts: "K101K101 2019" narrows to K101. A group is
    // read up to "[][" without its leading blanks, so "  1110[][Kurbelwelle" gives 1110.
    std::string series, group;
    VS hits;
  };
  // The combo boxes' lines: sort text, 0x01, the entry's key (a model's starts with its lead type).
  const std::vector<SCase> cases = {
      {true,
       false,
       "",
       "B\x01"
       "11[][Motor",
       {"POS 1110 K101 0001 1", "POS 1120 K101 0001 1", "POS 1110 K102 0001 1", "POS 1110 K201 0001 1"}},
      {false,
       true,
       "AK 1000 R\x01K101K101 2019",
       "",
       {"POS 1110 K101 0001 1", "POS 1120 K101 0001 1", "POS 2110 K101 0001 1"}},
      {false, false, "AK 1000 R\x01K101K101 2019", "B\x01  1110[][Kurbelwelle", {"POS 1110 K101 0001 1"}},
      {false, false, "AK 1100\x01K102", "A\x01Gesamtfahrzeug[][Gesamtfahrzeug", {"TD KG K102 S1 1"}},
      // Nothing chosen in a box: no narrowing by it.
      {false,
       true,
       "",
       "",
       {"POS 1110 K101 0001 1", "POS 1120 K101 0001 1", "POS 2110 K101 0001 1", "POS 1110 K102 0001 1",
        "POS 1110 K201 0001 1", "TD KG K102 S1 1"}},
  };
  for (const SCase& c : cases) {
    m_view.allSeries = c.allSeries;
    m_view.allGroups = c.allGroups;
    m_view.seriesText = c.series;
    m_view.groupText = c.group;
    Search("schraube");
    EXPECT_EQ(Hits(), c.hits) << c.series << " / " << c.group;
  }
  // Labels only with all series, and only for models with a name; the header row's label likewise.
  m_view.allSeries = true;
  m_view.allGroups = true;
  Search("schraube");
  CSearchHitList& hits = m_controller->GetHits();
  VS labels;
  // Starts at 0 to take in the header, whose label is "Modell". The empty label in the expected
  // list belongs to K201, which has no name.
  for (int i = 0; i < hits.GetCount(); ++i) labels.push_back(hits.GetHitAt(i)->GetLabel());
  EXPECT_EQ(labels, (VS{"Modell", "K101 - K 1000 R", "K101 - K 1000 R", "K101 - K 1000 R", "K102 - K 1100 \xDC", "",
                        "K102 - K 1100 \xDC"}));
  m_view.allSeries = false;
  m_view.seriesText = "AK 1000 R\x01K101";
  // The controller refills the same list object, so the reference taken above shows the new hits.
  // With one series chosen the header's label is a single blank and a hit's label is empty.
  Search("schraube");
  EXPECT_EQ(hits.GetHitAt(0)->GetLabel(), " ");
  EXPECT_EQ(hits.GetHitAt(1)->GetLabel(), "");
  EXPECT_EQ(hits.GetHitAt(1)->GetAllSeriesFlag(), 0);
}

TEST_F(SearchControllerTest, ADamagedTableKeepsTheHitsReadBeforeIt)
{
  Make({}, [](medium::CMediumDb& db) {
    // The third of four rows is damaged. The two before it must stay as hits, and "0003" behind it
    // is not reached.
    for (const std::string anchor : {"0001", "0002", "kaputt", "0003"})
      db.AddSearchRow(anchor == "kaputt" ? medium::DamagedValue() : "Schraube", "POS", "1110", "K101", anchor,
                      "POS.XML", "");
  });
  CLogCapture capture;
  EXPECT_EQ(Search("Schraube"), 2);
  EXPECT_EQ(Hits(), (VS{"POS 1110 K101 0001 1", "POS 1110 K101 0002 1"}));
  EXPECT_EQ(m_controller->GetHits().GetHitAt(0)->IsHeader(), 1);
  EXPECT_EQ(m_view.refills, 1);
  const VS lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("searching the full text for \"Schraube\""), std::string::npos) << lines[0];
  // This is SQLite's own text for a corrupt database; the log has to pass it on together with the
  // term.
  EXPECT_NE(lines[0].find("database disk image is malformed"), std::string::npos) << lines[0];
}

TEST_F(SearchControllerTest, AFailedSearchSaysSoAndKeepsItsHitsByScanAndByIndex)
{
  // A fill letter of its own, so that the damaging done within Make leaves this row whole and the
  // index can still read it. Only the later call that names the letter breaks it.
  const char kLateFill = 'Y';
  struct SCase {
    const char* what;
    std::string sql;  // run on the medium after the index was built
    VS hits;
    bool failed;
    bool damaged = false;
  };
  const VS all = {"POS 1110 K101 0001 1", "POS 1110 K101 0002 1", "POS 1110 K101 0003 1", "POS 1110 K101 0004 1"};
  // A failure does not throw away what was found: without the content table there are no hits,
  // with a broken third row the first two stay, and without ADR_WSATZ all four stay. The search
  // still counts as failed in all three cases.
  const std::vector<SCase> cases = {
      {"a sound medium", "", all, false},
      {"no content table", "drop table ADR_CONTENT_SEARCH", {}, true},
      // Its third row is broken once the index has read it.
      {"a content row fails", "", {all[0], all[1]}, true, true},
      {"no special-tools table", "drop table ADR_WSATZ", all, true},
  };
  for (const bool indexed : {false, true}) {
    for (const SCase& c : cases) {
      const std::string what = std::string(c.what) + (indexed ? " (index)" : " (scan)");
      // In the damaged case the third row grows to over 70000 bytes, more than SQLite's largest
      // page of 65536, so its content overflows whatever the page size is.
      std::vector<SControllerRow> rows = Documents(4);
      // Long enough to spill into pages of its own, which can then be broken.
      if (c.damaged) rows[2].content += " " + std::string(70000, kLateFill);
      Make(rows);
      std::unique_ptr<CContentIndex> index;
      if (indexed) {
        index = std::make_unique<CContentIndex>(m_path, m_dir / "cache");
        index->Start();
        index->Wait();
        ASSERT_EQ(index->GetState(), CContentIndex::EState::Ready) << what;
      }
      // Make left the database open. It is closed so that the file can be changed from outside and
      // the search later starts on a fresh connection.
      CAppDatabase::Instance().Close();
      if (!c.sql.empty()) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
      }
      if (c.damaged) {
        // A count of 0 would mean that nothing was broken, and the case would then test a sound
        // medium.
        ASSERT_GT(medium::DamageStoredValues(m_path, kLateFill), 0) << what;
      }
      std::string error;
      ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(m_path, error)) << error;
      // In the scan pass the pointer is empty, so this passes null and the search goes without an
      // index.
      m_controller->SetContentIndex(index.get());
      m_view.messages.clear();
      CLogCapture capture;
      EXPECT_EQ(Search("Schraube"), static_cast<int>(c.hits.size())) << what;
      EXPECT_EQ(Hits(), c.hits) << what;
      EXPECT_EQ(m_controller->HasLastSearchFailed(), c.failed) << what;
      EXPECT_EQ(m_view.messages, c.failed ? VS{"Die Suche ist fehlgeschlagen."} : VS{}) << what;
      EXPECT_EQ(capture.Lines().size(), c.failed ? 1u : 0u) << what;
      // The order matters: the controller drops the index before it is destroyed, and index and
      // database are closed before their files go. The files must go because the next case builds
      // its own medium under the same path.
      m_controller->SetContentIndex(nullptr);
      index.reset();
      CAppDatabase::Instance().Close();
      std::filesystem::remove_all(m_dir / "cache");
      std::filesystem::remove(m_path);
    }
  }
}

TEST_F(SearchControllerTest, TheHistoryKeepsEachTypedTextOnce)
{
  Make({{"Schraube"}});
  for (const char* text : {"Schraube", "", "**Schraube", "Schraube", "schraube", "  "}) Search(text);
  // Texts are compared exactly as typed and kept in the order of their first use: "**Schraube" and
  // "schraube" are entries of their own although they find the same row, and blanks count as a
  // text. Only the empty text and the repeated "Schraube" are left out.
  EXPECT_EQ(m_controller->GetHistory(), (VS{"Schraube", "**Schraube", "schraube", "  "}));
  m_controller->FillHistoryCombo();  // without a text box nothing happens

  // Without a database nothing is searched, remembered or changed.
  CAppDatabase::Instance().Close();
  // -1 sets a search that could not run apart from one without hits.
  EXPECT_EQ(Search("Mutter"), -1);
  EXPECT_EQ(m_controller->GetHistory().size(), 4u);
  // The header and one hit remain from the last search that ran, the two blanks, which matched
  // every row.
  EXPECT_EQ(m_controller->GetHits().GetCount(), 2);
  std::set<std::string> types;
  EXPECT_FALSE(m_controller->CollectTypeSet(types));
  EXPECT_TRUE(types.empty());
}

TEST_F(SearchControllerTest, TheDialogStartsFromTheMainWindowsChoices)
{
  Make({{"Schraube"}});
  CModelList models;
  for (const auto& [lead, key, name] : {std::array<const char*, 3>{"ALLE", "MODELLE", "Alle Modelle"},
                                        std::array<const char*, 3>{"K101", "K101", "K 1000 R"},
                                        std::array<const char*, 3>{"K102", "K102", "K 1100 S"}}) {
    auto m = std::make_unique<CModelInfo>();
    m->SetLeittyp(lead);
    m->SetTypSchl(key);
    m->SetModellBez(name);
    // The pointer is given up only after the insertion has succeeded. If the assertion fails, the
    // unique_ptr still frees the model.
    ASSERT_TRUE(models.InsertAt(models.GetCount(), m.get(), true));
    m.release();  // the list owns it now
  }
  m_controller->SetModels(models, models.GetModelAt(0));
  // Three models went in, but the all-models entry is left out: the controller keeps only those
  // that can be searched as a series.
  ASSERT_EQ(m_controller->GetModels().GetCount(), 2);
  EXPECT_EQ(m_controller->GetModels().GetModelAt(0)->GetTypSchl(), "K101");
  EXPECT_NE(m_controller->GetModels().GetModelAt(0), models.GetModelAt(1));  // copies

  m_controller->SetTypeChecks({1, 0, 1, 0, 1, 0, 1, 0, 1});
  // Both are set against the expected result, so that InitDialogControls has to change them for
  // the checks to hold.
  m_view.allGroups = false;
  m_view.allSeries = false;
  m_controller->InitDialogControls();
  EXPECT_EQ(m_view.checks, (std::array<bool, 9>{true, false, true, false, true, false, true, false, true}));
  EXPECT_TRUE(m_view.allGroups);
  EXPECT_TRUE(m_view.allSeries);  // the all-models entry chooses every series
  EXPECT_EQ(m_view.refills, 1);
  ASSERT_EQ(m_controller->GetHits().GetCount(), 1);
  const CSearchHit* header = m_controller->GetHits().GetHitAt(0);
  EXPECT_EQ(header->IsHeader(), 1);
  EXPECT_EQ(header->GetField2(), "Dokumentart");
  EXPECT_EQ(header->GetField4(), "Hauptgruppe");
  EXPECT_EQ(header->GetText(), "Fundstelle");
  EXPECT_EQ(header->GetLabel(), "Modell");
  EXPECT_EQ(header->GetAllSeriesFlag(), 1);

  // A single model chooses one series; the hits of an earlier search are gone.
  Search("Schraube");
  // Now K102 is the main window's choice. InitDialogControls has to reduce the list to the header
  // again, although the search just before had left a hit in it.
  m_controller->SetModels(models, models.GetModelAt(2));
  m_controller->InitDialogControls();
  EXPECT_FALSE(m_view.allSeries);
  EXPECT_EQ(m_controller->GetHits().GetCount(), 1);
  EXPECT_EQ(m_controller->GetHits().GetHitAt(0)->GetLabel(), " ");
}

TEST_F(SearchControllerTest, MainGroupsComeFromTheNavigationTree)
{
  Make({}, [](medium::CMediumDb& db) {
    db.AddTreeNode("KG", "Qor", "ALLE", "0", "Gesamtfahrzeug");
    db.AddTreeNode("11", "KG", "GRP", "100", "Motor");
    db.AddTreeNode("1110", "11", "GRP", "101", "Kurbelwelle");
    db.AddTreeNode("21", "KG", "GRP", "200", "Kupplung");
    for (const char* id : {"KG", "11", "1110", "21"})
      db.AddNavDat(db.AddAddress({"POS", id, "K101", "01", "0001"}), "POS.XML");
  });
  CNavTreeModel tree;
  std::vector<std::string> parameters = {"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
  ASSERT_TRUE(tree.LoadFrom(parameters));
  // The second pass shows that filling replaces the groups; appending would give eight entries.
  for (int pass = 0; pass < 2; ++pass) {
    m_controller->FillGroupList(tree);
    CSearchGroupList& groups = m_controller->GetGroups();
    VS items;
    // The tree is walked children first and each group put at the front: 1110, then 11, then 21,
    // then KG, which reads backwards as the list expected below.
    for (int i = 0; i < groups.GetCount(); ++i)
      items.push_back(groups.GetGroupAt(i)->GetKeyText() + "=" + groups.GetGroupAt(i)->GetValueText());
    // Each at the front after its descendants, the root last.
    EXPECT_EQ(items, (VS{"KG=Gesamtfahrzeug", "21=Kupplung", "11=Motor", "1110=Kurbelwelle"}));
  }
  EXPECT_EQ(m_controller->GetGroupLabel("11"), "11 - Motor");
  // The whole key has to match: "1" is the start of "11" and "1110" but names no group, so the
  // label is empty.
  EXPECT_EQ(m_controller->GetGroupLabel("1"), "");
}

TEST_F(SearchControllerTest, TheDemoMediumHoldsWhatTheDialogShows)
{
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase("01"), error)) << error;
  SetLimit("30");
  EXPECT_EQ(Search("Schraube"), 30);
  EXPECT_EQ(m_view.messages, VS{"Die Suche wurde nach 30 Treffern beendet."});
  SetLimit("");
  // Without a limit there must be more than 30 hits, which also bears out the message that the
  // search before was cut.
  const int all = Search("Schraube");
  EXPECT_GT(all, 30);
  int merged = 0;
  for (int i = 1; i < m_controller->GetHits().GetCount(); ++i)
    if (m_controller->GetHits().GetHitAt(i)->GetHitCount() != "1") ++merged;
  EXPECT_GE(merged, 1);
  // Tools: only documents that open, each of its own series.
  m_view.Tick({kTools});
  EXPECT_GE(Search("Abzieher"), 2);
  // Searching backwards from position 0 can match only at the start, so 0 means that the hit
  // begins with "SW ".
  for (const std::string& hit : Hits()) EXPECT_EQ(hit.rfind("SW ", 0), 0u) << hit;
}

// The hits of a search on the demo medium are the designed statement's rows merged by document part:
// the same rows in the same order with the same keys, counts, titles, labels and addresses, sorted
// as the list of hits made each with texts of its own sorts.
TEST_F(SearchControllerTest, TheDemoMediumsHitsAreTheDesignedRowsMergedAndSortedAlike)
{
  const std::string path = medium::SharedDemoDatabase("01");
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(path, error)) << error;
  SetLimit("");
  // The tools box stays unticked, and SW is missing from the types below, because the reference is
  // built from ADR_CONTENT_SEARCH alone.
  m_view.Tick({kHints, kPos, kWorkshop, kIPos, kRepair, kTechData, kTorque, kService});
  const int found = Search("Schraube");
  ASSERT_GT(found, 30);

  struct SExpected {
    std::unique_ptr<CSearchHit> hit;
    int count = 1;
  };
  std::vector<SExpected> expected;
  // Maps a key to its position in expected. A position stays right when the vector grows, and the
  // vector itself keeps the order in which the documents were first met.
  std::map<std::string, size_t> byKey;
  std::map<std::string, std::string> models;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "select typschl, modell_bezeichnung from MODELL where app_id = 1 and language = '01'", -1,
                         &st, nullptr),
      SQLITE_OK);
  while (sqlite3_step(st) == SQLITE_ROW)
    models[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
        Utf8ToLanguageText(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "01");
  sqlite3_finalize(st);
  // SQLite's LIKE ignores case for ASCII letters only, which is enough for "Schraube". The
  // statement asks for no order, so the controller's hits have to follow the order in which the
  // table gives its rows.
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "select content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, rowid, "
                               "doctitle from ADR_CONTENT_SEARCH where content like '%Schraube%'",
                               -1, &st, nullptr),
            SQLITE_OK);
  const std::set<std::string> types = {"AD",           "SERVICEDAT", "TD",        "POS",   "WRKST-POS",
                                       "R-W-HINWEISE", "I-POS",      "DYN-I-POS", "REPSCH"};
  // Null columns become empty strings. The text is copied at once, since SQLite's pointer holds
  // only until the next step or until the statement is finalized.
  const auto column = [&st](int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return std::string(text ? text : "");
  };
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string type = column(1);
    std::string file = column(5).empty() ? type + ".XML" : column(5);
    // The dot needs a test of its own: for "POS" without one, rfind finds nothing, substr returns
    // the whole name, and that would equal the type.
    if (!types.count(type) || file.substr(0, file.rfind('.')) != type || file.find('.') == std::string::npos) continue;
    // Fills to 75 characters. The minimum keeps the unsigned subtraction from wrapping round for a
    // longer name, which then stays as it is.
    file.append(75 - std::min<size_t>(75, file.size()), ' ');
    const std::string variant = column(3);
    const auto model = models.find(variant);
    // As in the list, the label is "K101 - " and the model's name, and it is empty for an unknown
    // model or one without a name.
    const std::string label = model != models.end() && !model->second.empty() ? variant + " - " + model->second : "";
    const CTextRecord address(CAppDatabase::GetBrandFolder(), type, column(2), variant, "01", column(4));
    const std::string key =
        TrimmedRight(type) + "[][" + label + "[][" + address.GetField4() + "[][" + file + "[][" + address.GetKey();
    // A further row of a known document part raises only the count; row id, title and the rest
    // stay those of its first row.
    if (auto known = byKey.find(key); known != byKey.end()) {
      ++expected[known->second].count;
      continue;
    }
    // The size before push_back is the position the new entry will take, so every path from here
    // on has to append it.
    byKey.emplace(key, expected.size());
    auto hit = std::make_unique<CSearchHit>(CAppDatabase::GetBrandFolder(), type, column(2), variant, "01", column(4),
                                            file, "", label, "", "", column(6), 1, 1);
    hit->SetTitle(TrimmedBoth(Utf8ToLanguageText(column(7), "01")));
    // The key was put together by hand for the merging above. This makes sure it is the one
    // CSearchHit builds, or rows could be merged by another rule.
    EXPECT_EQ(hit->GetKey(), key);
    expected.push_back({std::move(hit), 1});
  }
  sqlite3_finalize(st);
  sqlite3_close(db);

  CSearchHitList& hits = m_controller->GetHits();
  ASSERT_EQ(hits.GetCount(), static_cast<int>(expected.size()) + 1);
  ASSERT_EQ(found, static_cast<int>(expected.size()));
  CSearchHitList reference;
  for (size_t i = 0; i < expected.size(); ++i) {
    const CSearchHit& hit = *hits.GetHitAt(static_cast<int>(i) + 1);
    const CSearchHit& want = *expected[i].hit;
    EXPECT_EQ(hit.GetKey(), want.GetKey()) << i;
    EXPECT_EQ(hit.GetLineText(), want.GetLineText()) << i;
    EXPECT_EQ(hit.GetHitCount(), std::to_string(expected[i].count)) << want.GetKey();
    EXPECT_EQ(hit.GetTitle(), want.GetTitle()) << want.GetKey();
    EXPECT_EQ(hit.GetLabel(), want.GetLabel()) << want.GetKey();
    EXPECT_EQ(hit.GetFileName(), want.GetFileName()) << want.GetKey();
    EXPECT_EQ(hit.GetRowId(), want.GetRowId()) << want.GetKey();
    EXPECT_EQ(
        hit.GetField1() + hit.GetField2() + hit.GetField3() + hit.GetField4() + hit.GetField5() + hit.GetField6(),
        want.GetField1() + want.GetField2() + want.GetField3() + want.GetField4() + want.GetField5() + want.GetField6())
        << want.GetKey();
    // Every merged row leaves its content, so there are as many contents as rows counted.
    EXPECT_EQ(static_cast<int>(hit.GetMatchedContents().size()), expected[i].count) << want.GetKey();
    // The reference list takes ownership of what is inserted, so it gets a copy and expected keeps
    // its own hit.
    auto own = std::make_unique<CSearchHit>(want);
    ASSERT_TRUE(reference.InsertAt(reference.GetCount(), own.release(), true));
  }
  // The header aside, the result list's lines in the order the sorted list box shows them.
  std::vector<std::string> shown = BuildLineTexts(&hits, true);
  ASSERT_FALSE(shown.empty());
  // The header's line begins with 'A', which puts it first in the sorted list. It is checked and
  // then taken off, since the reference list has no header.
  EXPECT_EQ(shown.front()[0], 'A');
  shown.erase(shown.begin());
  EXPECT_EQ(shown, BuildLineTexts(&reference, true));
}
