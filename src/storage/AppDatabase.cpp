#include "storage/AppDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "framework/Log.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DocumentPaths.h"
#include "storage/FileSystem.h"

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

// The medium's own SQL in a table the program reads would run in every read of it: a view, a
// trigger, a computed column.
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
    // A statement that runs away would freeze the window: it is stopped, and fails as a damaged read.
    m_db.SetStepBudget(kStepBudget);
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

void CAppDatabase::OpenReadConnection(const std::string& fileName, CSqlDb& db)
{
  db.OpenImmutable(fileName, kOpenFlags);
  for (const char* pragma : kPragmas) db.ExecDml(pragma);
  RefuseSqlOfTheMedium(db);
}

const std::string& CAppDatabase::GetBrandFolder()
{
  static const std::string brand = "Qor-Pelvanor";
  return brand;
}
