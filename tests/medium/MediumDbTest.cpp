/*
 * Writes small databases through CMediumDb into a temporary folder and reads them back over a
 * second, plain SQLite connection, so the writer is judged by what is really in the file. The
 * writer works in an inner block and is closed before CReader opens the same path. Rows turns a
 * whole result into strings, which lets it be compared with one vector literal. The last test
 * leaves the writer out and takes its two files from the broken-case helpers.
 */
#include "medium/BinaryCodec.h"
#include "medium/BrokenCases.h"
#include "medium/ContentForm.h"
#include "medium/MediumDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

using namespace medium;

namespace {

// Read-only access the way the program opens a language database.
class CReader {
public:
  // SQLite opens lazily: a file that is no database still opens without an error here, and the
  // failure shows up when the first statement reads the file. The result is therefore kept and not
  // thrown.
  explicit CReader(const std::string& path)
  {
    m_rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  ~CReader() { sqlite3_close(m_db); }
  // Every row, columns joined by "|"; BLOB columns as their byte count. Throws on error.
  std::vector<std::string> Rows(const std::string& sql)
  {
    sqlite3_stmt* st = nullptr;
    // A failed prepare leaves st null, so there is nothing to finalize before the throw.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(m_db));
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) row += "|";
        // The type has to be asked before sqlite3_column_text, which may convert the value. Three
        // BLOB bytes become "#3"; a NULL yields no text and leaves its field empty, as in "a||c".
        if (sqlite3_column_type(st, i) == SQLITE_BLOB)
          row += "#" + std::to_string(sqlite3_column_bytes(st, i));
        else if (auto t = sqlite3_column_text(st, i))
          row += reinterpret_cast<const char*>(t);
      }
      rows.push_back(row);
    }
    // Finalizing comes before the check so that the error path does not leak the statement; rc
    // still tells why the loop ended.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db));
    return rows;
  }
  // Gives the first column of the first row as raw bytes. The length comes from
  // sqlite3_column_bytes, so zero bytes inside the value survive; a result without rows gives an
  // empty string.
  std::string Blob(const std::string& sql)
  {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW)
      out.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return out;
  }
  int OpenResult() const { return m_rc; }

private:
  sqlite3* m_db = nullptr;
  int m_rc = SQLITE_ERROR;
};

class MediumDbTest : public ::testing::Test {
protected:
  // Must stay declared before m_path, whose initializer already uses the folder.
  CTempDir m_dir;
  std::string m_path = m_dir / "Tessid01.db3";
};

}  // namespace

