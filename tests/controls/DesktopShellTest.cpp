// The real desktop shell against a stand-in xdg-open on PATH: the opener is handed a name that leads
// to the very file, and without an opener the user reads, in the language, that no program could open it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LanguageGuard.h"
#include "controls/DesktopShell.h"
#include "framework/PercentDecode.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

namespace fs = std::filesystem;

// PATH for one test, put back afterwards.
class CPathGuard {
public:
  explicit CPathGuard(const std::string& path) : m_old(std::getenv("PATH") ? std::getenv("PATH") : "")
  {
    setenv("PATH", path.c_str(), 1);
  }
  ~CPathGuard() { setenv("PATH", m_old.c_str(), 1); }
  CPathGuard(const CPathGuard&) = delete;
  CPathGuard& operator=(const CPathGuard&) = delete;

private:
  std::string m_old;
};

std::vector<std::string> Lines(const fs::path& file)
{
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The file a name handed to the opener leads to: a file URI decoded, else the path itself.
std::string FileOf(const std::string& handed)
{
  return handed.rfind("file://", 0) == 0 ? PercentDecode(handed.substr(7)) : handed;
}

TEST(DesktopShell, TheOpenerIsHandedTheVeryFileEvenWithReservedCharactersInItsName)
{
  CTempDir dir;
  const fs::path bin = fs::path(dir.Path()) / "bin";
  const fs::path record = fs::path(dir.Path()) / "handed.txt";
  fs::create_directories(bin);
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const fs::path folder = fs::path(dir.Path()) /
                          "Pr\xC3\xBC"
                          "fstand #2";
  fs::create_directories(folder);
  const std::string pdf = (folder / "Plan 100% #1?.pdf").string();
  const std::string page = (folder / "Hilfe%20#a?.htm").string();
  for (const std::string& file : {pdf, page}) std::ofstream(file) << "x";

  CPathGuard path(bin.string() + ":/usr/bin:/bin");
  CDesktopShell shell;
  std::string error;
  EXPECT_TRUE(shell.OpenFile(pdf, error)) << error;
  EXPECT_TRUE(shell.OpenInBrowser(page, error)) << error;
  ASSERT_TRUE(windowtest::RunUntil([&] { return Lines(record).size() >= 2; }, 10000));
  const std::vector<std::string> handed = Lines(record);
  EXPECT_EQ(FileOf(handed.at(0)), pdf) << handed[0];
  EXPECT_EQ(FileOf(handed.at(1)), page) << handed[1];
  EXPECT_EQ(CDesktopShell::FileUri(pdf).find('#'), std::string::npos);
}

TEST(DesktopShell, WithoutAnOpenerTheUserReadsThatNoProgramCouldOpenTheFile)
{
  CTempDir dir;
  CLanguageGuard language("16");
  CTextStore& store = CTextStore::Instance();
  const std::string heldLanguage = store.GetCurrentLanguage();
  store.SetCurrentLanguage("16");
  store.Replace({{"4010", "\xCD\xE8 \xEE\xE4\xED\xE0 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0:"}});
  const std::string pdf = (fs::path(dir.Path()) / "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD.pdf").string();  // "План"
  std::ofstream(pdf) << "x";
  const std::string expected =
      "\xCD\xE8 \xEE\xE4\xED\xE0 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0:\r\n" + Utf8ToLanguageText(pdf, "16");
  {
    CPathGuard path(dir.Path().string());
    CDesktopShell shell;
    std::string error;
    EXPECT_FALSE(shell.OpenFile(pdf, error));
    EXPECT_EQ(error, expected);
    EXPECT_FALSE(shell.OpenInBrowser(pdf, error));
    EXPECT_EQ(error, expected);
  }
  store.Clear();
  store.SetCurrentLanguage(heldLanguage);
}

}  // namespace
