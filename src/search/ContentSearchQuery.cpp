#include "search/ContentSearchQuery.h"

#include "search/ContentIndex.h"
#include "search/FoldedTerm.h"
#include "search/TrigramMatch.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"

#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/TrimText.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

const char* const kColumns = "content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, rowid, doctitle";

// tessid_holds(text, term): 1 when the text holds the term, without regard to case. One function in
// one form replaces the pair of LIKE patterns, which missed mixed case. The folded term is kept with
// the statement, so each row costs one fold of its text.
void Holds(sqlite3_context* context, int, sqlite3_value** values)
{
  auto* term = static_cast<const CFoldedTerm*>(sqlite3_get_auxdata(context, 1));
  if (!term) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    sqlite3_set_auxdata(context, 1, new CFoldedTerm(t ? std::string(t, sqlite3_value_bytes(values[1])) : ""),
                        [](void* p) { delete static_cast<CFoldedTerm*>(p); });
    term = static_cast<const CFoldedTerm*>(sqlite3_get_auxdata(context, 1));
    if (!term) {
      sqlite3_result_error_nomem(context);
      return;
    }
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
  sqlite3_result_int(context, term->FoundIn(text ? text : "", text ? sqlite3_value_bytes(values[0]) : 0));
}

void RegisterHolds(sqlite3* db)
{
  // Registering it again would expire every statement the connection keeps prepared, so that each
  // search would prepare its statements anew: only a connection without it gets it.
  sqlite3_stmt* probe = nullptr;
  const bool known = sqlite3_prepare_v2(db, "select tessid_holds('', '')", -1, &probe, nullptr) == SQLITE_OK;
  sqlite3_finalize(probe);
  if (known) return;
  const int rc = sqlite3_create_function(db, "tessid_holds", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &Holds,
                                         nullptr, nullptr);
  // Busy: the function is there already and statements of the caller are running.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) throw CppSQLite3Exception(rc, sqlite3_errmsg(db));
}

const char* const kIndexName = "tessid_index";

// The file attached under the index's name, as SQLite names it ("" none).
std::string AttachedIndexFile(CSqlDb& db)
{
  const char* file = sqlite3_db_filename(db.GetHandle(), kIndexName);
  return file ? file : "";
}

// The path with every link resolved, as SQLite names an attached file ("" when it cannot be resolved).
std::string ResolvedPath(const std::string& path)
{
  char* real = ::realpath(path.c_str(), nullptr);
  const std::string resolved = real ? real : "";
  std::free(real);
  return resolved;
}

// The index file stays attached under the name tessid_index from one search to the next: attaching
// opens the file and changes the connection's schema, which makes its kept statements prepare again,
// and costs a search of a few rows more than the rows themselves. Another file attached before (of an
// older state of the medium) is detached first.
void AttachIndex(CSqlDb& db, const std::string& path)
{
  const std::string attached = AttachedIndexFile(db);
  if (!attached.empty() && attached == ResolvedPath(path)) return;
  if (std::string why; !CContentIndex::IsRegularFile(path, why))
    throw CppSQLite3Exception(SQLITE_CANTOPEN, "cannot open the content index " + path + ": " + why);
  if (!attached.empty()) db.ExecDml(std::string("detach database ") + kIndexName);
  db.ExecQuery(std::string("attach database ? as ") + kIndexName, {path}).Finalize();
}

// The FTS5 expression "every trigram of the folded term": the rows that may hold it, since the index
// holds the texts folded as the comparison folds them (CFoldedTerm). "" when the index cannot answer
// for the term: shorter than three letters, or bytes that are no whole UTF-8 characters.
std::string TrigramQuery(const std::string& term)
{
  const std::string folded = CFoldedTerm(term).GetFolded();
  if (!CFoldedTerm::IsValidUtf8(folded)) return std::string();
  return TrigramMatch(folded);
}

// The words of a value as the table's simple tokenizer cuts them: runs of ASCII letters and digits
// and of bytes from 0x80. Nothing else reaches the expression, so no operator or quote can.
std::vector<std::string> IndexTokens(const std::string& value)
{
  std::vector<std::string> tokens;
  std::string token;
  for (char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
      token += c;
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// FTS3 takes a column filter only before a single term and a prefix "*" only inside the quotes of a
// phrase ("11*"), not after them: each word of a criterion is its own filtered term, the group's last
// one a prefix. False when a criterion holds no word: the index can then match no row.
bool AppendIndexTerms(std::string& expression, const char* column, const std::string& value, bool prefix)
{
  const std::vector<std::string> tokens = IndexTokens(value);
  if (tokens.empty()) return false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!expression.empty()) expression += ' ';
    expression += std::string(column) + ":" + tokens[i];
    if (prefix && i + 1 == tokens.size()) expression += '*';
  }
  return true;
}

// The columns of the full-text table's own store of its rows (its content table), in cid order.
const char* const kStoreColumns[] = {"docid",          "c0content",    "c1adr_infotype", "c2adr_hardware",
                                     "c3adr_variante", "c4adr_anchor", "c5filename",     "c6doctitle"};

