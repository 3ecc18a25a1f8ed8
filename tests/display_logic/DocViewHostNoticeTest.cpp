// The hint and preface pages written from the database, without a window: the host writes the files
// and answers whether it handled the path (there is no control to navigate).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "display/DocViewHost.h"
#include "display_logic/DocFixture.h"
#include "storage/Language.h"
#include "storage/TempFolder.h"
#include "storage/WorkingFolder.h"
#include "support/ViewerServicesRecorder.h"

namespace {

const std::string kPage =
    "<html><head><meta charset=\"utf-8\"></head><body><img src=\"logo.png\">Hinweis</body></html>";
const std::string kPreface = "<html><head><meta charset=\"utf-8\"></head><body>Vorwort</body></html>";
// Bytes the column encoding escapes.
const std::string kPicture = std::string("\x89PNG\x00\x01\x27\xff", 8);

class CNoticeFixture {
public:
  CNoticeFixture() : m_runtime("XDG_RUNTIME_DIR", m_fx.Root() + "run")
  {
    std::filesystem::create_directories(m_fx.Root() + "run");
    SetCurrentLanguage("01");
  }
  CDocFixture& Fx() { return m_fx; }
  // This program's own folder inside the private one.
  std::string Temp() const { return GetPrivateTempFolder() + "/"; }
  std::string Hint(const std::string& lang = "01") const
  {
    return m_fx.Root() + "Datas/Hinweis/Hinweis_" + lang + ".htm";
  }
  std::string Preface(const std::string& lang = "01") const
  {
    return m_fx.Root() + "Datas/Vorwort/Vorwort" + lang + ".htm";
  }

private:
  CDocFixture m_fx;
  CEnvVar m_runtime;
};

}  // namespace

TEST(DocViewHostNoticeTest, WritesThePageAndEveryPictureUnderPlainNamesOnly)
{
  CNoticeFixture n;
  auto& db = n.Fx().Db();
  db.AddHtml("01", "hinweis", kPage);
  db.AddHtml("01", "VORWORT", kPreface);
  db.AddHtmlImage("logo.png", kPicture);
  db.AddHtmlImage("empty.png", "");
  db.AddHtmlImage("../escape.png", kPicture);
  db.AddHtmlImage("sub/inner.png", kPicture);
  db.AddHtmlImage("back\\slash.png", kPicture);
  db.AddHtmlImage("..", kPicture);
  n.Fx().Open();

  CViewerServicesRecorder services;
  CDocViewHost host(nullptr, services);
  EXPECT_EQ(host.GetHintFile(), n.Temp() + "Hinweis_01.htm");
  ASSERT_TRUE(host.ShowNoticePage(n.Hint()));
  EXPECT_EQ(ReadWholeFile(n.Temp() + "Hinweis_01.htm"), kPage);
  EXPECT_EQ(ReadWholeFile(n.Temp() + "logo.png"), kPicture);
  EXPECT_FALSE(std::filesystem::exists(n.Temp() + "empty.png"));
  EXPECT_FALSE(std::filesystem::exists(n.Fx().Root() + "run/escape.png"));
  EXPECT_FALSE(std::filesystem::exists(n.Temp() + "sub"));
  EXPECT_FALSE(std::filesystem::exists(n.Temp() + "back\\slash.png"));
  // Only the page and the one plain picture are there.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(n.Temp())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2);

  std::filesystem::remove(n.Temp() + "logo.png");
  ASSERT_TRUE(host.ShowNoticePage(n.Preface()));
  EXPECT_EQ(ReadWholeFile(n.Temp() + "Vorwort01.htm"), kPreface);
  EXPECT_EQ(ReadWholeFile(n.Temp() + "logo.png"), kPicture) << "every picture is written for either page";
}

TEST(DocViewHostNoticeTest, OtherPathsAndMissingPagesAreLeftToTheCaller)
{
  CNoticeFixture n;
  n.Fx().Db().AddHtml("01", "HINWEIS", kPage);
  n.Fx().Db().AddHtml("02", "VORWORT", kPreface);
  n.Fx().Db().SetAppId(2);
  n.Fx().Db().AddHtml("01", "VORWORT", kPreface);
  n.Fx().Open();
  CViewerServicesRecorder services;
  CDocViewHost host(nullptr, services);
  const std::string root = n.Fx().Root();
  for (const std::string& path : {
           root + "Datas/hinweis/Hinweis_01.htm",  // letter case
           root + "Datas/Hinweis/Hinweis_02.htm",  // another language
           root + "Datas\\Hinweis\\Hinweis_01.htm",
           root + "Datas/Tessid/Hinweis/Hinweis_01.htm",
           n.Preface(),  // only a row of another application and language
           std::string(),
       }) {
    EXPECT_FALSE(host.ShowNoticePage(path)) << path;
  }
  EXPECT_FALSE(std::filesystem::exists(n.Temp() + "Vorwort01.htm"));
  // The current language decides which page is the notice page.
  SetCurrentLanguage("02");
  EXPECT_TRUE(host.ShowNoticePage(n.Preface("02")));
  SetCurrentLanguage("01");
  CAppDatabase::Instance().Close();
  EXPECT_FALSE(host.ShowNoticePage(n.Hint())) << "no database";
}

