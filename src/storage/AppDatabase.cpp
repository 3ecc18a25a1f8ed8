#include "storage/AppDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DocumentPaths.h"
#include "storage/FileSystem.h"
#include "storage/FtsContentTable.h"

namespace {

// Read-only and without SQLite's connection mutex: nothing is ever written to the medium.
constexpr int kOpenFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
static_assert(kOpenFlags == 0x8001);

const char* const kPragmas[] = {
    "pragma page_size = 32768;",
    "pragma cache_size = 80;",
    "pragma synchronous = off;",
    "pragma temp_store = memory;",
};

// The tables the program reads: every table of a medium.
const char* const kReadTables =
    "('APP', 'MODELL', 'TYPSCHLUESSEL', 'MODELL_BILD', 'TREE', 'TEXT_HW', 'ADR', 'NAV_DAT', 'ADR_CONTENT', "
    "'ADR_CONTENT_SEARCH', 'TEXT_POS', 'TEXT_GUL', 'ADR_NAV_GUL', 'ADR_LINK', 'ADR_WSATZ', 'ADR_SWBILD', 'HTML', "
    "'HTML_IMAGES', 'TEXT_PRG', 'LICENSING_CONDITION')";

// Views and triggers on them, and on the full-text table's shadow tables (ADR_CONTENT_SEARCH_content,
// _segments, _segdir ...) that SQLite reads for it.
std::string ViewsAndTriggersSql()
{
  return std::string(
             "select type, name, tbl_name from sqlite_master where type in ('view', 'trigger') and "
             "(upper(tbl_name) in ") +
         kReadTables + " or upper(tbl_name) like 'ADR\\_CONTENT\\_SEARCH\\_%' escape '\\') order by type desc, name";
}

// Columns computed by an expression of the schema.
std::string ComputedColumnsSql()
{
  return std::string(
             "select t.name, c.name from sqlite_master as t join pragma_table_xinfo(t.name) as c where "
             "t.type = 'table' and c.hidden in (2, 3) and upper(t.name) in ") +
         kReadTables + " order by 1, 2";
}

// Why the table that a full-text table reads its texts from would run the medium's own SQL, "" when it
// would not.
std::string SqlOfAContentTable(CSqlDb& db, const std::string& fts, const std::string& content)
{
  const std::string reads = "the table " + fts + " reads the table " + content;
  if (CSqlQuery own = db.ExecQuery("select type, name from sqlite_master where type in ('view', 'trigger') and "
                                   "upper(tbl_name) = upper(?) order by type desc, name",
                                   {content});
      !own.Eof()) {
    return std::string(own.GetStringField(0)) == "view"
               ? "the table " + fts + " reads the view " + own.GetStringField(1)
               : reads + ", which carries the trigger " + own.GetStringField(1);
  }
  if (CSqlQuery computed =
          db.ExecQuery("select name from pragma_table_xinfo(?) where hidden in (2, 3) order by 1", {content});
      !computed.Eof())
    return reads + ", which computes its column " + computed.GetStringField(0);
  return std::string();
}

// The medium's own SQL in a table the program reads would run in every read of it: a view, a
// trigger, a computed column; and so it would in the table a full-text table the program reads takes
// its texts from (content=), followed as far as such tables name others.
void RefuseSqlOfTheMedium(CSqlDb& db)
{
  std::string reason;
  if (CSqlQuery found = db.ExecQuery(ViewsAndTriggersSql()); !found.Eof()) {
    const std::string type = found.GetStringField(0);
    reason = type == "view" ? "the table " + std::string(found.GetStringField(1)) + " is a view"
                            : "the table " + std::string(found.GetStringField(2)) + " carries the trigger " +
                                  found.GetStringField(1);
  } else if (CSqlQuery computed = db.ExecQuery(ComputedColumnsSql()); !computed.Eof()) {
    reason =
        "the table " + std::string(computed.GetStringField(0)) + " computes its column " + computed.GetStringField(1);
  }
  // Full-text tables to look at, with the upper-case names already met.
  std::vector<std::pair<std::string, std::string>> fts;
  for (CSqlQuery q = db.ExecQuery(std::string("select name, sql from sqlite_master where type = 'table' and "
                                              "sql like 'create virtual table%' and upper(name) in ") +
                                  kReadTables + " order by name");
       !q.Eof(); q.NextRow())
    fts.emplace_back(q.GetStringField(0), q.GetStringField(1));
  std::set<std::string> seen;
  for (size_t i = 0; reason.empty() && i < fts.size(); ++i) {
    for (const std::string& content : FtsContentTables(fts[i].second)) {
      if (!seen.insert(UpperAscii(content)).second) continue;
      reason = SqlOfAContentTable(db, fts[i].first, content);
      if (!reason.empty()) break;
      // A full-text table reading another's texts: that one's content= counts too.
      for (CSqlQuery q = db.ExecQuery("select name, sql from sqlite_master where type = 'table' and upper(name) = "
                                      "upper(?) and sql like 'create virtual table%'",
                                      {content});
           !q.Eof(); q.NextRow())
        fts.emplace_back(q.GetStringField(0), q.GetStringField(1));
    }
  }
  if (!reason.empty()) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, reason);
}