// Whether the content table is an FTS3 table of the medium's columns, whose store holds each value as
// it was written (FTS4 may keep them compressed or elsewhere). Its own full scan reads that store in
// row-id order; read directly, its texts reach the comparison without the copy of every one that
// the full-text table makes when it hands a value over.
bool HasPlainStore(CSqlDb& db)
{
  CSqlQuery table =
      db.ExecQuery("select sql from sqlite_master where type = 'table' and name = 'ADR_CONTENT_SEARCH' collate nocase");
  if (table.Eof()) return false;
  const std::string sql = UpperAscii(table.GetStringField(0));
  table.Finalize();
  const size_t usingAt = sql.find(" USING ");
  if (usingAt == std::string::npos) return false;
  const size_t module = sql.find_first_not_of(' ', usingAt + 7);
  if (module == std::string::npos || sql.compare(module, 4, "FTS3") != 0) return false;
  const size_t open = sql.find_first_not_of(' ', module + 4);
  if (open == std::string::npos || sql[open] != '(') return false;
  CSqlQuery store =
      db.ExecQuery("select type from sqlite_master where name = 'ADR_CONTENT_SEARCH_content' collate nocase");
  if (store.Eof() || std::string(store.GetStringField(0)) != "table") return false;
  store.Finalize();
  CSqlQuery columns = db.ExecQuery("select name, hidden from pragma_table_xinfo('ADR_CONTENT_SEARCH_content')");
  size_t n = 0;
  for (; !columns.Eof(); columns.NextRow(), ++n) {
    if (n >= std::size(kStoreColumns) || std::string(columns.GetStringField(0)) != kStoreColumns[n] ||
        std::string(columns.GetStringField(1)) != "0")
      return false;
  }
  return n == std::size(kStoreColumns);
}

void ReadRow(const CSqlQuery& q, SContentSearchRow& row)
{
  int bytes = 0;
  const unsigned char* content = q.GetBlobField(0, bytes);
  row.content.assign(content ? reinterpret_cast<const char*>(content) : "", content ? bytes : 0);
  row.infoType = q.GetStringField(1);
  row.mainGroup = q.GetStringField(2);
  row.variant = q.GetStringField(3);
  row.anchor = q.GetStringField(4);
  row.fileName = q.GetStringField(5);
  row.docTitle = q.GetStringField(7);
}

}  // namespace

void CContentSearchQuery::RegisterFunctions(CSqlDb& db) { RegisterHolds(db.GetHandle()); }

void CContentSearchQuery::ReleaseIndex(CSqlDb& db)
{
  if (!db.IsOpen() || AttachedIndexFile(db).empty()) return;
  try {
    db.ExecDml(std::string("detach database ") + kIndexName);
  } catch (const CppSQLite3Exception& e) {
    LogError("Cannot detach the content index: " + e.ErrorMessage());
  }
}

std::vector<std::string> CContentSearchQuery::ReadContents(CSqlDb& db, const std::vector<long long>& rowIds)
{
  std::vector<std::string> contents;
  contents.reserve(rowIds.size());
  for (long long id : rowIds) {
    CSqlQuery q = db.ExecQuery("select content from ADR_CONTENT_SEARCH where rowid = ?", {id});
    int bytes = 0;
    const unsigned char* content = q.Eof() ? nullptr : q.GetBlobField(0, bytes);
    contents.emplace_back(content ? reinterpret_cast<const char*>(content) : "", content ? bytes : 0);
    q.Finalize();
  }
  return contents;
}

CContentSearchQuery::CContentSearchQuery(CSqlDb& db, CContentIndex* index) : m_db(db), m_index(index) {}

CContentSearchQuery::~CContentSearchQuery() = default;

void CContentSearchQuery::Run(const std::string& term, const std::string& variant, const std::string& mainGroup,
                              const std::function<bool(const SContentSearchRow&)>& onRow)
{
  m_way = EWay::Scan;
  const std::string v = TrimmedBoth(variant);
  const std::string g = TrimmedBoth(mainGroup);
  std::string match;
  if (!v.empty() && !AppendIndexTerms(match, "adr_variante", v, false)) return;
  if (!g.empty() && !AppendIndexTerms(match, "adr_hardware", g, true)) return;

  RegisterFunctions(m_db);
  // Without a full-text condition the rows are read from the table's own store where it has one.
  const bool plainStore = match.empty() && HasPlainStore(m_db);
  long long last = 0;
  // An index that is not ready, or no longer (found damaged), lets its file go.
  const std::string path = m_index ? m_index->GetReadyPath() : std::string();
  if (m_index && path.empty()) ReleaseIndex(m_db);
  if (!path.empty() && match.empty()) {
    // The scan leads over the table's first rows: a search that a hit limit ends among them, as one of
    // a common word does, costs what the scan alone does, without the index's start.
    const bool lead = m_index->GetLastRowId() >= kLeadRows * kLeadShare;
    if (lead && !RunLead(term, plainStore, onRow, last)) return;
    const std::string trigrams = TrigramQuery(term);
    if (!trigrams.empty()) {
      try {
        m_way = EWay::Index;
        if (RunIndexed(path, term, trigrams, plainStore, onRow, last) != EIndexed::Dense) return;
        // The index offers much of the table: the scan reads the rest of it faster.
        m_way = EWay::IndexThenScan;
      } catch (const CppSQLite3Exception& e) {
        // A failure of the content table or the connection is the search's own; the index stays.
        if (!m_index->ReportDamaged(trigrams, e.ErrorMessage())) throw;
        ReleaseIndex(m_db);
        // A damaged index: the rows handed over stay, and the scan goes on behind them.
        m_way = EWay::Scan;
      }
    }
  }
  RunScan(match, term, plainStore, onRow, last);
}

