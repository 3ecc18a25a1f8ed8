/*
 * Creates one SQLite database from scratch and fills it inside a single transaction. The
 * constructor replaces the file, opens the transaction and creates the schema; the Add methods
 * then turn their arguments into a row for Insert, which binds it to a cached prepared statement.
 * CreateIndexes and Analyze belong after the last row and before Close, which commits and releases
 * everything. Errors surface as exceptions that name the file, except in the destructor, which
 * swallows them.
 */
#include "medium/MediumDb.h"

#include "medium/BinaryCodec.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace medium {
namespace {

// Accepts ASCII letters, digits and underscores, with no digit in front: "TEXT_HW" passes, "1st",
// "a b" and "" do not. Table and column names become part of the SQL text, where a placeholder
// cannot stand for them, so they are checked instead.
bool IsIdentifier(const std::string& s)
{
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!alpha && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

}  // namespace

// The tables carry no keys or constraints: SQLite accepts repeated ids, rows in any order and
// references to rows that do not exist, so consistency is up to the caller. The Add methods spell
// out these column names, and a renamed column must change in both places or the insert fails to
// prepare. The search table needs an SQLite with FTS3 enabled.
const std::vector<std::string>& CMediumDb::SchemaStatements()
{
  static const std::vector<std::string> kSchema = {
      "CREATE TABLE APP(app_id INTEGER, app_title TEXT, app_publication_date TEXT, app_version TEXT)",
      "CREATE TABLE MODELL(app_id INTEGER, language TEXT, typschl TEXT, modell_reihe TEXT, modell_bezeichnung TEXT, "
      "modell_bild TEXT)",
      "CREATE TABLE TYPSCHLUESSEL(app_id INTEGER, typschl TEXT, leittyp TEXT)",
      "CREATE TABLE MODELL_BILD(app_id INTEGER, bildname TEXT, image BLOB)",
      "CREATE TABLE TREE(app_id INTEGER, axe TEXT, id TEXT, parent_id TEXT, definition TEXT, sort TEXT, description "
      "TEXT)",
      "CREATE TABLE TEXT_HW(app_id INTEGER, hw TEXT, language TEXT, description TEXT)",
      "CREATE TABLE ADR(app_id INTEGER, adr_id TEXT, adr_infotype TEXT, adr_hardware TEXT, adr_variante TEXT, "
      "adr_language TEXT, adr_anchor TEXT)",
      "CREATE TABLE NAV_DAT(app_id INTEGER, adr_id TEXT, file_name TEXT)",
      "CREATE TABLE ADR_CONTENT(app_id INTEGER, adr_id TEXT, file_name TEXT, xml BLOB)",
      "CREATE VIRTUAL TABLE ADR_CONTENT_SEARCH USING fts3(content, adr_infotype, adr_hardware, adr_variante, "
      "adr_anchor, filename, doctitle)",
      "CREATE TABLE TEXT_POS(app_id INTEGER, adr_id TEXT, description TEXT, basis_gueltig TEXT, plus_pos TEXT)",
      "CREATE TABLE TEXT_GUL(app_id INTEGER, adr_id TEXT, title TEXT, description TEXT, bau_from TEXT, bau_to TEXT, "
      "au_nr TEXT, infotype_id TEXT, vin_info TEXT)",
      "CREATE TABLE ADR_NAV_GUL(app_id INTEGER, adr_id TEXT, nav_infotype TEXT, nav_hardware TEXT, nav_variante TEXT, "
      "nav_language TEXT, nav_anchor TEXT, nav_parent TEXT, nav_child TEXT, nav_clause TEXT, nav_negation TEXT, "
      "nav_first_level_gultig TEXT)",
      "CREATE TABLE ADR_LINK(app_id INTEGER, adr_id TEXT, lnk_infotype TEXT, lnk_hardware TEXT, lnk_variante TEXT, "
      "lnk_language TEXT, lnk_anchor TEXT)",
      "CREATE TABLE ADR_WSATZ(app_id INTEGER, adr_id TEXT, wsatz_nr TEXT, wsatz_description TEXT, wsatz_bestellnr "
      "TEXT, wsatz_tafel TEXT, wsatz_bild TEXT)",
      "CREATE TABLE ADR_SWBILD(app_id INTEGER, adr_id TEXT, filename TEXT)",
      "CREATE TABLE HTML(app_id INTEGER, language TEXT, filename TEXT, html BLOB)",
      "CREATE TABLE HTML_IMAGES(app_id INTEGER, image_name TEXT, image BLOB)",
      "CREATE TABLE TEXT_PRG(app_id INTEGER, language TEXT, prg_text_id TEXT, prg_text TEXT)",
      "CREATE TABLE LICENSING_CONDITION(app_id INTEGER, language TEXT, lic BLOB)",
  };
  return kSchema;
}

// None of the indexes is unique, so they enforce nothing and only affect speed. They are kept
// apart from the schema so that a database can also be built without them. In the combined ones
// the column order counts: a lookup can use leading columns, so IX_ADR_ADDRESS helps a query by
// adr_infotype but not one by adr_anchor alone.
const std::vector<std::string>& CMediumDb::IndexStatements()
{
  static const std::vector<std::string> kIndexes = {
      "CREATE INDEX IX_ADR_VARIANT ON ADR(adr_variante, adr_language)",
      "CREATE INDEX IX_ADR_ADDRESS ON ADR(adr_infotype, adr_hardware, adr_variante, adr_language, adr_anchor)",
      "CREATE INDEX IX_ADR_ID ON ADR(adr_id)",
      "CREATE INDEX IX_NAV_DAT_ID ON NAV_DAT(adr_id)",
      "CREATE INDEX IX_ADR_CONTENT_ID ON ADR_CONTENT(adr_id)",
      "CREATE INDEX IX_TEXT_POS_ID ON TEXT_POS(adr_id)",
      "CREATE INDEX IX_TEXT_GUL_ID ON TEXT_GUL(adr_id)",
      "CREATE INDEX IX_ADR_NAV_GUL_ID ON ADR_NAV_GUL(adr_id)",
      "CREATE INDEX IX_ADR_LINK_ID ON ADR_LINK(adr_id)",
      "CREATE INDEX IX_ADR_WSATZ_ID ON ADR_WSATZ(adr_id)",
      "CREATE INDEX IX_ADR_SWBILD_ID ON ADR_SWBILD(adr_id)",
      "CREATE INDEX IX_ADR_LINK_TARGET ON ADR_LINK(lnk_infotype, lnk_hardware, lnk_language, lnk_anchor)",
      "CREATE INDEX IX_TREE ON TREE(axe, id)",
      "CREATE INDEX IX_TEXT_HW ON TEXT_HW(hw, language)",
      "CREATE INDEX IX_MODELL ON MODELL(language, typschl)",
      "CREATE INDEX IX_TEXT_PRG ON TEXT_PRG(language)",
  };
  return kIndexes;
}

CMediumDb::CMediumDb(const std::string& path) : m_path(path)
{
  std::error_code ec;
  // An old file would still contain its tables, and creating the schema again would fail. A
  // missing file is no error here, hence the error code that nobody reads.
  std::filesystem::remove(path, ec);
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    Fail("cannot create");
  // The settings must come before BEGIN and before the first table: the page size is fixed once
  // the database has content, and SQLite does not change the journal or synchronous mode inside a
  // transaction.
  Exec("PRAGMA page_size = 32768");
  Exec("PRAGMA journal_mode = DELETE");
  // SQLite no longer waits for the disk. A power failure during the build can leave a damaged
  // file, which then has to be built again.
  Exec("PRAGMA synchronous = OFF");
  // Stays open until Close(). Without it each insert would be a transaction of its own and far
  // slower.
  Exec("BEGIN");
  for (const auto& s : SchemaStatements()) Exec(s);
}

// Closes, and so commits, whatever has been added, also when the object goes away because of an
// exception. Callers that need to know whether the commit worked must call Close() themselves.
CMediumDb::~CMediumDb()
{
  try {
    Close();
  } catch (...) {
    // A destructor must not throw; Close() reports errors to callers that ask.
  }
}

// Always throws, so callers continue after it only in the good case. It must run before another
// SQLite call on this connection, which could replace the message. The handle is tested because a
// failed open can leave it null.
void CMediumDb::Fail(const std::string& what)
{
  std::string msg = m_path + ": " + what;
  if (m_db) msg += ": " + std::string(sqlite3_errmsg(m_db));
  throw std::runtime_error(msg);
}

void CMediumDb::Close()
{
  // Makes a second call harmless, including the one from the destructor after an explicit Close().
  if (!m_db) return;
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
  m_statements.clear();
  char* err = nullptr;
  const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, &err);
  sqlite3_free(err);
  sqlite3_close(m_db);
  // The handle is closed and cleared before the commit result is reported, so a failed commit
  // leaks nothing and the destructor does not try again. Closing with the transaction still open
  // rolls it back.
  m_db = nullptr;
  if (rc != SQLITE_OK) throw std::runtime_error(m_path + ": commit failed");
}

