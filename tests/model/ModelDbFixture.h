#pragma once
// A small language database made for one test through the medium library and opened as the
// application's database; closed again after the test.
#include "medium/MediumDb.h"
#include "model/NodeTextSource.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

class CModelDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetCurrentLanguage("01");
    m_db = std::make_unique<medium::CMediumDb>(m_path);
    m_db->AddApp("Titel", "2024-05", "1.0");
  }
  void TearDown() override
  {
    CAppDatabase::Instance().Close();
    SetCurrentLanguage("01");
  }

  // Commits the rows and opens the file as the application's database.
  void Open()
  {
    m_db->Close();
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(m_path, error)) << error;
  }

  // A document with a file, in language 01.
  std::string Doc(const std::string& type, const std::string& hardware, const std::string& variant,
                  const std::string& anchor = "", const std::string& file = "")
  {
    std::string id = m_db->AddAddress({type, hardware, variant, "01", anchor});
    m_db->AddNavDat(id, file.empty() ? type + ".XML" : file);
    return id;
  }

  medium::CMediumDb& Db() { return *m_db; }

  CTempDir m_dir;
  std::string m_path = m_dir / "Tessid01.db3";
  std::unique_ptr<medium::CMediumDb> m_db;
};

// Node texts from a fixed map.
class CNodeTexts : public CNodeTextSource {
public:
  std::map<std::string, std::string, std::less<>> texts;
  std::string GetNodeText(std::string_view key) const override
  {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  }
};

inline std::string Pad32(const std::string& text)
{
  return text + std::string(text.size() < 32 ? 32 - text.size() : 0, ' ');
}
