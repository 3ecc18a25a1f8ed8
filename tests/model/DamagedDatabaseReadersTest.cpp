// A language database with a damaged page in the middle of a table: each reader gives the rows it read
// before the damage, logs one line naming the table, the file and SQLite's reason, and the other readers
// go on working.
#include "DemoBrand.h"
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "framework/Log.h"
#include "model/DocFileList.h"
#include "model/ModelDbFixture.h"
#include "framework/TreeNode.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"
#include "model/PublicationInfo.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t BigEndian(const std::string& bytes, size_t at, int count)
{
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

int64_t Varint(const std::string& bytes, size_t at)
{
  int64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    const auto b = static_cast<unsigned char>(bytes[at + i]);
    if (i == 8) return (value << 8) | b;
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) break;
  }
  return value;
}

// The page (numbered from 1) of the table's b-tree leaf that holds the row: down from the root by the
// interior cells' keys.
uint32_t LeafOfRow(const std::string& file, uint32_t pageSize, uint32_t page, int64_t rowid)
{
  for (;;) {
    const size_t start = static_cast<size_t>(page - 1) * pageSize;
    const size_t header = start + (page == 1 ? 100 : 0);
    if (file[header] == 0x0D) return page;
    uint32_t next = BigEndian(file, header + 8, 4);
    const uint32_t cells = BigEndian(file, header + 3, 2);
    for (uint32_t i = 0; i < cells; ++i) {
      const size_t cell = start + BigEndian(file, header + 12 + 2 * i, 2);
      if (rowid <= Varint(file, cell + 4)) {
        next = BigEndian(file, cell, 4);
        break;
      }
    }
    page = next;
  }
}

int64_t Scalar(sqlite3* db, const std::string& sql)
{
  sqlite3_stmt* stmt = nullptr;
  int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    value = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return value;
}

// Small pages, so that every table of the fixture spans several of them.
void UseSmallPages(const std::string& path)
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "pragma page_size = 1024; vacuum;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Overwrites the leaf page of the table that holds the row in the middle of the table.
void DamageMiddleOf(const std::string& path, const std::string& table)
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const int64_t rows = Scalar(db, "select count(*) from " + table);
  const int64_t rowid =
      Scalar(db, "select rowid from " + table + " order by rowid limit 1 offset " + std::to_string(rows / 2));
  const int64_t root = Scalar(db, "select rootpage from sqlite_master where name = '" + table + "'");
  const int64_t pageSize = Scalar(db, "pragma page_size");
  sqlite3_close(db);
  ASSERT_GT(rowid, 0);
  const std::string file = ReadFile(path);
  const uint32_t leaf = LeafOfRow(file, static_cast<uint32_t>(pageSize), static_cast<uint32_t>(root), rowid);
  ASSERT_NE(leaf, static_cast<uint32_t>(root)) << table << " fits one page";
  std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(leaf - 1) * pageSize);
  for (int64_t i = 0; i < pageSize; ++i) out.put(static_cast<char>(0xFF - (i % 7)));
}

class DamagedDatabaseReadersTest : public CModelDbTest {
protected:
  void SetUp() override
  {
    CModelDbTest::SetUp();
    char text[16];
    Db().AddTreeNode("KG", "Qor", "ALLE", "0", "Alle");
    Doc("POS", "KG", "K101", "0001");
    for (int i = 0; i < 300; ++i) {
      std::snprintf(text, sizeof text, "%02d", 10 + i % 90);
      const std::string group = text;
      if (i < 90) Db().AddTreeNode(group, "KG", "GRP", std::to_string(100 + i), "Gruppe " + group);
      std::snprintf(text, sizeof text, "%02d%02d", 10 + i % 90, 10 + i / 90);
      Db().AddTreeNode(text, group, "GRP", std::to_string(1000 + i), std::string("Knoten ") + text);
      Doc("POS", text, "K101", "0001");
      std::snprintf(text, sizeof text, "K%03d", i);
      Db().AddModel("01", text, "K", std::string("Modell ") + text, "");
      std::snprintf(text, sizeof text, "%04d", i);
      Db().AddProgramText("01", text, std::string("Text ") + text);
      std::snprintf(text, sizeof text, "%d", 1000 + i);
      Doc("AD", text, "K101");
    }
    Db().Close();
    UseSmallPages(m_path);
    m_intact = ReadFile(m_path);
  }

  void Restore() { std::ofstream(m_path, std::ios::binary) << m_intact; }

  std::string m_intact;
};

int CountNodes(const CTreeNode* node)
{
  if (!node) return 0;
  int count = 1;
  for (int i = 0; i < node->GetChildCount(); ++i) count += CountNodes(node->GetChild(i));
  return count;
}

}  // namespace

TEST_F(DamagedDatabaseReadersTest, EachReaderEndsItsListAndLogsOnce)
{
  const struct {
    const char* table;
    bool inRowOrder;            // the reader walks the table in its row order: the rows before the page stay
    std::function<int()> read;  // the reader, giving the number of items it made
  } readers[] = {
      {"MODELL", true,
       [] {
         CModelList list;
         std::vector<std::string> none;
         list.Load(none);
         return list.GetCount();
       }},
      {"TEXT_PRG", true,
       [] {
         CTextStore::Instance().Clear();
         CSpracheItem::InstallProgramTexts("01");
         return static_cast<int>(CTextStore::Instance().GetCount());
       }},
      {"ADR", false,
       [] {
         CDocFileList list;
         std::vector<std::string> p{kDemoBrand, "AD", "", "K101", "01"};
         list.Load(p);
         return list.GetCount();
       }},
      {"TREE", false,
       [] {
         CNavTreeModel tree;
         std::vector<std::string> p{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", ""};
         tree.LoadFrom(p);
         return CountNodes(tree.GetRoot());
       }},
  };
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.table);
    Restore();
    Open();
    const int whole = reader.read();
    CAppDatabase::Instance().Close();

    DamageMiddleOf(m_path, reader.table);
    Open();
    CLogCapture log;
    const int part = reader.read();
    EXPECT_LT(part, whole);
    if (reader.inRowOrder) {
      EXPECT_GT(part, 0);
    }
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(reader.table), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(m_path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("malformed"), std::string::npos) << lines[0];
    // The damaged page is that table's alone: the rest of the database still reads.
    CPublicationInfo publication;
    EXPECT_EQ(publication.GetTitle(), "Titel");
    CAppDatabase::Instance().Close();
  }
}
