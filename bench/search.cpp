// The full-text search from the start of CSearchController::Search to the filled hit list (a stand-in
// dialog, all nine types ticked) on a medium (TESSID_BENCH_MEDIUM, language 01), beside the bare
// sqlite3 C API running the designed statement (LIKE in the typed form, the upper and the lower
// form for a term with an umlaut). A common and a rare word, each without and with one model series
// and one main group, and a middling one without them (its 30th hit thousands of rows in); the
// table scan and the trigram index (built once into bench-cache beside the medium, or into
// TESSID_BENCH_CACHE); warm, and cold after dropping the page cache (needs root, else the cold runs are skipped).
// "limit30" is the program's default hit limit; the others have no limit and read every hit.
// Beside them: the special-tools part of a search on its own (SpecialTools) and the designed
// special-tools statement (BareSpecialTools), for the common word without and with the filter; and the
// rare word through the trigram index by the bare C API (BareIndexed); and a start that finds the index
// file of an earlier run, up to the index usable (IndexTakenAgain). With a display (run it under
// xvfb-run -a): the real search dialog, its nine types ticked, all series and groups, the word typed
// into its text field and its search button pressed, up to its result list filled and painted
// (Dialog, through the index as the program searches; DialogMemory: the memory after the search less
// before it, the list's own lines included).
#include "WxBenchRun.h"
#include "controls/KeyedListBox.h"
#include "controls/SearchTextCombo.h"
#include "display/DocOpener.h"
#include "medium/LargeVocabulary.h"
#include "search/ContentIndex.h"
#include "search/FoldedTerm.h"
#include "search/SearchController.h"
#include "search/SearchDlg.h"
#include "search/SearchServices.h"
#include "search/SearchHitList.h"
#include "search/SearchView.h"
#include "search/TrigramMatch.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/UnicodeCase.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/app.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct SMedium {
  bool open = false;
  std::string error, file;
  std::unique_ptr<CAppSettings> settings;
  std::unique_ptr<CContentIndex> index;
};

SMedium& Medium()
{
  static SMedium medium = [] {
    SMedium m;
    const char* path = std::getenv("TESSID_BENCH_MEDIUM");
    if (!path || !*path) {
      m.error = "TESSID_BENCH_MEDIUM is not set: no medium to measure";
      return m;
    }
    m.file = path;
    if (std::filesystem::is_directory(m.file)) m.file += "/Datas/Tessid/Tessid01.db3";
    // Settings of a folder of the benchmark's own (the user's file stays untouched), made before the
    // database opens: they apply their language.
    const auto config = std::filesystem::temp_directory_path() / ("tessid-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    m.settings = std::make_unique<CAppSettings>();
    SetCurrentLanguage("01");
    if (!CAppDatabase::Instance().OpenDatabase(m.file, m.error)) return m;
    // The index beside the medium, or where TESSID_BENCH_CACHE says (a medium that is read-only).
    const char* cacheFolder = std::getenv("TESSID_BENCH_CACHE");
    const std::string cache = cacheFolder && *cacheFolder
                                  ? std::string(cacheFolder)
                                  : std::filesystem::path(path).parent_path().string() + "/bench-cache";
    m.index = std::make_unique<CContentIndex>(m.file, cache);
    const auto start = std::chrono::steady_clock::now();
    m.index->Start();
    m.index->Wait();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string ready = m.index->GetReadyPath();
    std::fprintf(stderr, "content index %s: %.1f s, %.0f MB\n", ready.c_str(), s,
                 ready.empty() ? 0.0 : std::filesystem::file_size(ready) / 1e6);
    m.open = true;
    return m;
  }();
  return medium;
}

bool Ready(benchmark::State& state)
{
  const SMedium& m = Medium();
  if (!m.open) state.SkipWithError(m.error.c_str());
  return m.open;
}

bool DropPageCache()
{
  ::sync();
  std::ofstream drop("/proc/sys/vm/drop_caches");
  drop << "3\n";
  drop.flush();
  return static_cast<bool>(drop);
}

// The bare API steps statements on the program's connection past the wrapper, which starts the bound of
// steps anew for each of its own steps only: without the bound while a bare benchmark runs, so that a
// later repetition is not stopped part way.
class CNoStepBudget {
public:
  CNoStepBudget() : m_saved(CAppDatabase::Instance().GetDb().GetStepBudget())
  {
    CAppDatabase::Instance().GetDb().SetStepBudget(0);
  }
  ~CNoStepBudget() { CAppDatabase::Instance().GetDb().SetStepBudget(m_saved); }
  CNoStepBudget(const CNoStepBudget&) = delete;
  CNoStepBudget& operator=(const CNoStepBudget&) = delete;

private:
  long long m_saved;
};

// Steps a bare statement to its end (or limit rows), reading every column; false when it failed.
bool StepAll(sqlite3_stmt* st, long limit, long& rows)
{
  rows = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(st); ++i) benchmark::DoNotOptimize(sqlite3_column_text(st, i));
    if (++rows == limit) return true;
  }
  return rc == SQLITE_DONE;
}