CContentSearchQuery::EIndexed CContentSearchQuery::RunIndexed(
    const std::string& indexPath, const std::string& term, const std::string& trigrams, bool plainStore,
    const std::function<bool(const SContentSearchRow&)>& onRow, long long& last)
{
  AttachIndex(m_db, indexPath);
  const long long after = last;
  // Behind the lead the index offers its candidates, in row-id order as the table's own scan; each
  // candidate is read by its row id and taken only when it really holds the term. A candidate read
  // costs several rows of a scan: once the candidates come denser than that, the scan takes over
  // behind the last one.
  // An FTS3 table's own store of its rows is read by its key directly, as the scan reads it: through the
  // table each candidate costs a statement of the table's own.
  CSqlQuery q = m_db.ExecQuery(
      plainStore
          ? "select s.c0content, s.c1adr_infotype, s.c2adr_hardware, s.c3adr_variante, s.c4adr_anchor, s.c5filename, "
            "s.docid, s.c6doctitle, tessid_holds(s.c0content, ?) from tessid_index.content_trigram cross join "
            "ADR_CONTENT_SEARCH_content as s on s.docid = content_trigram.rowid where content_trigram match ? and "
            "content_trigram.rowid > ?"
          : "select s.content, s.adr_infotype, s.adr_hardware, s.adr_variante, s.adr_anchor, s.filename, s.rowid, "
            "s.doctitle, tessid_holds(s.content, ?) from tessid_index.content_trigram cross join ADR_CONTENT_SEARCH "
            "as s on s.rowid = content_trigram.rowid where content_trigram match ? and content_trigram.rowid > ?",
      {term, trigrams, after});
  SContentSearchRow row;
  long long candidates = 0;
  for (; !q.Eof(); q.NextRow()) {
    const long long id = q.GetInt64Field(6);
    // This candidate is the scan's first row.
    if (++candidates >= kDenseSample && candidates * kRowsPerCandidate > id - after) return EIndexed::Dense;
    last = id;
    if (q.GetIntField(8) == 0) continue;
    ReadRow(q, row);
    row.rowId = id;
    if (!onRow(row)) return EIndexed::Stopped;
  }
  q.Finalize();
  return EIndexed::Done;
}

bool CContentSearchQuery::RunLead(const std::string& term, bool plainStore,
                                  const std::function<bool(const SContentSearchRow&)>& onRow, long long& last)
{
  long long found = 0;
  bool stopped = false;
  const auto watched = [&](const SContentSearchRow& row) {
    if (!onRow(row)) {
      stopped = true;
      return false;
    }
    last = row.rowId;
    // Past the first rows, once fewer than one in kLeadDensity has held the term, the index finds the
    // next ones sooner than the scan.
    return ++found * kLeadDensity >= row.rowId || row.rowId <= kLeadStep;
  };
  if (RunScan(std::string(), term, plainStore, watched, 0, kLeadRows)) last = kLeadRows;
  return !stopped;
}

bool CContentSearchQuery::RunScan(const std::string& match, const std::string& term, bool plainStore,
                                  const std::function<bool(const SContentSearchRow&)>& onRow, long long after,
                                  long long upTo)
{
  std::string sql = std::string("select ") + kColumns + " from ADR_CONTENT_SEARCH where ";
  if (!match.empty()) {
    // A series or a group is read without the lead: no upper bound.
    sql += "ADR_CONTENT_SEARCH match ?1 and rowid > ?2 and tessid_holds(content, ?3)";
  } else if (plainStore) {
    // The same rows in the same order as the table's own full scan.
    sql =
        "select c0content, c1adr_infotype, c2adr_hardware, c3adr_variante, c4adr_anchor, c5filename, docid, "
        "c6doctitle from ADR_CONTENT_SEARCH_content where docid > ?2 and docid <= ?4 and tessid_holds(c0content, ?3) "
        "order by docid";
  } else {
    sql += "rowid > ?2 and rowid <= ?4 and tessid_holds(content, ?3)";
  }
  CSqlQuery q =
      match.empty() ? m_db.ExecQuery(sql, {match, after, term, upTo}) : m_db.ExecQuery(sql, {match, after, term});
  SContentSearchRow row;
  for (; !q.Eof(); q.NextRow()) {
    ReadRow(q, row);
    row.rowId = q.GetInt64Field(6);
    if (!onRow(row)) return false;
  }
  q.Finalize();
  return true;
}