std::string WithPath(const char* before, const std::string& path, const char* after) { return before + path + after; }

void LogOpenFailure(const std::string& path, const std::string& reason)
{
  LogError("cannot open the language database " + path + ": " + reason);
}

}  // namespace

CAppDatabase& CAppDatabase::Instance()
{
  static CAppDatabase instance;
  return instance;
}

CAppDatabase::CAppDatabase() = default;

CAppDatabase::~CAppDatabase() { m_db.Close(); }

bool CAppDatabase::OpenDatabase(const std::string& path, std::string& error)
{
  Close();
  m_failureNotice.clear();
  m_open = TryOpen(path, error);
  if (!m_open) m_db.Close();
  return m_open;
}

bool CAppDatabase::TryOpen(const std::string& path, std::string& error)
{
  // A medium made on Windows may spell the file in another case; open the spelling on disk.
  std::string actual;
  std::error_code ec;
  if (!ResolveProgramPath(path, actual) || !std::filesystem::is_regular_file(actual, ec)) {
    error = WithPath("DataBase '", path, "' dose not exist!");
    m_failureNotice = error;
    LogOpenFailure(path, "there is no such file");
    return false;
  }
  try {
    OpenReadConnection(actual, m_db);
    // SQLite opens lazily; the schema read of this test is also what finds a file that is not a
    // database or is damaged, so its failure is an open failure as well.
    if (!m_db.TableExists("APP")) {
      error = WithPath("'", path, "' is not a valid Tessid DataBase!");
      m_failureNotice = error;
      LogOpenFailure(actual, "it has no table APP");
      return false;
    }
  } catch (const CppSQLite3Exception& e) {
    LogOpenFailure(actual, e.ErrorMessage());
    error = e.ErrorMessage();
    // A damaged file, one that is no database, a locked one: to the user it is no usable database.
    m_failureNotice = WithPath("'", path, "' is not a valid Tessid DataBase!");
    return false;
  }
  LogDebug("language database " + actual + " open");
  return true;
}

void CAppDatabase::Close()
{
  m_db.Close();
  m_open = false;
}

CSqlDb& CAppDatabase::GetDb() { return m_db; }

bool CAppDatabase::GetOpenFileKey(const std::string& fileName, SMediumFileKey& key) const
{
  return m_open && !fileName.empty() && m_db.GetFileName() == fileName && m_db.GetFileKey(key);
}

void CAppDatabase::LogFailure(const std::string& what, const CppSQLite3Exception& failure) const
{
  LogFailure(what, std::string(), failure);
}

void CAppDatabase::LogFailure(const std::string& what, const std::string& tables,
                              const CppSQLite3Exception& failure) const
{
  const std::string file = m_db.GetFileName();
  const std::string where = file.empty() ? std::string("no open language database") : file;
  LogError(what + " failed in " + where + (tables.empty() ? std::string() : " (" + tables + ")") + ": " +
           failure.ErrorMessage());
}

void CAppDatabase::OpenReadConnection(const std::string& fileName, CSqlDb& db, const SMediumFileKey* sameFile)
{
  // Process-wide in SQLite; lowered, never raised above what another part of the program chose.
  static std::once_flag heapLimit;
  std::call_once(heapLimit, [] {
    const sqlite3_int64 now = sqlite3_hard_heap_limit64(-1);
    if (now == 0 || now > kHeapLimit) sqlite3_hard_heap_limit64(kHeapLimit);
  });
  // A statement that runs away would freeze the window or hold the thread it waits for: it is stopped,
  // and fails as a damaged read.
  db.SetStepBudget(kStepBudget);
  db.OpenImmutable(fileName, kOpenFlags, sameFile);
  for (const char* pragma : kPragmas) db.ExecDml(pragma);
  RefuseSqlOfTheMedium(db);
}

const std::string& CAppDatabase::GetBrandFolder()
{
  static const std::string brand = "Qor-Pelvanor";
  return brand;
}