// Both with an umlaut, so the designed statement has its two forms: "kühler" inside many compounds
// (72,664 rows of the large medium), and a three-part compound of the vocabulary's tail (4 rows).
std::string Term(bool common) { return common ? "kühler" : medium::CLargeVocabulary("01").Word(149978); }

struct SCase {
  bool common, filtered, cold;
  int limit;            // 0: every hit
  bool middle = false;  // instead of the common or the rare word
};

// The middling word: a compound of rank 500 with an umlaut, in 2,886 rows of the large medium, the
// 30th of them thousands of rows in.
std::string Term(const SCase& c) { return c.middle ? medium::CLargeVocabulary("01").Word(500) : Term(c.common); }

// The search dialog as far as the controller asks it: its choices, and a list that refills nothing.
class CBenchView : public ISearchView {
public:
  bool IsTypeChecked(int) override { return true; }
  void SetTypeChecked(int, bool) override {}
  bool IsAllGroupsChosen() override { return !filtered; }
  void ChooseAllGroups(bool) override {}
  bool IsAllSeriesChosen() override { return !filtered; }
  void ChooseAllSeries(bool) override {}
  std::string GetGroupChoiceText() override
  {
    return "11\x01"
           "11[][Motor";
  }
  std::string GetSeriesChoiceText() override
  {
    return "L 1005 R\x01"
           "L001";
  }
  CKeyedComboBox* GetGroupCombo() override { return nullptr; }
  CKeyedComboBox* GetSeriesCombo() override { return nullptr; }
  CKeyedComboBox* GetTextCombo() override { return nullptr; }
  CKeyedListBox* GetResultList() override { return nullptr; }
  void RefillResultList() override {}
  void ShowMessage(const std::string&) override {}
  bool filtered = false;
};

// cacheKb: a larger page cache for this connection than the program's 80 pages, put back afterwards.
void RunSearch(benchmark::State& state, SCase c, bool indexed, int cacheKb = 0)
{
  if (!Ready(state)) return;
  CAppSettings& settings = *Medium().settings;
  settings.GetGeneralLayout().SetSearchLimit(c.limit ? std::to_string(c.limit) : "0");
  CSearchController controller(&settings);
  CBenchView view;
  view.filtered = c.filtered;
  controller.SetView(&view);
  if (indexed) controller.SetContentIndex(Medium().index.get());
  if (cacheKb) CAppDatabase::Instance().GetDb().ExecDml("pragma cache_size = -" + std::to_string(cacheKb));
  const std::string text = Utf8ToLanguageText(Term(c), "01");
  int hits = 0;
  // The program's controller lives for the run: the first search through the index attaches it.
  if (indexed && !c.cold) controller.Search(text, hits);
  for (auto _ : state) {
    if (c.cold) {
      state.PauseTiming();
      if (!DropPageCache()) {
        state.SkipWithError("cannot drop the page cache (not root)");
        break;
      }
      state.ResumeTiming();
    }
    controller.Search(text, hits);
  }
  if (cacheKb) CAppDatabase::Instance().GetDb().ExecDml("pragma cache_size = 80");
  controller.SetView(nullptr);
  state.counters["hits"] = hits;
}

// The process's resident memory in bytes (VmRSS), 0 when it cannot be read.
double ResidentBytes()
{
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) * 1024;
  return 0;
}

