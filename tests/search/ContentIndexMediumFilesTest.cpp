#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "search/ContentIndex.h"
#include "support/TempDir.h"

#include <sqlite3.h>

namespace {

std::vector<std::string> FolderNames(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The index build reads the medium's full-text table on a connection of its own: a database in WAL
// mode, in a folder whose name means something in a URI, gets no -wal or -shm file beside it.
TEST(ContentIndexMediumFilesTest, WalDatabaseIsIndexedWithoutWritingBesideIt)
{
  CTempDir dir;
  const std::string medium = dir / "Prüf?stand#1%";
  std::filesystem::create_directories(medium);
  const std::string path = medium + "/Tessid01.db3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const int rc = sqlite3_exec(db,
                              "pragma journal_mode = wal;"
                              "create virtual table ADR_CONTENT_SEARCH using fts3(content, adr_infotype, adr_hardware,"
                              " adr_variante, adr_anchor, filename, doctitle);"
                              "insert into ADR_CONTENT_SEARCH values('Schraube lösen', 'POS', '11', 'K101', 'a1',"
                              " 'POS.XML', 'Rad');",
                              nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK);
  ASSERT_EQ(FolderNames(medium), std::vector<std::string>{"Tessid01.db3"});

  CContentIndex index(path, dir / "cache");
  index.Start();
  index.Wait();
  EXPECT_EQ(index.GetState(), CContentIndex::EState::Ready);
  EXPECT_EQ(FolderNames(medium), std::vector<std::string>{"Tessid01.db3"});
}
