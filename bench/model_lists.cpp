// Whole loads of the documentation model's lists on a medium: the model list, the navigation tree
// of one language, and the document-file and position-text lists (also grouped, as the chooser shows
// them) of the model with most documents;
// each beside the bare sqlite3 API running the same statements on a connection of its own (same
// pragmas), every column read as text; for the two document lists the bare side also takes the rows
// the list takes and keeps the same items (BM_Bare*; the statement alone, BM_BareStatement*).
// TESSID_BENCH_MEDIUM names the medium's working folder (its Datas/Tessid/Tessid01.db3 is used) or a
// language database file.
#include "model/DocFileList.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/GroupedPosTextList.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"
#include "model/PosTextList.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"
#include "framework/TrimText.h"
#include "medium/DesignedSql.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct SMedium {
  bool open = false;
  std::string error;
  std::string model;
  std::string file;
};

const SMedium& Medium()
{
  static const SMedium medium = [] {
    SMedium m;
    const char* path = std::getenv("TESSID_BENCH_MEDIUM");
    if (!path || !*path) {
      m.error = "TESSID_BENCH_MEDIUM is not set: no medium to measure";
      return m;
    }
    std::string file = path;
    if (std::filesystem::is_directory(file)) file += "/Datas/Tessid/Tessid01.db3";
    m.file = file;
    SetCurrentLanguage("01");
    if (!CAppDatabase::Instance().OpenDatabase(file, m.error)) return m;
    try {
      CSqlQuery q = CAppDatabase::Instance().GetDb().ExecQuery(
          "select A.adr_variante, count(*) from ADR as A inner join MODELL as M on M.app_id = A.app_id and "
          "M.typschl = A.adr_variante and M.language = A.adr_language where A.app_id = 1 and "
          "A.adr_language = ? group by 1 order by 2 desc, 1 limit 1;",
          {GetCurrentLanguage()});
      if (!q.Eof()) m.model = q.GetStringField(0, "");
    } catch (const CppSQLite3Exception& e) {
      m.error = e.ErrorMessage();
      return m;
    }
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

std::vector<std::string> TreeParameters()
{
  return {"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", "3"};
}

void BM_ModelList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CModelList list;
  std::vector<std::string> none;
  for (auto _ : state) benchmark::DoNotOptimize(list.LoadFrom(none));
  state.counters["models"] = list.GetCount();
}
BENCHMARK(BM_ModelList)->Unit(benchmark::kMillisecond);

void BM_NavigationTree(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  for (auto _ : state) {
    std::vector<std::string> p = TreeParameters();
    benchmark::DoNotOptimize(tree.LoadFrom(p));
  }
}
BENCHMARK(BM_NavigationTree)->Unit(benchmark::kMillisecond);

void BM_DocumentFileList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  std::vector<std::string> tp = TreeParameters();
  tree.LoadFrom(tp);
  CDocFileList list;
  list.SetNodeTexts(&tree);
  for (auto _ : state) {
    std::vector<std::string> p{CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01"};
    benchmark::DoNotOptimize(list.LoadFrom(p));
  }
  state.counters["items"] = list.GetCount();
  state.SetLabel(Medium().model);
}
BENCHMARK(BM_DocumentFileList)->Unit(benchmark::kMillisecond);

void BM_PositionTextList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  std::vector<std::string> tp = TreeParameters();
  tree.LoadFrom(tp);
  CPosTextList list;
  list.SetNodeTexts(&tree);
  for (auto _ : state) {
    // The whole model: every position of the type below the top node.
    std::vector<std::string> p{CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01", ""};
    benchmark::DoNotOptimize(list.LoadFrom(p));
  }
  state.counters["items"] = list.GetCount();
  state.SetLabel(Medium().model);
}
BENCHMARK(BM_PositionTextList)->Unit(benchmark::kMillisecond);

// The chooser's form of it: the same rows grouped under the shown tree's nodes.
void BM_GroupedPositionTextList(benchmark::State& state)
{
  if (!Ready(state)) return;
  CNavTreeModel tree;
  std::vector<std::string> tp = TreeParameters();
  tree.LoadFrom(tp);
  CGroupedPosTextList list;
  list.SetShownNodes(&tree);
  for (auto _ : state) {
    std::vector<std::string> p{CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01", ""};
    benchmark::DoNotOptimize(list.LoadFrom(p));
  }
  state.counters["items"] = list.GetCount();
  state.SetLabel(Medium().model);
}
BENCHMARK(BM_GroupedPositionTextList)->Unit(benchmark::kMillisecond);

// A read-only connection with the program's pragmas, its page cache set by the cache_size pragma's
// value (pages, or KiB when negative).
sqlite3* OpenBare(const std::string& cacheSize)
{
  sqlite3* d = nullptr;
  if (sqlite3_open_v2(Medium().file.c_str(), &d, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    std::abort();
  sqlite3_busy_timeout(d, 60000);
  const std::string cache = "pragma cache_size = " + cacheSize + ";";
  for (const char* pragma :
       {"pragma page_size = 32768;", cache.c_str(), "pragma synchronous = off;", "pragma temp_store = memory;"})
    sqlite3_exec(d, pragma, nullptr, nullptr, nullptr);
  return d;
}

// The bare API: one connection with the program's pragmas (storage/AppDatabase.cpp).
sqlite3* BareDb()
{
  static sqlite3* db = OpenBare("80");
  return db;
}

// Runs the statement with the texts bound in order; every row's columns copied as text. Calls
// each(row) per row; returns the row count, -1 on a failure.
template <typename F>
int BareRows(sqlite3* db, const char* sql, const std::vector<std::string>& values, F&& each)
{
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return -1;
  for (size_t i = 0; i < values.size(); ++i)
    sqlite3_bind_text(st, static_cast<int>(i + 1), values[i].c_str(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  int rows = 0, rc = 0;
  std::vector<std::string> row;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const int n = sqlite3_column_count(st);
    row.resize(n);
    for (int c = 0; c < n; ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      row[c] = t ? reinterpret_cast<const char*>(t) : "";
    }
    each(row);
    ++rows;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? rows : -1;
}
template <typename F>
int BareRows(const char* sql, const std::vector<std::string>& values, F&& each)
{
  return BareRows(BareDb(), sql, values, std::forward<F>(each));
}
int BareRows(const char* sql, const std::vector<std::string>& values)
{
  return BareRows(sql, values, [](const std::vector<std::string>&) {});
}

// The statements of the readers above, as they run them.
const char* const kAllModelsSql = medium::kModelListSql;
const char* const kNodeSql =
    "select TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, H.description from TREE as "
    "TREE left join TEXT_HW as H on TREE.id = H.hw and TREE.app_id = H.app_id and H.language = ? where "
    "TREE.app_id = 1 and TREE.axe = ? and TREE.id = ? order by 1, 2, TREE.rowid, H.rowid;";
const char* const kDocumentsSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
    "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
    "(A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?) order by A.rowid, N.rowid;";
const char* const kPositionsSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_anchor, P.description, P.basis_gueltig, P.plus_pos, "
    "P.rowid, A.rowid, N.rowid, N.file_name FROM (TEXT_POS as P inner join ADR as A on P.app_id = A.app_id and "
    "P.adr_id = A.adr_id) left join NAV_DAT as N on N.adr_id = A.adr_id and N.app_id = A.app_id where (A.app_id "
    "= 1) and (A.adr_language = ?) and (A.adr_variante = ?) order by P.rowid, A.rowid, N.rowid;";

// The same statement through the wrapper (CSqlDb, CSqlQuery), every column copied as text: the
// wrapper's own share beside the bare API.
void Wrapped(benchmark::State& state, const char* sql, const std::vector<std::string>& values)
{
  if (!Ready(state)) return;
  std::vector<CSqlParam> params(values.begin(), values.end());
  int rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::vector<std::string> row;
    for (CSqlQuery q = CAppDatabase::Instance().GetDb().ExecQuery(sql, params); !q.Eof(); q.NextRow()) {
      row.resize(q.NumFields());
      for (int c = 0; c < q.NumFields(); ++c) row[c] = q.GetStringField(c, "");
      ++rows;
    }
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = rows;
}

void Bare(benchmark::State& state, const char* sql, const std::vector<std::string>& values)
{
  if (!Ready(state)) return;
  int rows = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rows = BareRows(sql, values));
  if (rows < 0) state.SkipWithError(sqlite3_errmsg(BareDb()));
  state.counters["rows"] = rows;
}

void BM_BareModelList(benchmark::State& state) { Bare(state, kAllModelsSql, {"01"}); }
BENCHMARK(BM_BareModelList)->Unit(benchmark::kMillisecond);
void BM_WrappedModelList(benchmark::State& state) { Wrapped(state, kAllModelsSql, {"01"}); }
BENCHMARK(BM_WrappedModelList)->Unit(benchmark::kMillisecond);

// The node statement, then the node of every parent that no earlier row brought (the ancestors the
// tree fetches).
void BM_BareNavigationTree(benchmark::State& state)
{
  if (!Ready(state)) return;
  const std::string nodesSql = CNavTreeModel::NodesSql(CAppDatabase::Instance().GetDb());
  int rows = 0, fetched = 0;
  for (auto _ : state) {
    std::unordered_set<std::string> ids;
    std::vector<std::string> missing;
    rows = BareRows(nodesSql.c_str(), {"01", "HW"}, [&](const std::vector<std::string>& row) {
      ids.insert(row[1]);
      if (row[0] != "Qor" && !ids.count(row[0])) missing.push_back(row[0]);
    });
    fetched = 0;
    std::unordered_set<std::string> asked;
    for (const std::string& parent : missing)
      if (!ids.count(parent) && asked.insert(parent).second) fetched += BareRows(kNodeSql, {"01", "HW", parent});
    benchmark::DoNotOptimize(rows);
  }
  if (rows < 0) state.SkipWithError(sqlite3_errmsg(BareDb()));
  state.counters["rows"] = rows;
  state.counters["fetched"] = fetched;
}
BENCHMARK(BM_BareNavigationTree)->Unit(benchmark::kMillisecond);

// The statements alone, every column read as text: the share of the bare figures below that is
// reading the rows.
void BM_BareStatementDocumentFileList(benchmark::State& state)
{
  if (Ready(state)) Bare(state, kDocumentsSql, {Medium().model, "01"});
}
BENCHMARK(BM_BareStatementDocumentFileList)->Unit(benchmark::kMillisecond);
void BM_WrappedDocumentFileList(benchmark::State& state)
{
  if (Ready(state)) Wrapped(state, kDocumentsSql, {Medium().model, "01"});
}
BENCHMARK(BM_WrappedDocumentFileList)->Unit(benchmark::kMillisecond);

void BM_BareStatementPositionTextList(benchmark::State& state)
{
  if (Ready(state)) Bare(state, kPositionsSql, {"01", Medium().model});
}
BENCHMARK(BM_BareStatementPositionTextList)->Unit(benchmark::kMillisecond);
void BM_WrappedPositionTextList(benchmark::State& state)
{
  if (Ready(state)) Wrapped(state, kPositionsSql, {"01", Medium().model});
}
BENCHMARK(BM_WrappedPositionTextList)->Unit(benchmark::kMillisecond);

// The lists' own work by the bare API and the standard library: the same rows read, the same rows
// taken (the type asked for, one entry per key, the headings) and the same items made and kept, with
// their node texts from a hash map (the tree's texts, looked up before the runs).
struct SBareItem {
  std::string type, hardware, anchor, text, file, basis, plus;
  bool heading = false;
  bool removed = false;
};

// Every hardware and main group of the model's rows with its text in the tree, as the lists ask.
const std::unordered_map<std::string, std::string>& BareNodeTexts()
{
  static const std::unordered_map<std::string, std::string> texts = [] {
    CNavTreeModel tree;
    std::vector<std::string> tp = TreeParameters();
    tree.LoadFrom(tp);
    std::unordered_map<std::string, std::string> t;
    BareRows(kDocumentsSql, {Medium().model, "01"}, [&](const std::vector<std::string>& row) {
      const std::string hardware(TrimmedRightView(row[2]));
      t.emplace(hardware, tree.GetNodeText(hardware));
      t.emplace(hardware.substr(0, 2), tree.GetNodeText(hardware.substr(0, 2)));
    });
    return t;
  }();
  return texts;
}

std::string BareNodeText(const std::string& hardware)
{
  const auto& texts = BareNodeTexts();
  const auto found = texts.find(hardware);
  return found == texts.end() ? std::string() : found->second;
}

// Steps through the statement with the texts bound in order, calling each(statement) per row; returns
// the row count, -1 on a failure. The lists' bare forms read the columns they need from the statement.
template <typename F>
int BareStep(const char* sql, const std::vector<std::string>& values, F&& each)
{
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(BareDb(), sql, -1, &st, nullptr) != SQLITE_OK) return -1;
  for (size_t i = 0; i < values.size(); ++i)
    sqlite3_bind_text(st, static_cast<int>(i + 1), values[i].c_str(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  int rows = 0, rc = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    each(st);
    ++rows;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? rows : -1;
}

// A column's text as SQLite holds it, valid until the next step; NULL reads as "".
std::string_view Column(sqlite3_stmt* st, int column)
{
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? std::string_view(reinterpret_cast<const char*>(text),
                                 static_cast<size_t>(sqlite3_column_bytes(st, column)))
              : std::string_view();
}

// The document-file list of a model's positions: its POS rows, one entry per key (the first row's),
// a heading for each main group that has documents only in its sub groups; the last row first.
int BareDocumentFileItems(std::vector<SBareItem>& items, int& rows)
{
  items.clear();
  const std::string brand = CAppDatabase::GetBrandFolder();
  const std::string& model = Medium().model;
  std::unordered_set<std::string> keys;
  std::unordered_set<std::string> listed;
  std::unordered_map<std::string, size_t> headings;
  std::string key;
  rows = BareStep(kDocumentsSql, {model, "01"}, [&](sqlite3_stmt* st) {
    const std::string_view type = Column(st, 1);
    if (type != "POS") return;
    const std::string_view hardware = TrimmedRightView(Column(st, 2));
    key.clear();
    for (std::string_view part : {std::string_view(brand), TrimmedRightView(type), hardware,
                                  TrimmedRightView(Column(st, 3)), TrimmedRightView(Column(st, 4))}) {
      key += part;
      key += '\x01';
    }
    if (!keys.insert(key).second) return;
    items.push_back(SBareItem{std::string(TrimmedRightView(type)), std::string(hardware),
                              std::string(TrimmedRightView(Column(st, 5))), BareNodeText(std::string(hardware)),
                              std::string(TrimmedRightView(Column(st, 6))), "", "", false});
    const std::string group(hardware.substr(0, 2));
    if (hardware.size() > 2) {
      if (listed.insert(group).second) {
        headings.emplace(group, items.size());
        items.push_back(SBareItem{"", group, "", BareNodeText(group), "", "", "", true});
      }
    } else {
      listed.insert(std::string(hardware));
      if (const auto heading = headings.find(group); heading != headings.end()) {
        // The main group has a document of its own now.
        items[heading->second].removed = true;
        headings.erase(heading);
      }
    }
  });
  std::erase_if(items, [](const SBareItem& item) { return item.removed; });
  std::reverse(items.begin(), items.end());
  return static_cast<int>(items.size());
}

// The position-text list of a model: per text its first file, POS rows with a file, one entry per key,
// the plus texts given to the last position of their document, a heading for each hardware.
int BarePositionTextItems(std::vector<SBareItem>& items, int& rows, iconv_t toCodePage)
{
  items.clear();
  const std::string brand = CAppDatabase::GetBrandFolder();
  const std::string& model = Medium().model;
  std::unordered_set<std::string> keys;
  std::unordered_set<std::string> headed;
  std::unordered_map<std::string, std::string> plusTexts;
  std::vector<std::pair<std::string, size_t>> positions;
  std::string key;
  bool first = true;
  sqlite3_int64 lastText = 0, lastDocument = 0;
  auto inCodePage = [&](std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = out.data();
    size_t outLeft = out.size();
    iconv(toCodePage, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(toCodePage, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
      if (outLeft == 0) break;
      // A character the code page lacks: a "?" for it, on to the next one.
      *to++ = '?';
      --outLeft;
      do {
        ++in;
        --inLeft;
      } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    out.resize(out.size() - outLeft);
    return out;
  };
  rows = BareStep(kPositionsSql, {"01", model}, [&](sqlite3_stmt* st) {
    // Further files of the same text and document add nothing.
    const sqlite3_int64 text = sqlite3_column_int64(st, 7), document = sqlite3_column_int64(st, 8);
    if (!first && text == lastText && document == lastDocument) return;
    first = false;
    lastText = text;
    lastDocument = document;
    const std::string_view type = Column(st, 1);
    if (type != "POS") return;
    // A position whose document has no file is left out.
    if (sqlite3_column_type(st, 9) == SQLITE_NULL) return;
    std::string description = inCodePage(Column(st, 4));
    if (Column(st, 6) == "1") {
      plusTexts[std::string(Column(st, 0))] = std::move(description);
      return;
    }
    const std::string_view rowHardware = Column(st, 2);
    const std::string hardware(TrimmedRightView(rowHardware));
    const std::string_view anchor = TrimmedRightView(Column(st, 3));
    key.clear();
    for (std::string_view part :
         {std::string_view(brand), TrimmedRightView(type), std::string_view(hardware), std::string_view(model),
          std::string_view("01"), std::string_view(description), anchor})
      key += part;
    if (keys.insert(key).second) {
      items.push_back(SBareItem{std::string(TrimmedRightView(type)), hardware, std::string(anchor),
                                std::move(description), std::string(Column(st, 10)), std::string(Column(st, 5)), "",
                                false});
      positions.emplace_back(std::string(Column(st, 0)), items.size() - 1);
    }
    if (!headed.insert(std::string(rowHardware)).second) return;
    std::string nodeText = BareNodeText(hardware);
    if (keys.insert(hardware + nodeText).second)
      items.push_back(SBareItem{"", hardware, "", std::move(nodeText), "", "", "", true});
  });
  // The plus text goes to the last position of its document.
  for (auto it = positions.rbegin(); it != positions.rend() && !plusTexts.empty(); ++it) {
    auto found = plusTexts.find(it->first);
    if (found == plusTexts.end()) continue;
    items[it->second].plus = std::move(found->second);
    plusTexts.erase(found);
  }
  std::reverse(items.begin(), items.end());
  return static_cast<int>(items.size());
}

// The bare items are the list's, in its order, or the pair is none: a failure names both counts.
template <typename Same>
void CheckSameItems(benchmark::State& state, const CKeyedList& list, const std::vector<SBareItem>& items, Same&& same)
{
  bool ok = list.GetCount() == static_cast<int>(items.size());
  for (int i = 0; ok && i < list.GetCount(); ++i) ok = same(i, items[static_cast<size_t>(i)]);
  if (ok) return;
  const std::string error = "the bare side made other items than the list (" + std::to_string(items.size()) +
                            " items, the list " + std::to_string(list.GetCount()) + ")";
  state.SkipWithError(error.c_str());
}

// After a bare read of a document list (rows < 0: it failed): the program's list of the medium, loaded with
// the navigation tree's node texts, must hold the same items.
template <typename List, typename Same>
void CheckBareList(benchmark::State& state, int rows, std::vector<std::string> parameters,
                   const std::vector<SBareItem>& items, Same same)
{
  if (rows < 0) {
    state.SkipWithError(sqlite3_errmsg(BareDb()));
    return;
  }
  CNavTreeModel tree;
  std::vector<std::string> tp = TreeParameters();
  tree.LoadFrom(tp);
  List list;
  list.SetNodeTexts(&tree);
  list.LoadFrom(parameters);
  CheckSameItems(state, list, items, [&](int i, const SBareItem& item) { return same(list, i, item); });
  state.counters["rows"] = rows;
  state.counters["items"] = static_cast<double>(items.size());
  state.SetLabel(Medium().model);
}

void BM_BareDocumentFileList(benchmark::State& state)
{
  if (!Ready(state)) return;
  BareNodeTexts();
  std::vector<SBareItem> items;
  int rows = 0;
  for (auto _ : state) benchmark::DoNotOptimize(BareDocumentFileItems(items, rows));
  CheckBareList<CDocFileList>(state, rows, {CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01"}, items,
                              [](const CDocFileList& list, int i, const SBareItem& item) {
                                const CDocRecord* record = list.GetRecordAt(i);
                                return record && record->GetField4() == item.hardware &&
                                       (record->GetHeadingFlag() != 0) == item.heading &&
                                       record->GetFileName() == item.file && record->GetHardwareText() == item.text;
                              });
}
BENCHMARK(BM_BareDocumentFileList)->Unit(benchmark::kMillisecond);

void BM_BarePositionTextList(benchmark::State& state)
{
  if (!Ready(state)) return;
  BareNodeTexts();
  const int codePage = GetLanguageCodePage("01");
  const std::string name = codePage == 0       ? "WINDOWS-1252"
                           : codePage == 65001 ? "UTF-8"
                                               : "CP" + std::to_string(codePage);
  const iconv_t toCodePage = iconv_open(name.c_str(), "UTF-8");
  if (toCodePage == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError(("iconv has no " + name).c_str());
    return;
  }
  std::vector<SBareItem> items;
  int rows = 0;
  for (auto _ : state) benchmark::DoNotOptimize(BarePositionTextItems(items, rows, toCodePage));
  iconv_close(toCodePage);
  CheckBareList<CPosTextList>(state, rows, {CAppDatabase::GetBrandFolder(), "POS", "", Medium().model, "01", ""}, items,
                              [](const CPosTextList& list, int i, const SBareItem& item) {
                                const CDocReference* reference = list.GetReferenceAt(i);
                                return reference && reference->GetField4() == item.hardware &&
                                       (reference->GetHeadingFlag() != 0) == item.heading &&
                                       reference->GetDescription() == item.text &&
                                       reference->GetFileName() == item.file &&
                                       reference->GetAdditionalText() == item.plus;
                              });
}
BENCHMARK(BM_BarePositionTextList)->Unit(benchmark::kMillisecond);

void BM_WrappedNavigationTreeRows(benchmark::State& state)
{
  if (Ready(state)) Wrapped(state, CNavTreeModel::NodesSql(CAppDatabase::Instance().GetDb()), {"01", "HW"});
}
BENCHMARK(BM_WrappedNavigationTreeRows)->Unit(benchmark::kMillisecond);
void BM_BareNavigationTreeRows(benchmark::State& state)
{
  if (Ready(state)) Bare(state, CNavTreeModel::NodesSql(CAppDatabase::Instance().GetDb()), {"01", "HW"});
}
BENCHMARK(BM_BareNavigationTreeRows)->Unit(benchmark::kMillisecond);

// The statements of the tree, document and position readers in turn on a connection whose page
// cache holds the argument's pages of 32 KB (the default cache, -2000, is 2000 KB): what a larger
// cache saves when one reader's pages are read again by the next.
void BM_BareReadersByCache(benchmark::State& state)
{
  if (!Ready(state)) return;
  sqlite3* db = OpenBare(std::to_string(state.range(0)));
  const std::string nodesSql = CNavTreeModel::NodesSql(CAppDatabase::Instance().GetDb());
  auto none = [](const std::vector<std::string>&) {};
  int rows = 0;
  for (auto _ : state) {
    rows = BareRows(db, nodesSql.c_str(), {"01", "HW"}, none);
    rows += BareRows(db, kDocumentsSql, {Medium().model, "01"}, none);
    rows += BareRows(db, kPositionsSql, {"01", Medium().model}, none);
    benchmark::DoNotOptimize(rows);
  }
  if (rows < 0) state.SkipWithError(sqlite3_errmsg(db));
  state.counters["rows"] = rows;
  sqlite3_close(db);
}
BENCHMARK(BM_BareReadersByCache)->Arg(62)->Arg(80)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