// The memory the hits of one search hold: the heap in use (malloc's own count) and the resident
// memory, each after the search less before it, per hit row; the controller is made afresh each time.
void RunSearchMemory(benchmark::State& state, SCase c, bool indexed)
{
  if (!Ready(state)) return;
  CAppSettings& settings = *Medium().settings;
  settings.GetGeneralLayout().SetSearchLimit(c.limit ? std::to_string(c.limit) : "0");
  const std::string text = Utf8ToLanguageText(Term(c), "01");
  double heap = 0, resident = 0;
  int hits = 0;
  for (auto _ : state) {
    CSearchController controller(&settings);
    CBenchView view;
    view.filtered = c.filtered;
    controller.SetView(&view);
    if (indexed) controller.SetContentIndex(Medium().index.get());
    ::malloc_trim(0);
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    const double residentBefore = ResidentBytes();
    controller.Search(text, hits);
    heap = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) - static_cast<double>(heapBefore);
    resident = ResidentBytes() - residentBefore;
    controller.SetView(nullptr);
  }
  state.counters["hits"] = hits;
  state.counters["heapMB"] = heap / 1e6;
  state.counters["residentMB"] = resident / 1e6;
  state.counters["heapPerHit"] = hits ? heap / hits : 0;
}

// A fold function returning the folded text, compared by LIKE: the other way to one form.
void FoldText(sqlite3_context* context, int, sqlite3_value** values)
{
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
  const std::string folded = FoldUtf8Case(std::string_view(text ? text : "", sqlite3_value_bytes(values[0])));
  sqlite3_result_text64(context, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The designed statement through the bare C API: every row stepped, the columns read as text.
// foldLike: one LIKE on the folded content instead of the designed pair of forms.
void RunBare(benchmark::State& state, SCase c, bool foldLike = false)
{
  if (!Ready(state)) return;
  const CNoStepBudget unbounded;
  sqlite3* db = CAppDatabase::Instance().GetDb().GetHandle();
  sqlite3_create_function(db, "bench_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &FoldText, nullptr,
                          nullptr);
  const std::string term = Term(c);
  std::string sql =
      "SELECT content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, rowid, doctitle FROM "
      "ADR_CONTENT_SEARCH WHERE ";
  if (c.filtered) sql += "ADR_CONTENT_SEARCH MATCH ?1 AND ";
  std::string codePage = Utf8ToLanguageText(term, "01");
  bool umlaut = false;
  for (unsigned char b : codePage)
    for (unsigned char u : {0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xC4, 0xCB, 0xCF, 0xD6, 0xDC}) umlaut = umlaut || b == u;
  std::string form1 = term, form2;
  if (foldLike) {
    form1 = FoldUtf8Case(term);
    umlaut = false;
    sql += "bench_fold(content) LIKE ?2 ESCAPE '\\'";
  } else if (umlaut) {
    std::string up = codePage, low = codePage;
    form1 = LanguageTextToUtf8(ToUpperInCodePage(up, 0), "01");
    form2 = LanguageTextToUtf8(ToLowerInCodePage(low, 0), "01");
    sql += "(content LIKE ?2 OR content LIKE ?3)";
  } else {
    sql += "content LIKE ?2";
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  const std::string match = "adr_variante:L001 adr_hardware:11*", p1 = "%" + form1 + "%", p2 = "%" + form2 + "%";
  long rows = 0;
  for (auto _ : state) {
    if (c.cold) {
      state.PauseTiming();
      if (!DropPageCache()) {
        state.SkipWithError("cannot drop the page cache (not root)");
        break;
      }
      state.ResumeTiming();
    }
    sqlite3_reset(st);
    if (c.filtered) sqlite3_bind_text(st, 1, match.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, p1.c_str(), -1, SQLITE_STATIC);
    if (umlaut) sqlite3_bind_text(st, 3, p2.c_str(), -1, SQLITE_STATIC);
    if (!StepAll(st, c.limit, rows)) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
  }
  sqlite3_finalize(st);
  state.counters["rows"] = static_cast<double>(rows);
}

// The special-tools part of a search on its own: CSearchHitList::RunSpecialToolsQuery with the
// controller's criteria (the dialog pads them), every hit, a fresh list each time.
void RunSpecialTools(benchmark::State& state, SCase c)
{
  if (!Ready(state)) return;
  const std::string text = Utf8ToLanguageText(Term(c), "01");
  const std::string group = c.filtered ? "11" + std::string(30, ' ') : std::string();
  const std::string series = c.filtered ? "L001" + std::string(28, ' ') : std::string();
  int hits = 0;
  for (auto _ : state) {
    CSearchHitList list;
    hits = 0;
    if (!list.RunSpecialToolsQuery(text, group, series, c.filtered ? 0 : 1, 1, INT_MAX, hits)) {
      state.SkipWithError("the special-tools query failed");
      break;
    }
  }
  state.counters["hits"] = hits;
}

// The designed special-tools statement through the bare C API: the union of the direct and the
// two-step links, the description compared by upper() LIKE upper(), every row stepped and read.
void RunBareSpecialTools(benchmark::State& state, SCase c)
{
  if (!Ready(state)) return;
  const CNoStepBudget unbounded;
  sqlite3* db = CAppDatabase::Instance().GetDb().GetHandle();
  const auto select = [&](const char* to, const std::string& joins) {
    std::string sql = std::string("SELECT DISTINCT ") + to + ".adr_infotype, " + to + ".adr_hardware, " + to +
                      ".adr_variante, " + to +
                      ".adr_anchor, W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel FROM "
                      "ADR_WSATZ W JOIN ADR ADR1 ON ADR1.adr_id = W.adr_id " +
                      joins +
                      " WHERE ADR1.adr_language = ?1 AND ADR1.adr_infotype IN ('WSATZ','SPEZW') AND W.app_id = 1 "
                      "AND (W.wsatz_nr LIKE ?2 OR upper(W.wsatz_description) LIKE upper(?2) OR (W.wsatz_bestellnr "
                      "LIKE ?2 AND W.wsatz_bestellnr NOT IN ('!','>','!>','>!')) OR W.wsatz_tafel LIKE ?2)";
    if (c.filtered) sql += std::string(" AND ") + to + ".adr_hardware = ?3 AND " + to + ".adr_variante = ?4";
    return sql;
  };
  const auto link = [](const char* from, const char* l, const char* to) {
    return std::string("JOIN ADR_LINK ") + l + " ON (" + from + ".adr_language, " + from + ".adr_infotype, " + from +
           ".adr_hardware, " + from + ".adr_variante, " + from + ".adr_anchor) = (" + l + ".lnk_language, " + l +
           ".lnk_infotype, " + l + ".lnk_hardware, " + l + ".lnk_variante, " + l + ".lnk_anchor) JOIN ADR " + to +
           " ON " + l + ".adr_id = " + to + ".adr_id ";
  };
  const std::string sql = select("ADR2", link("ADR1", "L", "ADR2")) + " UNION " +
                          select("ADR3", link("ADR1", "L1", "ADR2") + link("ADR2", "L2", "ADR3")) +
                          " ORDER BY 3, 2, 5, 6, 7, 8";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  const std::string pattern = "%" + Term(c) + "%";
  long rows = 0;
  for (auto _ : state) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, "01", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, pattern.c_str(), -1, SQLITE_STATIC);
    if (c.filtered) {
      sqlite3_bind_text(st, 3, "11", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 4, "L001", -1, SQLITE_STATIC);
    }
    if (!StepAll(st, 0, rows)) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
  }
  sqlite3_finalize(st);
  state.counters["rows"] = static_cast<double>(rows);
}

// The trigram index through the bare C API: the index file attached, its candidates joined to the
// content table by row id and taken by the designed pair of LIKE forms, every row read.
void RunBareIndexed(benchmark::State& state, SCase c)
{
  if (!Ready(state)) return;
  const CNoStepBudget unbounded;
  const std::string path = Medium().index->GetReadyPath();
  if (path.empty()) {
    state.SkipWithError("no content index");
    return;
  }
  sqlite3* db = CAppDatabase::Instance().GetDb().GetHandle();
  const std::string term = Term(c);
  std::string codePage = Utf8ToLanguageText(term, "01"), up = codePage, low = codePage;
  const std::string p1 = "%" + LanguageTextToUtf8(ToUpperInCodePage(up, 0), "01") + "%";
  const std::string p2 = "%" + LanguageTextToUtf8(ToLowerInCodePage(low, 0), "01") + "%";
  const std::string match = TrigramMatch(CFoldedTerm(term).GetFolded());
  sqlite3_stmt* attach = nullptr;
  sqlite3_prepare_v2(db, "attach database ? as bench_index", -1, &attach, nullptr);
  sqlite3_bind_text(attach, 1, path.c_str(), -1, SQLITE_STATIC);
  const int attached = sqlite3_step(attach);
  sqlite3_finalize(attach);
  if (attached != SQLITE_DONE) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "select s.content, s.adr_infotype, s.adr_hardware, s.adr_variante, s.adr_anchor, "
                         "s.filename, s.rowid, s.doctitle from bench_index.content_trigram cross join "
                         "ADR_CONTENT_SEARCH as s on s.rowid = content_trigram.rowid where content_trigram match ?1 "
                         "and (s.content LIKE ?2 OR s.content LIKE ?3)",
                         -1, &st, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_exec(db, "detach database bench_index", nullptr, nullptr, nullptr);
    return;
  }
  long rows = 0;
  for (auto _ : state) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, match.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, p1.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, p2.c_str(), -1, SQLITE_STATIC);
    if (!StepAll(st, 0, rows)) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "detach database bench_index", nullptr, nullptr, nullptr);
  state.counters["rows"] = static_cast<double>(rows);
}

