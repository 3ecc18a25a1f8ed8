/*
 * Checks where the existence of a document is decided: XML documents in the application database
 * while it can answer, other files on disk, and XML documents too when the database is closed or
 * its query fails. FindDocumentInDatabase returns whether the database answered and puts the
 * result in its second argument; DocumentFileExists combines both sources. The database is one
 * shared instance, so tests that need it open it first.
 */
#include <gtest/gtest.h>

#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/DocumentPaths.h"
#include "storage/WorkingFolder.h"

namespace {

// TearDown runs before cwd is destroyed, so the shared database is closed while its folder still
// stands, and the next test starts without one.
class DocumentExistsTest : public ::testing::Test {
protected:
  void TearDown() override { CAppDatabase::Instance().Close(); }
  // A1 and A2 differ in the last ADR column, the anchor. A3 belongs to app_id 2, so a lookup that
  // ignored app_id would find it.
  void OpenFixture()
  {
    const std::string db = cwd / "Datas/Tessid/Tessid01.db3";
    ASSERT_TRUE(WriteFixtureDatabase(db, {"INSERT INTO ADR VALUES(1, 'A1', 'POS', '1110', 'K101', '01', '');",
                                          "INSERT INTO ADR_CONTENT VALUES(1, 'A1', 'POS.XML', x'00');",
                                          "INSERT INTO ADR VALUES(1, 'A2', 'POS', '1110', 'K101', '01', 'O''Brien');",
                                          "INSERT INTO ADR_CONTENT VALUES(1, 'A2', 'Pos.Xml', x'00');",
                                          "INSERT INTO ADR VALUES(2, 'A3', 'POS', '1120', 'K101', '01', '');",
                                          "INSERT INTO ADR_CONTENT VALUES(2, 'A3', 'POS.XML', x'00');"}));
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
  }
  std::string Doc(const std::string& hw, const std::string& anchor, const std::string& file)
  {
    return GetProductDataPath() + BuildDocumentFolderPath("Qor-Pelvanor", "POS", hw, "K101", "01", anchor, file);
  }
  CWorkingFolder cwd;
};

TEST_F(DocumentExistsTest, XmlDocumentsComeFromTheDatabase)
{
  OpenFixture();
  bool found = true;
  EXPECT_TRUE(FindDocumentInDatabase(Doc("1110", "", "pos.xml"), found));
  EXPECT_TRUE(found);
  EXPECT_TRUE(DocumentFileExists(Doc("1110", "", "POS.XML")));
  EXPECT_TRUE(DocumentFileExists(Doc("1110", "o'brien", "pos.xml")));  // quote, anchor upper-cased
  EXPECT_FALSE(DocumentFileExists(Doc("1110", "other", "POS.XML")));
  EXPECT_FALSE(DocumentFileExists(Doc("1120", "", "POS.XML")));  // app_id 2 only
  // A disk file of the name does not count while the database answers.
  const std::string onDisk = Doc("1130", "", "POS.xml");
  // Write takes a path relative to the working folder, so the root is cut off.
  cwd.Write(onDisk.substr(cwd.Root().size()), "<x/>");
  EXPECT_FALSE(DocumentFileExists(onDisk));
  // Other files are looked for on disk.
  const std::string pdf = Doc("1130", "", "Doc.pdf");
  cwd.Write(pdf.substr(cwd.Root().size()), "%PDF");
  EXPECT_TRUE(DocumentFileExists(pdf));
  // A SQL-looking component is just a value.
  EXPECT_FALSE(DocumentFileExists(Doc("1110' or '1'='1", "", "POS.XML")));
}

TEST_F(DocumentExistsTest, WithoutDatabaseTheDiskDecides)
{
  const std::string onDisk = Doc("1130", "", "POS.xml");
  cwd.Write(onDisk.substr(cwd.Root().size()), "<x/>");
  // Starts as true, so the false below shows that the call clears it even when it returns false.
  bool found = true;
  EXPECT_FALSE(FindDocumentInDatabase(onDisk, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(DocumentFileExists(onDisk));
  EXPECT_TRUE(DocumentFileExists(Doc("1130", "", "pos.XML")));  // case-insensitive on disk
  EXPECT_FALSE(DocumentFileExists(Doc("1110", "", "POS.XML")));
}

TEST_F(DocumentExistsTest, AFailingQueryFallsBackToTheDisk)
{
  // SQLite takes an empty file as a database without tables. With just APP added it opens, but the
  // document query fails.
  const std::string db = cwd.Write("Datas/Tessid/Tessid02.db3", "");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE APP(app_id INTEGER);", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
  const std::string onDisk = Doc("1130", "", "POS.XML");
  cwd.Write(onDisk.substr(cwd.Root().size()), "<x/>");
  bool found = true;
  EXPECT_FALSE(FindDocumentInDatabase(onDisk, found));  // no table ADR
  EXPECT_FALSE(found);
  EXPECT_TRUE(DocumentFileExists(onDisk));
}

}  // namespace
