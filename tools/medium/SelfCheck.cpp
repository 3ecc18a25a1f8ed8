/*
 * Reads a finished medium back from disk and lists the rules it breaks. CheckMedium finds the
 * language databases, sorts them and runs one CChecker over each, all adding to the same problem
 * list. A checker opens its database read-only and goes through its rules in turn; a broken rule
 * or failed query adds a line and checking goes on, so one run can report many problems. Queries
 * pass through CReadDb, either streamed row by row or collected first. CheckDocumentXml tests a
 * single document's text and returns its first broken rule, or an empty string.
 */
#include "medium/SelfCheck.h"

#include "medium/BinaryCodec.h"
#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/TextCodec.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace medium {
namespace {

using Row = std::vector<std::string>;

// Read-only access, as the program opens a language database; BLOB columns come back as their bytes.
class CReadDb {
public:
  explicit CReadDb(const std::string& path)
  {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      m_ok = false;
  }
  // Runs after a failed open too: SQLite usually hands out a handle even then, and closing a null
  // one does nothing.
  ~CReadDb() { sqlite3_close(m_db); }
  bool Ok() const { return m_ok; }
  bool Rows(const std::string& sql, std::vector<Row>& rows, std::string& error)
  {
    rows.clear();
    return Each(
        sql, [&](const Row& r) { rows.push_back(r); }, error);
  }
  // One row at a time, so that a large medium is checked without holding its tables in memory.
  bool Each(const std::string& sql, const std::function<void(const Row&)>& each, std::string& error)
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(m_db);
      return false;
    }
    int rc;
    // One row buffer serves the whole query, so a callback must copy what it wants to keep.
    Row r;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      r.resize(static_cast<size_t>(sqlite3_column_count(st)));
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // Asking for the blob before its length is the order SQLite expects. Numbers such as rowid
        // arrive as decimal text, and NULL looks the same as an empty value.
        const void* p = sqlite3_column_blob(st, i);
        r[i].assign(p ? static_cast<const char*>(p) : "", p ? static_cast<size_t>(sqlite3_column_bytes(st, i)) : 0);
      }
      each(r);
    }
    sqlite3_finalize(st);
    // Any end other than SQLITE_DONE is an error, though earlier rows have already been handed to
    // the callback.
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(m_db);
      return false;
    }
    return true;
  }

private:
  sqlite3* m_db = nullptr;
  bool m_ok = true;
};