TEST(DocViewHostNoticeTest, DamagedOrUnwritablePagesFallBackToTheDataFolder)
{
  CNoticeFixture n;
  auto& db = n.Fx().Db();
  db.AddHtml("01", "HINWEIS", "");
  db.Insert("HTML", {{"app_id", int64_t{1}},
                     {"language", std::string("01")},
                     {"filename", std::string("VORWORT")},
                     {"html", medium::CBlob{std::string("\x05\x01\x09", 3)}}});
  n.Fx().Open();
  CViewerServicesRecorder services;
  CDocViewHost host(nullptr, services);
  EXPECT_FALSE(host.ShowNoticePage(n.Hint())) << "empty column";
  EXPECT_FALSE(host.ShowNoticePage(n.Preface())) << "broken encoding";
}

TEST(DocViewHostNoticeTest, APageThatCannotBeWrittenIsNotShown)
{
  CNoticeFixture n;
  n.Fx().Db().AddHtml("01", "HINWEIS", kPage);
  n.Fx().Db().AddHtmlImage("logo.png", kPicture);
  n.Fx().Open();
  CViewerServicesRecorder services;
  CDocViewHost host(nullptr, services);
  std::filesystem::create_directories(n.Temp() + "Hinweis_01.htm");
  EXPECT_FALSE(host.ShowNoticePage(n.Hint()));
  // A picture that cannot be written is skipped; the page still is.
  std::filesystem::remove(n.Temp() + "Hinweis_01.htm");
  std::filesystem::remove(n.Temp() + "logo.png");
  std::filesystem::create_directories(n.Temp() + "logo.png");
  EXPECT_TRUE(host.ShowNoticePage(n.Hint()));
  EXPECT_EQ(ReadWholeFile(n.Temp() + "Hinweis_01.htm"), kPage);
}

TEST(DocViewHostNoticeTest, PlantedLinksAndOwnFileNamesAreNeverWrittenThrough)
{
  CNoticeFixture n;
  n.Fx().Db().AddHtml("01", "VORWORT", kPreface);
  n.Fx().Db().AddHtmlImage("logo.png", kPicture);
  for (const char* own : {"Temp.xml", "link.XML", "Qor-Pelvanor-CD.xsl", "Hinweis_02.htm", "Image.htm", ".hidden"})
    n.Fx().Db().AddHtmlImage(own, kPicture);
  n.Fx().Open();
  const std::string victim = n.Fx().Root() + "victim.txt";
  std::ofstream(victim) << "the user's own file";
  // Someone else made the private folder first, open to all, with links under the program's names.
  const std::string base = n.Fx().Root() + "run/Tessid";
  std::filesystem::create_directories(base + "/" + std::to_string(getpid()));
  chmod(base.c_str(), 0777);
  for (const std::string& link : {base + "/Vorwort01.htm", base + "/" + std::to_string(getpid()) + "/Vorwort01.htm"})
    std::filesystem::create_symlink(victim, link);

  CViewerServicesRecorder services;
  CDocViewHost host(nullptr, services);
  ASSERT_TRUE(host.ShowNoticePage(n.Preface()));
  EXPECT_EQ(ReadWholeFile(victim), "the user's own file");
  struct stat st {};
  ASSERT_EQ(stat(base.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "made afresh";
  EXPECT_FALSE(std::filesystem::is_symlink(base + "/Vorwort01.htm"));
  EXPECT_FALSE(std::filesystem::is_symlink(host.GetPrefaceFile()));
  EXPECT_EQ(ReadWholeFile(host.GetPrefaceFile()), kPreface);

  // A link that turns up in the program's own folder is replaced, not followed.
  std::filesystem::remove(host.GetPrefaceFile());
  std::filesystem::create_symlink(victim, host.GetPrefaceFile());
  std::ofstream(n.Temp() + "Temp.xml") << "the shown document";
  ASSERT_TRUE(host.ShowNoticePage(n.Preface()));
  EXPECT_EQ(ReadWholeFile(victim), "the user's own file");
  EXPECT_FALSE(std::filesystem::is_symlink(host.GetPrefaceFile()));
  EXPECT_EQ(ReadWholeFile(host.GetPrefaceFile()), kPreface);
  // Pictures under the program's own names are refused; the others are written.
  EXPECT_EQ(ReadWholeFile(n.Temp() + "Temp.xml"), "the shown document");
  EXPECT_EQ(ReadWholeFile(n.Temp() + "logo.png"), kPicture);
  for (const char* own : {"link.XML", "Qor-Pelvanor-CD.xsl", "Hinweis_02.htm", "Image.htm", ".hidden"})
    EXPECT_FALSE(std::filesystem::exists(n.Temp() + own)) << own;
}
