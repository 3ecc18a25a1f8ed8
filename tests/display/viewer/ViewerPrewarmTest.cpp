// What the main window does at its first idle time: the kept view shows the program's warm page in
// the web process the first viewer then shares, and a warm page that cannot be written or served is
// only left out: the first viewer shows its page all the same.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/identification/AppViewerServices.h"
#include "display/WebEngine.h"
#include "display/WebEngineModule.h"
#include "print/PrinterDefaults.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

std::string WarmPage()
{
  std::string why;
  const std::string page = CHtmlCtrl::WarmPagePath(why);
  EXPECT_FALSE(page.empty()) << why;
  return page;
}

std::string KeptViewPage()
{
  IWebEngine* engine = CWebEngineModule::Get();
  return engine ? engine->KeptViewPage() : std::string();
}

// The first viewer after the prewarm shows its page from the one web process there is.
void ExpectFirstViewerShowsItsPage(const CViewerMedium& medium)
{
  CAppSettings settings;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  const std::string page = medium.TempFolder() + "/First.htm";
  WritePage(page, "first");
  ShowPage(settings, services, page, [&] {
    EXPECT_TRUE(windowtest::RunUntil([&] { return !PageText(Innermost()).empty(); }, 15000));
    EXPECT_EQ(PageText(Innermost()), "first|first");
    EXPECT_EQ(WebProcesses().size(), 1u) << "the first viewer started a web process of its own";
  });
}

}  // namespace

TEST(ViewerPrewarmTest, TheKeptViewShowsTheWarmPageInTheProcessTheFirstViewerShares)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CViewerDlg::PrewarmFirstOpen();
  const std::string page = WarmPage();
  const std::string url = CDocSchemeHandler::PathToUrl(page);
  EXPECT_TRUE(windowtest::RunUntil([&] { return KeptViewPage() == url; }, 15000)) << KeptViewPage();
  // The program's own page, served through the scheme like a document.
  const CDocSchemeHandler::SAnswer answer = CDocSchemeHandler::AnswerFromDefaultRoots(url);
  EXPECT_TRUE(answer.found);
  EXPECT_EQ(answer.bytes.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(answer.bytes.find(medium.Root()), std::string::npos);
  EXPECT_EQ(WebProcesses().size(), 1u);
  ExpectFirstViewerShowsItsPage(medium);
  // Prewarmed again (as by a main window made anew), the kept view stays as it is.
  CViewerDlg::PrewarmFirstOpen();
  EXPECT_TRUE(windowtest::RunUntil([&] { return KeptViewPage() == url; }, 15000)) << KeptViewPage();
  EXPECT_EQ(WebProcesses().size(), 1u);
}

TEST(ViewerPrewarmWithoutWarmPageTest, AWarmPageThatCannotBeWrittenOrServedLeavesTheFirstOpenAsItWas)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string page = WarmPage();
  // A folder in the page's place: the page cannot be written, the kept view shows no page.
  std::filesystem::create_directories(page);
  CViewerDlg::PrewarmFirstOpen();
  EXPECT_TRUE(windowtest::RunUntil([] { return KeptViewPage() == "about:blank"; }, 15000)) << KeptViewPage();
  ExpectFirstViewerShowsItsPage(medium);

  // Written, then gone before it is served: the kept view's load fails, the next viewer is as before.
  std::filesystem::remove(page);
  CViewerDlg::PrewarmFirstOpen();
  std::filesystem::remove(page);
  const std::string url = CDocSchemeHandler::PathToUrl(page);
  EXPECT_TRUE(windowtest::RunUntil([&] { return KeptViewPage() == url; }, 15000)) << KeptViewPage();
  ExpectFirstViewerShowsItsPage(medium);
}