// The length must be exactly n, so an empty or longer text fails for n = 4 even if its characters
// fit.
bool AllOf(const std::string& s, size_t n, bool (*pred)(unsigned char))
{
  return s.size() == n && std::all_of(s.begin(), s.end(), [&](char c) { return pred(static_cast<unsigned char>(c)); });
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(unsigned char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAscii(const std::string& s)
{
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True for a key that breaks the rules, false for a good or empty one: "AB " is bad, "A B" is not.
bool IsBadKey(const std::string& s)
{
  return (!s.empty() && (s.back() == ' ' || s.back() == '\t')) || s.find('\x01') != std::string::npos ||
         s.find('\x06') != std::string::npos || s.find("[][") != std::string::npos;
}

class CChecker {
public:
  // Problems go straight into the caller's list, which must outlive the checker. The database's
  // file name prefixes each line, so reports from several languages stay apart.
  CChecker(const std::string& root, const std::string& dbPath, std::vector<std::string>& problems)
      : m_root(root), m_name(std::filesystem::path(dbPath).filename().string()), m_db(dbPath), m_problems(problems)
  {}

  void Run()
  {
    // Without a database each later query would fail as well, so one line is reported and the rest
    // skipped.
    if (!m_db.Ok()) return Fail("open", "cannot open");
    CheckContent();
    CheckEncoded();
    CheckTree();
    CheckValidity();
    CheckSearch();
    CheckProgramTexts();
    CheckKeys();
    CheckLeadTypes();
    CheckFiles();
  }

private:
  void Fail(const std::string& rule, const std::string& what)
  {
    m_problems.push_back(m_name + ": " + rule + ": " + what);
  }

  // For results that are small or needed as a whole. After an SQL error it returns the rows read
  // so far, with the error already reported.
  std::vector<Row> Q(const std::string& sql)
  {
    std::vector<Row> rows;
    std::string error;
    if (!m_db.Rows(sql, rows, error)) Fail("sql", error + " in " + sql);
    return rows;
  }

  void E(const std::string& sql, const std::function<void(const Row&)>& each)
  {
    std::string error;
    if (!m_db.Each(sql, each, error)) Fail("sql", error + " in " + sql);
  }

  // 1. Every ADR row with NAV_DAT and an ".XML" name has ADR_CONTENT with that name, at the address the
  //    builder asks for (tools and tool sets: the address without anchor).
  void CheckContent()
  {
    // Filled completely before the second query looks things up in it. A key is
    // type/hardware/variant/language/anchor/file, with anchor and file name in upper case on both
    // sides so that case does not matter.
    std::set<std::string> have;
    E("SELECT A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, upper(A.adr_anchor), "
      "upper(C.file_name) FROM ADR A JOIN ADR_CONTENT C ON A.app_id = C.app_id AND A.adr_id = C.adr_id "
      "WHERE A.app_id = 1",
      [&](const Row& r) { have.insert(r[0] + "/" + r[1] + "/" + r[2] + "/" + r[3] + "/" + r[4] + "/" + r[5]); });
    E("SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.file_name "
      "FROM NAV_DAT N JOIN ADR A ON A.app_id = N.app_id AND A.adr_id = N.adr_id WHERE A.app_id = 1",
      [&](const Row& r) {
        std::string file = r[6];
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The length test comes first, because size() - 4 would wrap around for a shorter name.
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".XML") != 0) return;
        // T007 names a document without content on purpose (the empty document).
        if (r[1] == "SPEZW" && r[5] == "T007") return;
        const bool tool = r[1] == "SPEZW" || r[1] == "WSATZ";
        // A tool at anchor T012 is therefore looked up with an empty anchor:
        // "SPEZW/hardware/variant/language//FILE.XML".
        std::string anchor = tool ? "" : r[5];
        std::transform(anchor.begin(), anchor.end(), anchor.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!have.count(r[1] + "/" + r[2] + "/" + r[3] + "/" + r[4] + "/" + anchor + "/" + file))
          Fail("1 content", r[0] + " names " + r[6] + " without ADR_CONTENT");
      });
  }

  // 2. Every encoded value decodes and has no 00 byte; 3. stored XML follows R1-R3, R5.
  void CheckEncoded()
  {
    const std::pair<const char*, const char*> columns[] = {{"ADR_CONTENT", "xml"},
                                                           {"MODELL_BILD", "image"},
                                                           {"HTML", "html"},
                                                           {"HTML_IMAGES", "image"},
                                                           {"LICENSING_CONDITION", "lic"}};
    // Plain variables, not a structured binding: the lambda below captures them (clang 14 cannot).
    for (const auto& entry : columns) {
      const char* const table = entry.first;
      const char* const column = entry.second;
      const bool xml = std::string(table) == "ADR_CONTENT";
      // Two columns are selected for most tables and four for ADR_CONTENT, so r[2] and r[3] exist
      // for XML rows alone.
      E(std::string("SELECT rowid, ") + column + (xml ? ", adr_id, file_name" : "") + " FROM " + table,
        [&](const Row& r) {
          const std::string where = std::string(table) + " row " + r[0];
          if (r[1].find('\0') != std::string::npos) Fail("2 encoding", where + " holds a 00 byte");
          std::string bytes;
          // An empty value counts as a failure too. The 00 test above does not return, so one row
          // can give both messages.
          if (r[1].empty() || !DecodeBinary(r[1], bytes)) {
            Fail("2 encoding", where + " does not decode");
            return;
          }
          if (!xml) return;
          std::string utf16;
          // The stored value has two layers: DecodeBinary undoes the outer one, this call yields
          // the UTF-16 text. Each step needs the one before, hence the early returns.
          if (!UnpackDocumentContent(bytes, utf16) || utf16.empty()) {
            Fail("3 xml", where + " (" + r[2] + " " + r[3] + ") does not unpack");
            return;
          }
          const std::string broken = CheckDocumentXml(utf16);
          if (!broken.empty()) Fail("3 xml", where + " (" + r[2] + " " + r[3] + "): " + broken);
        });
    }
  }

  // 4. Sort texts after the parent's; main groups of 2 characters; sub groups start with their main group.
  void CheckTree()
  {
    // Loaded as a whole because a child row may come before its parent. For a repeated id the last
    // row counts.
    std::map<std::string, Row> nodes;
    for (const auto& r : Q("SELECT id, parent_id, sort FROM TREE WHERE app_id = 1 AND axe = 'HW'")) nodes[r[0]] = r;
    for (const auto& [id, r] : nodes) {
      // Nodes directly below "Qor" are the roots; no parent row is expected for them.
      if (r[1] == "Qor") continue;
      auto p = nodes.find(r[1]);
      if (p == nodes.end()) {
        Fail("4 tree", id + " has no parent row " + r[1]);
        continue;
      }
      // A byte-wise text comparison, and equal texts fail: "0102" comes after "01", but "10" does
      // not come after "2".
      if (!(r[2] > p->second[2]))
        Fail("4 tree", id + " sorts '" + r[2] + "' not after its parent's '" + p->second[2] + "'");
      if (r[1] == "KG" && id.size() != 2) Fail("4 tree", "main group " + id + " is not 2 characters");
      // Applies from the second level below a root, except to children of KG. Below "11", the id
      // "1120" passes and "1220" is reported.
      if (p->second[1] != "Qor" && r[1] != "KG" && id.rfind(r[1], 0) != 0)
        Fail("4 tree", id + " does not start with " + r[1]);
    }
  }

  // 5. Validity tree: child > parent; first row per document resolvable; kinds known or anchor "X".
  void CheckValidity()
  {
    static const std::set<std::string> kKinds = {"BST", "SA", "SZ", "LA", "AS", "BU", "BST-UPDATE"};
    // Addresses that have a TEXT_GUL row, joined in the same form as the entry key below so the
    // two can be compared.
    std::set<std::string> resolved;
    for (const auto& r :
         Q("SELECT A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor FROM ADR A "
           "JOIN TEXT_GUL T ON T.adr_id = A.adr_id WHERE A.app_id = 1"))
      resolved.insert(r[0] + "/" + r[1] + "/" + r[2] + "/" + r[3] + "/" + r[4]);
    std::set<std::string> seen;
    // Row order decides which entry is a document's first, so the query fixes it by rowid.
    E("SELECT adr_id, nav_infotype, nav_hardware, nav_variante, nav_language, nav_anchor, nav_parent, "
      "nav_child FROM ADR_NAV_GUL WHERE app_id = 1 ORDER BY rowid",
      [&](const Row& r) {
        const std::string entry = r[1] + "/" + r[2] + "/" + r[3] + "/" + r[4] + "/" + r[5];
        // Compared as text: "0010" is above "0009", and a node equal to its parent is reported.
        if (!(r[7] > r[6])) Fail("5 validity", r[0] + " node " + r[7] + " is not above its parent " + r[6]);
        if (r[5] != "X" && !kKinds.count(r[1])) Fail("5 validity", r[0] + " entry kind " + r[1]);
        // The insert stands first so that the document is marked as seen even when its first entry
        // has anchor "X"; later rows are then not tested for a text.
        if (seen.insert(r[0]).second && r[5] != "X" && !resolved.count(entry))
          Fail("5 validity", r[0] + " first entry " + entry + " has no text");
        // 8. Entry address texts: ASCII without "/", ":" or ";".
        for (int i = 1; i <= 5; ++i)
          if (!IsAscii(r[i]) || r[i].find_first_of("/:;") != std::string::npos)
            Fail("8 keys", r[0] + " entry text '" + r[i] + "'");
      });
  }

  // 6. FTS file name base = type, or empty (list documents below a position are the deliberate skip case).
  void CheckSearch()
  {
    static const std::set<std::string> kListFiles = {"AD.XML", "TD.XML", "BS.XML", "SW.XML", "REPSCH.XML", "WAU.XML"};
    E("SELECT rowid, adr_infotype, filename FROM ADR_CONTENT_SEARCH", [&](const Row& r) {
      // The comparison is case-sensitive: type SA allows "SA.XML" or no name, while "sa.xml" is
      // reported.
      if (r[2].empty() || r[2] == r[1] + ".XML") return;
      if (r[1] == "POS" && kListFiles.count(r[2])) return;
      Fail("6 search", "row " + r[0] + " type " + r[1] + " file " + r[2]);
    });
  }

  // 7. prg_text_id is 4 digits; the texts fit the language's code page (one deliberate 01 exception).
  void CheckProgramTexts()
  {
    for (const auto& r : Q("SELECT language, prg_text_id, prg_text FROM TEXT_PRG WHERE app_id = 1")) {
      if (!AllOf(r[1], 4, IsDigit)) Fail("7 texts", "id '" + r[1] + "'");
      std::string out;
      // Language 07 is measured against the code page of 01.
      const std::string lang = r[0] == "07" ? "01" : r[0];
      // The conversion is just a test; out is thrown away. Text 6002 of language 01 is the one
      // allowed to fail.
      if (!Utf8ToCodePage(r[2], CodePageOfLanguage(lang), out) && !(r[0] == "01" && r[1] == "6002"))
        Fail("7 texts", r[0] + "/" + r[1] + " does not fit its code page");
    }
  }

  // 8. No trailing blanks, 0x01, 0x06 or "[][" in ids; no "[]" in a tree id.
  void CheckKeys()
  {
    // No app_id condition here, so rows of other app ids must keep the key rules as well.
    E("SELECT adr_id, adr_infotype, adr_hardware, adr_variante, adr_language, adr_anchor FROM ADR", [&](const Row& r) {
      for (const auto& v : r)
        if (IsBadKey(v)) Fail("8 keys", "ADR " + r[0] + " '" + v + "'");
    });
    for (const auto& r : Q("SELECT id, parent_id FROM TREE"))
      for (const auto& v : r)
        if (IsBadKey(v) || v.find("[]") != std::string::npos) Fail("8 keys", "TREE '" + v + "'");
    for (const auto& r : Q("SELECT typschl FROM MODELL"))
      if (IsBadKey(r[0])) Fail("8 keys", "MODELL '" + r[0] + "'");
  }

  // 9. Leittyp = typschl (4 alphanumerics) for every model with a lead type (the all-models row aside).
  void CheckLeadTypes()
  {
    for (const auto& r : Q("SELECT typschl, leittyp FROM TYPSCHLUESSEL WHERE app_id = 1")) {
      // Any typschl containing "MODE" is passed over, since such a row need not have four
      // characters.
      if (r[0].find("MODE") != std::string::npos) continue;
      if (r[0] != r[1] || !AllOf(r[0], 4, IsAlnum)) Fail("9 lead type", r[0] + " -> " + r[1]);
    }
  }

  // 10. Every PDF and HTML named in NAV_DAT exists at its folder path.
  void CheckFiles()
  {
    E("SELECT A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.file_name "
      "FROM NAV_DAT N JOIN ADR A ON A.app_id = N.app_id AND A.adr_id = N.adr_id WHERE A.app_id = 1",
      [&](const Row& r) {
        // Lower case serves the extension test alone. The path below keeps the stored spelling,
        // which matters on a case-sensitive file system.
        std::string ext = std::filesystem::path(r[5]).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".pdf" && ext != ".htm" && ext != ".html") return;
        // TD and AD files are filed by the first two characters of the hardware text: "1120" lies
        // in folder "11".
        const std::string hw = (r[0] == "TD" || r[0] == "AD") ? r[1].substr(0, 2) : r[1];
        std::string rel = "Datas/Tessid/Qor-Pelvanor/" + r[0] + "/" + hw + "/" + r[2] + "/" + r[3] + "/";
        // The anchor adds a folder level except for tools and tool sets. Type TD, hardware 1120,
        // variant V, language 01 and anchor A give "TD/11/V/01/A/" before the file name.
        if (!r[4].empty() && r[0] != "WSATZ" && r[0] != "SPEZW") rel += r[4] + "/";
        rel += r[5];
        if (!std::filesystem::is_regular_file(std::filesystem::path(m_root) / rel))
          Fail("10 files", rel + " is missing");
      });
  }

  std::string m_root;
  std::string m_name;
  CReadDb m_db;
  std::vector<std::string>& m_problems;
};

}  // namespace

