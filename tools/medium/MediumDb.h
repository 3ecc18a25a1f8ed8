#pragma once
// "A language database with these rows": creates a database file with every table of the medium's
// schema and inserts rows, values always bound. The fixture maker of the tests and the writer of the
// demo medium. Errors throw std::runtime_error.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace medium {

// Bytes stored as a BLOB (already encoded where the column is an encoded one).
struct CBlob {
  std::string bytes;
};

using CDbValue = std::variant<std::monostate, int64_t, std::string, CBlob>;
// Column -> value, in the order given.
using CDbRow = std::vector<std::pair<std::string, CDbValue>>;

// The five address texts of a document in the database (the brand folder is no column).
struct SAddress {
  std::string type, hardware, variant, language, anchor;
};

class CMediumDb {
public:
  // Creates the file (an existing one is replaced) with every table; journal mode DELETE, page size
  // 32768. Rows go into one transaction that Close() commits.
  explicit CMediumDb(const std::string& path);
  ~CMediumDb();
  CMediumDb(const CMediumDb&) = delete;
  CMediumDb& operator=(const CMediumDb&) = delete;

  // The SQL of the tables, one statement each.
  static const std::vector<std::string>& SchemaStatements();
  // The optional indexes (left out to measure their effect).
  static const std::vector<std::string>& IndexStatements();

  void CreateIndexes();
  // Gathers the planner's statistics (sqlite_stat1). Without them SQLite may nest a large join the wrong
  // way round (the navigation tree's query then scans NAV_DAT once per tree node).
  void Analyze();
  // Commits and closes; later calls do nothing. The destructor closes too (and swallows errors).
  void Close();
  // A raw statement, for the broken fixtures (DROP TABLE APP, ...).
  void Exec(const std::string& sql);

  // One row of any table; column names must be plain identifiers.
  void Insert(const std::string& table, const CDbRow& row);

  // app_id written by the typed helpers below (1 unless changed; 2 for the "ignored rows" fixtures).
  void SetAppId(int64_t appId) { m_appId = appId; }

  void AddApp(const std::string& title, const std::string& date, const std::string& version);
  void AddModel(const std::string& language, const std::string& typschl, const std::string& series,
                const std::string& name, const std::string& picture);
  void AddLeadType(const std::string& typschl, const std::string& leadType);
  // The picture bytes are encoded here.
  void AddModelPicture(const std::string& name, const std::string& pictureBytes);
  void AddTreeNode(const std::string& id, const std::string& parentId, const std::string& definition,
                   const std::string& sort, const std::string& description, const std::string& axis = "HW");
  void AddNodeText(const std::string& hw, const std::string& language, const std::string& description);

  // An ADR row; returns its adr_id (the given one, or the next of "A000001", "A000002" ... when empty).
  std::string AddAddress(const SAddress& address, const std::string& adrId = std::string());
  void AddNavDat(const std::string& adrId, const std::string& fileName);
  // encodedXml is the stored value (StoreDocumentXml, or broken bytes for fixtures), taken as it is.
  void AddContent(const std::string& adrId, const std::string& fileName, const std::string& encodedXml);
  // ADR + NAV_DAT + ADR_CONTENT for an XML document; returns the adr_id.
  std::string AddDocument(const SAddress& address, const std::string& fileName, const std::string& encodedXml);
  void AddPosText(const std::string& adrId, const std::string& description, const std::string& basis,
                  const std::string& plus);
  void AddValidityText(const std::string& adrId, const std::string& title, const std::string& description,
                       const std::string& from, const std::string& to, const std::string& auNr, const std::string& kind,
                       const std::string& vinInfo);
  // One row of a document's validity tree; entry = the entry's address.
  void AddValidityNode(const std::string& docAdrId, const SAddress& entry, const std::string& parent,
                       const std::string& child, const std::string& clause, const std::string& negation,
                       const std::string& firstLevel);
  void AddLink(const std::string& adrId, const SAddress& target);
  void AddTool(const std::string& adrId, const std::string& number, const std::string& description,
               const std::string& orderNumber, const std::string& plate, const std::string& picture);
  void AddToolPicture(const std::string& adrId, const std::string& fileName);
  void AddSearchRow(const std::string& content, const std::string& type, const std::string& hardware,
                    const std::string& variant, const std::string& anchor, const std::string& fileName,
                    const std::string& docTitle);
  // Page and image bytes are encoded here.
  void AddHtml(const std::string& language, const std::string& fileName, const std::string& htmlBytes);
  void AddHtmlImage(const std::string& name, const std::string& imageBytes);
  void AddProgramText(const std::string& language, const std::string& id, const std::string& text);
  void AddLicence(const std::string& language, const std::string& licenceBytes);

private:
  sqlite3_stmt* Prepare(const std::string& sql);
  [[noreturn]] void Fail(const std::string& what);

  sqlite3* m_db = nullptr;
  std::string m_path;
  std::map<std::string, sqlite3_stmt*> m_statements;
  int64_t m_appId = 1;
  unsigned m_nextAdr = 1;
};

}  // namespace medium
