#pragma once
// A working folder with a small language database of documents and the style sheet of the medium.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/MediumDb.h"
#include "medium/StaticFiles.h"
#include "storage/AppDatabase.h"
#include "storage/FileSystem.h"
#include "storage/WorkingFolder.h"

class CDocFixture {
public:
  // folderName: the working folder's own name (a child of the fresh temporary folder).
  explicit CDocFixture(const std::string& folderName = "Werkstatt")
  {
    m_root = m_base.Root() + folderName + "/";
    std::filesystem::create_directories(m_root + "out");
    std::filesystem::current_path(m_root);
    ClearPathCache();
    medium::WriteStaticFiles(m_root);
    m_db = std::make_unique<medium::CMediumDb>(m_root + "Datas/Tessid/Tessid01.db3");
    m_db->AddApp("Fixture", "2024-05", "1.0");
  }
  ~CDocFixture()
  {
    CAppDatabase::Instance().Close();
    std::error_code ec;
    std::filesystem::current_path(m_base.Root(), ec);
    ClearPathCache();
  }
  medium::CMediumDb& Db() { return *m_db; }
  // Closes the writer and opens the database as the program's one connection.
  void Open()
  {
    m_db->Close();
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(m_root + "Datas/Tessid/Tessid01.db3", error)) << error;
  }
  const std::string& Root() const { return m_root; }
  std::string Out() const { return m_root + "out"; }
  std::string DocPath(const std::string& rel) const { return m_root + "Datas/Tessid/Qor-Pelvanor/" + rel; }

private:
  CWorkingFolder m_base;
  std::string m_root;
  std::unique_ptr<medium::CMediumDb> m_db;
};

inline std::string ReadWholeFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