std::string CheckDocumentXml(const std::string& utf16)
{
  std::string text;
  if (!Utf16LeToUtf8(utf16, text)) return "R1: not UTF-16LE";
  const std::string decl = "<?xml";
  // The declaration may be missing, but if present it must open the text and name UTF-16 before
  // its own "?>"; a mention further on does not count.
  if (text.rfind(decl, 0) == 0) {
    const size_t end = text.find("?>");
    if (end == std::string::npos || text.substr(0, end).find("encoding=\"UTF-16\"") == std::string::npos)
      return "R1: the declaration does not name UTF-16";
  } else if (text.find(decl) != std::string::npos) {
    return "R1: the declaration is not at the start";
  }
  if (text.find("<TAVEN-OUT\r\n") == std::string::npos) return "R2: no <TAVEN-OUT followed by CRLF";
  if (text.find(CDocXml::FilterSection()) == std::string::npos) return "R3: no empty filter section";
  // R5: every "&#n;" becomes its character on output; only those of <, & and " break the document.
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    const size_t end = text.find(';', at);
    if (end == std::string::npos) break;
    const std::string num = text.substr(at + 2, end - at - 2);
    long v = -1;
    try {
      // Reads both notations, so "&#60;" and "&#x3C;" give 60, the code of "<". stol throws when
      // there are no digits or the number is too large, and the loop then moves on to the next
      // reference.
      v = (!num.empty() && (num[0] == 'x' || num[0] == 'X')) ? std::stol(num.substr(1), nullptr, 16) : std::stol(num);
    } catch (...) {
      continue;
    }
    // "&#38;" and "&#34;" are reported in the same way, while "&#228;" passes.
    if (v == '<' || v == '&' || v == '"') return "R5: a numeric reference to <, & or \"";
  }
  return std::string();
}

std::vector<std::string> CheckMedium(const std::string& root)
{
  std::vector<std::string> problems;
  const std::filesystem::path dir = std::filesystem::path(root) / "Datas/Tessid";
  std::vector<std::string> dbs;
  std::error_code ec;
  // With an error code a missing folder yields an empty loop instead of an exception, and is then
  // reported as having no database.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // Six characters, two for the language and four for the extension make 12, as in
    // "Tessid01.db3".
    if (name.size() == 12 && name.rfind("Tessid", 0) == 0 && name.compare(8, 4, ".db3") == 0)
      dbs.push_back(e.path().string());
  }
  if (dbs.empty()) problems.push_back("no language database below " + dir.string());
  // Directory order is unspecified; sorting keeps the report in the same order on each run.
  std::sort(dbs.begin(), dbs.end());
  // A temporary checker per database, so each is closed before the next one opens.
  for (const auto& db : dbs) CChecker(root, db, problems).Run();
  return problems;
}

}  // namespace medium
