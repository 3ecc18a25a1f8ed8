#pragma once
// The demo medium built once per test program, and a working folder the test changes into.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "medium/DemoMedium.h"
#include "storage/AppDatabase.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "support/TempDir.h"

namespace applogic {

inline const std::string& DemoMedium()
{
  static CTempDir* dir = [] {
    auto* d = new CTempDir();
    medium::BuildDemoMedium(d->Path().string(), medium::SMediumOptions{});
    return d;
  }();
  static const std::string root = std::filesystem::canonical(dir->Path()).string();
  return root;
}

// Changes into a folder for the test's life; the language database of the language is opened.
class CInFolder {
public:
  explicit CInFolder(const std::string& folder, const std::string& language = "01")
      : m_previous(std::filesystem::current_path())
  {
    std::filesystem::current_path(folder);
    ClearPathCache();
    SetCurrentLanguage(language);
    std::string error;
    CAppDatabase::Instance().OpenDatabase("Datas/Tessid/Tessid" + language + ".db3", error);
  }
  ~CInFolder()
  {
    CAppDatabase::Instance().Close();
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    ClearPathCache();
    SetCurrentLanguage("01");
  }

private:
  std::filesystem::path m_previous;
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace applogic