TEST_F(MediumDbTest, CreatesEveryTableInRollbackJournalMode)
{
  {
    CMediumDb db(m_path);
    db.AddApp("Titel", "2024-05", "1.0");
    db.Close();
  }
  CReader r(m_path);
  // Tables whose names begin with ADR_CONTENT_SEARCH_ are left out, so that the count can equal
  // the number of schema statements.
  auto tables = r.Rows(
      "select name from sqlite_master where type='table' and name not like 'ADR_CONTENT_SEARCH_%' order by name");
  EXPECT_EQ(tables.size(), CMediumDb::SchemaStatements().size());
  // "delete" is SQLite's rollback journal. WAL mode would be stored in the file itself and would
  // be seen by this second connection too.
  EXPECT_EQ(r.Rows("pragma journal_mode"), std::vector<std::string>{"delete"});
  EXPECT_EQ(r.Rows("pragma page_size"), std::vector<std::string>{"32768"});
  EXPECT_EQ(r.Rows("select count(*) from sqlite_master where type in ('trigger','view')"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(r.Rows("select count(*) from sqlite_master where type='table' and name='APP'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(r.Rows("select app_id, app_title from APP"), std::vector<std::string>{"1|Titel"});
  EXPECT_FALSE(std::filesystem::exists(m_path + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(m_path + "-journal"));
}

TEST_F(MediumDbTest, ValuesAreBoundLiterally)
{
  {
    CMediumDb db(m_path);
    db.AddModel("01", "K102", "K1", "K 1000 R 'Sport'", "K102.bmp");
    // The hostile text is a value and must arrive unchanged as data, while std::monostate must
    // arrive as NULL.
    db.Insert(
        "MODELL",
        {{"app_id", int64_t{1}}, {"language", std::string("02'); DROP TABLE APP; --")}, {"typschl", std::monostate{}}});
    // Table and column names cannot be bound as parameters and become part of the SQL text, so
    // Insert has to refuse whatever is not a plain name.
    EXPECT_THROW(db.Insert("MODELL; DROP TABLE APP", {{"app_id", int64_t{1}}}), std::invalid_argument);
    EXPECT_THROW(db.Insert("MODELL", {{"language = 1 --", std::string("x")}}), std::invalid_argument);
    db.Close();
  }
  CReader r(m_path);
  EXPECT_EQ(r.Rows("select modell_bezeichnung from MODELL where typschl = 'K102'"),
            std::vector<std::string>{"K 1000 R 'Sport'"});
  EXPECT_EQ(r.Rows("select language, typschl is null from MODELL where rowid = 2"),
            std::vector<std::string>{"02'); DROP TABLE APP; --|1"});
  EXPECT_EQ(r.Rows("select count(*) from APP"), std::vector<std::string>{"0"});
}

TEST_F(MediumDbTest, TypedHelpersFillTheJoinedTables)
{
  const SAddress pos{"POS", "1110", "K101", "01", "0001"};
  {
    CMediumDb db(m_path);
    // Document and address ids come from one running counter: the document takes A000001 and the
    // next address A000002. An id handed in, such as T001 below, is used as it stands.
    const std::string id = db.AddDocument(pos, "POS.XML", StoreDocumentXml("<a/>", EContentForm::Pak));
    EXPECT_EQ(id, "A000001");
    db.AddPosText(id, "Zylinderkopf", "1", "");
    const std::string entry = db.AddAddress({"BST", "GUL", "K101", "01", "B1"});
    EXPECT_EQ(entry, "A000002");
    EXPECT_EQ(db.AddAddress({"SPEZW", "11", "ALLE", "01", "T001"}, "T001"), "T001");
    db.AddValidityText(entry, "Baustand", "", "200801", "200912", "", "BST", "");
    db.AddValidityNode(id, {"BST", "GUL", "K101", "01", "B1"}, "0000000000", "0000000001", "1", "", "0");
    db.AddModelPicture("K101.jpg", std::string("\x00\x01\x27", 3));
    // The application id counts for rows added from here on: the program text gets 2, while the
    // rows above stay with 1.
    db.SetAppId(2);
    db.AddProgramText("01", "0153", "ignoriert");
    db.Close();
  }
  CReader r(m_path);
  EXPECT_EQ(
      r.Rows("SELECT A.adr_id, A.adr_infotype, A.adr_anchor, N.file_name FROM NAV_DAT as N inner join ADR as A on "
             "N.app_id = A.app_id and N.adr_id = A.adr_id where (A.app_id = 1) and (A.adr_variante = 'K101')"),
      std::vector<std::string>{"A000001|POS|0001|POS.XML"});
  std::string content, utf16;
  // The stored content has two layers: DecodeBinary undoes the byte encoding, then
  // UnpackDocumentContent delivers UTF-16LE. The four characters of "<a/>" become 8 bytes, every
  // second one zero, hence the explicit length.
  ASSERT_TRUE(DecodeBinary(r.Blob("select xml from ADR_CONTENT"), content));
  ASSERT_TRUE(UnpackDocumentContent(content, utf16));
  EXPECT_EQ(utf16, std::string("<\0a\0/\0>\0", 8));
  std::string picture;
  ASSERT_TRUE(DecodeBinary(r.Blob("select image from MODELL_BILD"), picture));
  EXPECT_EQ(picture, std::string("\x00\x01\x27", 3));
  EXPECT_EQ(r.Rows("select title, bau_from, bau_to from TEXT_GUL TG inner join ADR A on TG.adr_id = A.adr_id and "
                   "A.app_id = TG.app_id where A.app_id = 1 and A.adr_id = 'A000002'"),
            std::vector<std::string>{"Baustand|200801|200912"});
  EXPECT_EQ(r.Rows("select app_id, prg_text_id from TEXT_PRG"), std::vector<std::string>{"2|0153"});
}

TEST_F(MediumDbTest, IndexesAreOptional)
{
  {
    CMediumDb db(m_path);
    db.CreateIndexes();
    db.Close();
  }
  CReader r(m_path);
  // The name pattern keeps the indexes that SQLite creates by itself (sqlite_autoindex_...) out of
  // the count.
  EXPECT_EQ(r.Rows("select count(*) from sqlite_master where type='index' and name like 'IX_%'"),
            std::vector<std::string>{std::to_string(CMediumDb::IndexStatements().size())});
}

TEST_F(MediumDbTest, BrokenDatabaseFiles)
{
  // This one is a valid database that has ADR but lacks APP, unlike the second file, which SQLite
  // cannot read at all.
  WriteDatabaseWithoutApp(m_path);
  {
    CReader r(m_path);
    EXPECT_EQ(r.Rows("select count(*) from sqlite_master where type='table' and name='APP'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(r.Rows("select count(*) from sqlite_master where type='table' and name='ADR'"),
              std::vector<std::string>{"1"});
  }
  const std::string other = m_dir / "Tessid02.db3";
  WriteNonDatabaseFile(other);
  CReader r(other);
  EXPECT_THROW(r.Rows("select count(*) from sqlite_master"), std::runtime_error);
}