// A start that finds the index file of an earlier run: from Start to the index usable by a search (its
// checks against the medium's table included), in the background as the program runs it.
void BM_IndexTakenAgain(benchmark::State& state)
{
  if (!Ready(state)) return;
  const SMedium& m = Medium();
  const std::string ready = m.index->GetReadyPath();
  if (ready.empty()) {
    state.SkipWithError("no content index");
    return;
  }
  const std::string cache = std::filesystem::path(ready).parent_path().string();
  for (auto _ : state) {
    CContentIndex index(m.file, cache);
    index.Start();
    index.Wait();
    if (index.GetState() != CContentIndex::EState::Ready) {
      state.SkipWithError("the index file was not taken again");
      return;
    }
  }
}

// The program above the dialog: nothing is opened from the benchmark's hits.
class CBenchServices : public ISearchServices {
public:
  std::unique_ptr<CDocOpener> MakeDocOpener(int) override { return nullptr; }
  void OpenSpecialTools(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, wxWindow*) override
  {}
  wxWindow* GetMainWindow() override { return nullptr; }
};

bool g_toolkit = false;

// The search dialog shown, all nine types ticked, all series and groups chosen, no hit limit.
struct SDialog {
  SDialog() : controller(Medium().settings.get())
  {
    Medium().settings->GetGeneralLayout().SetSearchLimit("0");
    controller.SetContentIndex(Medium().index.get());
    dialog = new CSearchDlg(controller, services, nullptr);
    for (int i = 0; i < ISearchView::kTypeCount; ++i) dialog->SetTypeChecked(i, true);
    dialog->ChooseAllGroups(true);
    dialog->ChooseAllSeries(true);
    dialog->Show();
    dialog->Update();
    wxTheApp->Yield(true);
  }
  ~SDialog()
  {
    dialog->Destroy();
    wxTheApp->Yield(true);
    controller.SetContentIndex(nullptr);
  }
  SDialog(const SDialog&) = delete;
  SDialog& operator=(const SDialog&) = delete;

