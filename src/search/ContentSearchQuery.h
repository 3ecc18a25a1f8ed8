#pragma once
// The one query of a full-text search on the language database's content table: the rows whose
// content holds the search term, regardless of case, optionally narrowed to one model series and to
// a main group, in the table's order. With a ready trigram index (CContentIndex) the scan reads the
// table's first rows, then a term of three letters or more reads only the rows that may hold it, until
// they prove to be a large share of the table: the scan then reads the rest; the hits and their order
// stay the same. A scan of every row of an FTS3 table reads the table's own store of its rows, as the
// table's full scan does.
#include <climits>
#include <functional>
#include <string>
#include <vector>

class CContentIndex;
class CSqlDb;

// One row as stored (UTF-8).
struct SContentSearchRow {
  std::string content;
  std::string infoType;
  std::string mainGroup;
  std::string variant;
  std::string anchor;
  std::string fileName;
  long long rowId = 0;
  std::string docTitle;
};

class CContentSearchQuery {
public:
  // db: the open language database; index: its trigram index or null (neither owned).
  explicit CContentSearchQuery(CSqlDb& db, CContentIndex* index = nullptr);
  ~CContentSearchQuery();
  CContentSearchQuery(const CContentSearchQuery&) = delete;
  CContentSearchQuery& operator=(const CContentSearchQuery&) = delete;

  // term: UTF-8; "%", "_" and "\" in it stand for themselves. variant: the lead type of a model
  // series, mainGroup: a main-group id whose sub-groups count too; both "" for no restriction.
  // onRow is called for each row until it answers false. A database error is thrown as
  // CppSQLite3Exception after the rows read before it; only when the index file itself fails is it
  // dropped (CContentIndex::ReportDamaged), and the table is scanned behind the rows handed over.
  void Run(const std::string& term, const std::string& variant, const std::string& mainGroup,
           const std::function<bool(const SContentSearchRow&)>& onRow);

  // Registers tessid_holds(text, term) on the connection: 1 when the text holds the term without
  // regard to case. Throws CppSQLite3Exception when SQLite refuses it.
  static void RegisterFunctions(CSqlDb& db);

  // A search through the index keeps its file attached to the connection for the searches after it;
  // this lets it go (the index is no longer used on the connection). Nothing when none is attached.
  static void ReleaseIndex(CSqlDb& db);

  // The content of each row by its row id, in the order given (UTF-8); "" for a row that is gone.
  // Throws CppSQLite3Exception.
  static std::vector<std::string> ReadContents(CSqlDb& db, const std::vector<long long>& rowIds);

  // How the last Run read the rows: the table scanned (the index not read: none, or the search ended
  // within the scan's lead); the lead, then the index to the end; or the lead, the index's first
  // candidates and the scan behind them.
  enum class EWay { Scan, Index, IndexThenScan };
  EWay GetLastWay() const { return m_way; }

  // On a table whose last row id is kLeadShare times kLeadRows or more (the lead at most that share
  // of it), the scan reads its first kLeadRows rows before the index: 30 hits of a common word (the
  // default hit limit) lie within the first few hundred rows of a large table, and such a search then
  // costs what the scan alone does, without the index's start (as much as the scan of about a hundred
  // rows). The lead gives way to the index at a row that holds the word past the first kLeadStep rows,
  // once fewer than one row in kLeadDensity has held it: a word of middling frequency pays for the lead
  // about what the index's start costs, a rare one the scan of the lead's rows, a small share of its
  // search through the index. On a smaller table, whose scan is short anyway, the index follows at once.
  static constexpr long long kLeadRows = 512;
  static constexpr long long kLeadShare = 64;
  static constexpr long long kLeadStep = 64;
  static constexpr long long kLeadDensity = 16;

  // The index hands over candidates until this many of them are more than one in kRowsPerCandidate
  // of the rows behind the lead: reading a candidate by its row id costs about as many rows of the
  // scan.
  static constexpr long long kDenseSample = 64;
  static constexpr long long kRowsPerCandidate = 8;

private:
  enum class EIndexed { Done, Stopped, Dense };

  // last: the row id behind which the index reads (the lead's end), then of the last candidate read;
  // Dense: the scan is to go on behind it. plainStore: the table is an FTS3 table whose own store of
  // its rows is read directly.
  EIndexed RunIndexed(const std::string& indexPath, const std::string& term, const std::string& trigrams,
                      bool plainStore, const std::function<bool(const SContentSearchRow&)>& onRow, long long& last);
  // The scan's lead over the rows up to kLeadRows; past the first kLeadStep it ends at a row that
  // holds the term once fewer than one row in kLeadDensity has. last: the row id it got to. False when
  // onRow stopped the search.
  bool RunLead(const std::string& term, bool plainStore, const std::function<bool(const SContentSearchRow&)>& onRow,
               long long& last);
  // The rows after the row id after, up to upTo (without a full-text condition only); false when onRow
  // stopped the search.
  bool RunScan(const std::string& match, const std::string& term, bool plainStore,
               const std::function<bool(const SContentSearchRow&)>& onRow, long long after, long long upTo = LLONG_MAX);

  CSqlDb& m_db;
  CContentIndex* m_index;
  EWay m_way = EWay::Scan;
};