// Runs SQL that returns no rows of interest: settings, schema, indexes. Row data goes through
// Insert instead.
void CMediumDb::Exec(const std::string& sql)
{
  if (!m_db) throw std::runtime_error(m_path + ": database closed");
  char* err = nullptr;
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    // Copied first, because the next line frees the memory that err points to.
    const std::string msg = err ? err : "error";
    sqlite3_free(err);
    throw std::runtime_error(m_path + ": " + msg + " in: " + sql);
  }
}

// Meant to be called once, after the rows: building an index over finished tables costs less than
// updating it on every insert. A second call throws, since the indexes already exist.
void CMediumDb::CreateIndexes()
{
  for (const auto& s : IndexStatements()) Exec(s);
}

// Collects statistics on the tables and indexes as they are now, for SQLite's query planner. Rows
// or indexes added later are not reflected, so it belongs last before Close().
void CMediumDb::Analyze() { Exec("ANALYZE"); }

// Returns the statement for this exact SQL text, compiled on first use and ready for binding.
// m_statements owns it until Close(), so callers must not finalize it.
sqlite3_stmt* CMediumDb::Prepare(const std::string& sql)
{
  if (!m_db) throw std::runtime_error(m_path + ": database closed");
  auto it = m_statements.find(sql);
  if (it != m_statements.end()) {
    // SQLite refuses to bind to a statement that has been stepped and not reset. This also
    // recovers a statement whose last insert threw before reaching its own reset. Clearing the
    // bindings sets old values back to NULL.
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = nullptr;
  // Only a successfully compiled statement gets into the cache, so a failure leaves no entry
  // behind.
  if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Fail("cannot prepare " + sql);
  m_statements.emplace(sql, stmt);
  return stmt;
}

// Builds the SQL from the row's column names and binds the values separately. A NAV_DAT row
// becomes "INSERT INTO NAV_DAT(app_id, adr_id, file_name) VALUES(?, ?, ?)", and later rows with
// the same columns reuse that statement. The same columns in another order would make a second
// one. A row without columns gives invalid SQL and fails in Prepare.
void CMediumDb::Insert(const std::string& table, const CDbRow& row)
{
  if (!IsIdentifier(table)) throw std::invalid_argument("bad table name: " + table);
  std::string cols, marks;
  for (const auto& [col, value] : row) {
    if (!IsIdentifier(col)) throw std::invalid_argument("bad column name: " + col);
    if (!cols.empty()) {
      cols += ", ";
      marks += ", ";
    }
    cols += col;
    marks += "?";
  }
  sqlite3_stmt* stmt = Prepare("INSERT INTO " + table + "(" + cols + ") VALUES(" + marks + ")");
  // SQLite counts parameters from 1. This loop visits the row in the same order as the one above,
  // which is what matches each value to its column.
  int i = 1;
  for (const auto& [col, value] : row) {
    int rc = SQLITE_OK;
    // The type held by the value decides the storage: monostate becomes NULL, int64_t an integer,
    // std::string text and CBlob a blob. Text is bound with its length, so a zero byte inside does
    // not cut it off. SQLITE_TRANSIENT makes SQLite copy the bytes, so the row need not outlive
    // the call.
    if (std::holds_alternative<std::monostate>(value))
      rc = sqlite3_bind_null(stmt, i);
    else if (auto n = std::get_if<int64_t>(&value))
      rc = sqlite3_bind_int64(stmt, i, *n);
    else if (auto t = std::get_if<std::string>(&value))
      rc = sqlite3_bind_text(stmt, i, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else {
      const std::string& b = std::get<CBlob>(value).bytes;
      // data() of an empty string is not null, so an empty blob is stored as an empty blob; a null
      // pointer would store NULL.
      rc = sqlite3_bind_blob(stmt, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail("cannot bind " + col);
    ++i;
  }
  if (sqlite3_step(stmt) != SQLITE_DONE) Fail("cannot insert into " + table);
  // Ends the finished insert at once instead of leaving the statement active until its next use.
  sqlite3_reset(stmt);
}

void CMediumDb::AddApp(const std::string& title, const std::string& date, const std::string& version)
{
  // m_appId ties the rows together: every table except the search table carries it.
  Insert("APP", {{"app_id", m_appId}, {"app_title", title}, {"app_publication_date", date}, {"app_version", version}});
}

void CMediumDb::AddModel(const std::string& language, const std::string& typschl, const std::string& series,
                         const std::string& name, const std::string& picture)
{
  Insert("MODELL", {{"app_id", m_appId},
                    {"language", language},
                    {"typschl", typschl},
                    {"modell_reihe", series},
                    {"modell_bezeichnung", name},
                    {"modell_bild", picture}});
}

void CMediumDb::AddLeadType(const std::string& typschl, const std::string& leadType)
{
  Insert("TYPSCHLUESSEL", {{"app_id", m_appId}, {"typschl", typschl}, {"leittyp", leadType}});
}

void CMediumDb::AddModelPicture(const std::string& name, const std::string& pictureBytes)
{
  // Takes the plain picture bytes and encodes them here; bytes encoded beforehand would be encoded
  // twice.
  Insert("MODELL_BILD", {{"app_id", m_appId}, {"bildname", name}, {"image", CBlob{EncodeBinary(pictureBytes)}}});
}

// Nothing checks that the parent exists, so nodes may be added in any order. sort is text and
// compares character by character, where "10" comes before "9"; numbers need a common width.
void CMediumDb::AddTreeNode(const std::string& id, const std::string& parentId, const std::string& definition,
                            const std::string& sort, const std::string& description, const std::string& axis)
{
  Insert("TREE", {{"app_id", m_appId},
                  {"axe", axis},
                  {"id", id},
                  {"parent_id", parentId},
                  {"definition", definition},
                  {"sort", sort},
                  {"description", description}});
}

void CMediumDb::AddNodeText(const std::string& hw, const std::string& language, const std::string& description)
{
  Insert("TEXT_HW", {{"app_id", m_appId}, {"hw", hw}, {"language", language}, {"description", description}});
}

// Stores an address and returns its id, which the other rows of the document refer to. A given id
// is used as it is and not compared with existing ones, so it should not have the form of the
// generated ids.
std::string CMediumDb::AddAddress(const SAddress& a, const std::string& adrId)
{
  std::string id = adrId;
  if (id.empty()) {
    char buf[16];
    // Counter value 42 gives "A000042". Only generated ids advance the counter. Beyond 999,999 the
    // number grows wider, which the buffer still holds.
    std::snprintf(buf, sizeof buf, "A%06u", m_nextAdr++);
    id = buf;
  }
  Insert("ADR", {{"app_id", m_appId},
                 {"adr_id", id},
                 {"adr_infotype", a.type},
                 {"adr_hardware", a.hardware},
                 {"adr_variante", a.variant},
                 {"adr_language", a.language},
                 {"adr_anchor", a.anchor}});
  return id;
}

void CMediumDb::AddNavDat(const std::string& adrId, const std::string& fileName)
{
  Insert("NAV_DAT", {{"app_id", m_appId}, {"adr_id", adrId}, {"file_name", fileName}});
}

// Unlike the picture and page methods, this one stores the bytes unchanged: the caller has already
// put the XML into its content form.
void CMediumDb::AddContent(const std::string& adrId, const std::string& fileName, const std::string& encodedXml)
{
  Insert("ADR_CONTENT", {{"app_id", m_appId}, {"adr_id", adrId}, {"file_name", fileName}, {"xml", CBlob{encodedXml}}});
}

// Adds the address, navigation and content rows of one document under a fresh id. Calling it twice
// with one address makes two documents. The search table is not touched; its rows come from
// AddSearchRow.
std::string CMediumDb::AddDocument(const SAddress& address, const std::string& fileName, const std::string& encodedXml)
{
  const std::string id = AddAddress(address);
  AddNavDat(id, fileName);
  AddContent(id, fileName, encodedXml);
  return id;
}

void CMediumDb::AddPosText(const std::string& adrId, const std::string& description, const std::string& basis,
                           const std::string& plus)
{
  Insert("TEXT_POS", {{"app_id", m_appId},
                      {"adr_id", adrId},
                      {"description", description},
                      {"basis_gueltig", basis},
                      {"plus_pos", plus}});
}

void CMediumDb::AddValidityText(const std::string& adrId, const std::string& title, const std::string& description,
                                const std::string& from, const std::string& to, const std::string& auNr,
                                const std::string& kind, const std::string& vinInfo)
{
  Insert("TEXT_GUL", {{"app_id", m_appId},
                      {"adr_id", adrId},
                      {"title", title},
                      {"description", description},
                      {"bau_from", from},
                      {"bau_to", to},
                      {"au_nr", auNr},
                      {"infotype_id", kind},
                      {"vin_info", vinInfo}});
}

// docAdrId names the document that owns the tree, while the entry e is stored by the five parts of
// its address instead of an id. It can therefore be written before the entry itself exists.
// Parent, child and clause are stored as given, without checking that they form a tree.
void CMediumDb::AddValidityNode(const std::string& docAdrId, const SAddress& e, const std::string& parent,
                                const std::string& child, const std::string& clause, const std::string& negation,
                                const std::string& firstLevel)
{
  Insert("ADR_NAV_GUL", {{"app_id", m_appId},
                         {"adr_id", docAdrId},
                         {"nav_infotype", e.type},
                         {"nav_hardware", e.hardware},
                         {"nav_variante", e.variant},
                         {"nav_language", e.language},
                         {"nav_anchor", e.anchor},
                         {"nav_parent", parent},
                         {"nav_child", child},
                         {"nav_clause", clause},
                         {"nav_negation", negation},
                         {"nav_first_level_gultig", firstLevel}});
}

// The target is kept as address parts, not as an id, so a link may point to a document that is
// added later or never.
void CMediumDb::AddLink(const std::string& adrId, const SAddress& t)
{
  Insert("ADR_LINK", {{"app_id", m_appId},
                      {"adr_id", adrId},
                      {"lnk_infotype", t.type},
                      {"lnk_hardware", t.hardware},
                      {"lnk_variante", t.variant},
                      {"lnk_language", t.language},
                      {"lnk_anchor", t.anchor}});
}

// SQLite does not check the encoding of bound text, so a plate in the bytes of the language's code
// page is stored unchanged.
void CMediumDb::AddTool(const std::string& adrId, const std::string& number, const std::string& description,
                        const std::string& orderNumber, const std::string& plate, const std::string& picture)
{
  Insert("ADR_WSATZ", {{"app_id", m_appId},
                       {"adr_id", adrId},
                       {"wsatz_nr", number},
                       {"wsatz_description", description},
                       {"wsatz_bestellnr", orderNumber},
                       {"wsatz_tafel", plate},
                       {"wsatz_bild", picture}});
}

void CMediumDb::AddToolPicture(const std::string& adrId, const std::string& fileName)
{
  Insert("ADR_SWBILD", {{"app_id", m_appId}, {"adr_id", adrId}, {"filename", fileName}});
}

// The one row without app_id or adr_id: a hit leads back to its document through the address parts
// and the file name. The language is not stored either. All columns of an FTS3 table are
// searchable text, so a match that names no column also finds words in the title or the address.
void CMediumDb::AddSearchRow(const std::string& content, const std::string& type, const std::string& hardware,
                             const std::string& variant, const std::string& anchor, const std::string& fileName,
                             const std::string& docTitle)
{
  Insert("ADR_CONTENT_SEARCH", {{"content", content},
                                {"adr_infotype", type},
                                {"adr_hardware", hardware},
                                {"adr_variante", variant},
                                {"adr_anchor", anchor},
                                {"filename", fileName},
                                {"doctitle", docTitle}});
}

// The page bytes are encoded here, like those of AddHtmlImage and AddLicence, so callers pass them
// plain.
void CMediumDb::AddHtml(const std::string& language, const std::string& fileName, const std::string& htmlBytes)
{
  Insert(
      "HTML",
      {{"app_id", m_appId}, {"language", language}, {"filename", fileName}, {"html", CBlob{EncodeBinary(htmlBytes)}}});
}

void CMediumDb::AddHtmlImage(const std::string& name, const std::string& imageBytes)
{
  Insert("HTML_IMAGES", {{"app_id", m_appId}, {"image_name", name}, {"image", CBlob{EncodeBinary(imageBytes)}}});
}

void CMediumDb::AddProgramText(const std::string& language, const std::string& id, const std::string& text)
{
  Insert("TEXT_PRG", {{"app_id", m_appId}, {"language", language}, {"prg_text_id", id}, {"prg_text", text}});
}

void CMediumDb::AddLicence(const std::string& language, const std::string& licenceBytes)
{
  Insert("LICENSING_CONDITION",
         {{"app_id", m_appId}, {"language", language}, {"lic", CBlob{EncodeBinary(licenceBytes)}}});
}

}  // namespace medium