  // Types the word, presses search and waits for the list painted: answers the result list's lines.
  int Search(const std::string& text)
  {
    dialog->GetSearchTextCombo()->SetSearchText(text);
    dialog->UpdateSearchButton();
    dialog->OnSearch();
    CKeyedListBox* list = dialog->GetResultList();
    list->Update();  // the repaint, with the visible rows measured and drawn
    wxTheApp->Yield(true);
    return list->GetCount();
  }
  // The list emptied as the next search empties it first, painted.
  void Empty()
  {
    dialog->GetResultList()->ResetContent();
    controller.GetHits().DeleteAll();
    dialog->GetResultList()->Update();
    wxTheApp->Yield(true);
  }

  CBenchServices services;
  CSearchController controller;
  CSearchDlg* dialog = nullptr;
};

// The medium, and the display the dialog is shown on.
bool DialogReady(benchmark::State& state)
{
  if (!Ready(state)) return false;
  if (!g_toolkit) {
    state.SkipWithError("no display (run it under xvfb-run -a)");
    return false;
  }
  return true;
}

void RunDialog(benchmark::State& state, bool common)
{
  if (!DialogReady(state)) return;
  SDialog d;
  const std::string text = Utf8ToLanguageText(Term(common), "01");
  int lines = 0;
  for (auto _ : state) lines = d.Search(text);
  state.counters["lines"] = lines;
}

void RunDialogMemory(benchmark::State& state, bool common)
{
  if (!DialogReady(state)) return;
  SDialog d;
  const std::string text = Utf8ToLanguageText(Term(common), "01");
  double heap = 0, resident = 0;
  int lines = 0;
  for (auto _ : state) {
    d.Empty();
    ::malloc_trim(0);
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    const double residentBefore = ResidentBytes();
    lines = d.Search(text);
    heap = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) - static_cast<double>(heapBefore);
    resident = ResidentBytes() - residentBefore;
  }
  const int hits = lines > 0 ? lines - 1 : 0;
  state.counters["hits"] = hits;
  state.counters["heapMB"] = heap / 1e6;
  state.counters["residentMB"] = resident / 1e6;
  state.counters["heapPerHit"] = hits ? heap / hits : 0;
}

std::string Name(const char* how, SCase c)
{
  return std::string(how) +
         (c.middle   ? "/middle"
          : c.common ? "/common"
                     : "/rare") +
         (c.filtered ? "/series+group" : "/all") + (c.limit ? "/limit30" : "") + (c.cold ? "/cold" : "/warm");
}

const bool kRegistered = [] {
  for (bool cold : {false, true})
    for (bool common : {true, false})
      for (bool filtered : {false, true})
        for (int limit : {0, 30}) {
          if (!common && limit) continue;  // a rare word never reaches the limit
          const SCase c{common, filtered, cold, limit};
          const int iterations = cold ? 2 : 5;
          benchmark::RegisterBenchmark(Name("Bare", c).c_str(), [c](benchmark::State& s) { RunBare(s, c); })
              ->Unit(benchmark::kMillisecond)
              ->Iterations(iterations);
          if (!cold)
            benchmark::RegisterBenchmark(Name("BareFoldLike", c).c_str(),
                                         [c](benchmark::State& s) { RunBare(s, c, true); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
          benchmark::RegisterBenchmark(Name("Search", c).c_str(), [c](benchmark::State& s) { RunSearch(s, c, false); })
              ->Unit(benchmark::kMillisecond)
              ->Iterations(iterations);
          benchmark::RegisterBenchmark(Name("SearchIndexed", c).c_str(),
                                       [c](benchmark::State& s) { RunSearch(s, c, true); })
              ->Unit(benchmark::kMillisecond)
              ->Iterations(iterations);
          if (cold) continue;
          if (!common && !filtered)
            benchmark::RegisterBenchmark(Name("BareIndexed", c).c_str(),
                                         [c](benchmark::State& s) { RunBareIndexed(s, c); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
          if (common && !limit) {
            benchmark::RegisterBenchmark(Name("BareSpecialTools", c).c_str(),
                                         [c](benchmark::State& s) { RunBareSpecialTools(s, c); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
            benchmark::RegisterBenchmark(Name("SpecialTools", c).c_str(),
                                         [c](benchmark::State& s) { RunSpecialTools(s, c); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
          }
          if (common && !filtered && !limit)
            for (bool indexed : {false, true})
              benchmark::RegisterBenchmark(Name(indexed ? "SearchIndexedMemory" : "SearchMemory", c).c_str(),
                                           [c, indexed](benchmark::State& s) { RunSearchMemory(s, c, indexed); })
                  ->Unit(benchmark::kMillisecond)
                  ->Iterations(1);
          for (bool indexed : {false, true})
            benchmark::RegisterBenchmark(Name(indexed ? "SearchIndexedCache64M" : "SearchCache64M", c).c_str(),
                                         [c, indexed](benchmark::State& s) { RunSearch(s, c, indexed, 65536); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
        }
  for (int limit : {0, 30}) {
    const SCase c{false, false, false, limit, true};
    benchmark::RegisterBenchmark(Name("Bare", c).c_str(), [c](benchmark::State& s) { RunBare(s, c); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    for (bool indexed : {false, true})
      benchmark::RegisterBenchmark(Name(indexed ? "SearchIndexed" : "Search", c).c_str(),
                                   [c, indexed](benchmark::State& s) { RunSearch(s, c, indexed); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
  }
  benchmark::RegisterBenchmark("IndexTakenAgain", BM_IndexTakenAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
  for (bool common : {true, false}) {
    const SCase c{common, false, false, 0};
    benchmark::RegisterBenchmark(Name("Dialog", c).c_str(), [common](benchmark::State& s) { RunDialog(s, common); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    if (common)
      benchmark::RegisterBenchmark(Name("DialogMemory", c).c_str(),
                                   [common](benchmark::State& s) { RunDialogMemory(s, common); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  // Without a display only the dialog's benchmarks are skipped.
  g_toolkit = wxbench::StartToolkit(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_toolkit) wxbench::End();
  return 0;
}
