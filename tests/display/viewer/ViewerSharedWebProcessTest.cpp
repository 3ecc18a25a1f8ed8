// Viewers opened one after another and one over the other: each shows its own page, the same file
// written anew included (as Temp.xml is for every document), and all of them share one web process.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/identification/AppViewerServices.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

int WebProcessCount() { return static_cast<int>(WebProcesses().size()); }

}  // namespace

TEST(ViewerSharedWebProcessTest, EachViewerShowsItsOwnPageAndAllShareOneWebProcess)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  const std::string same = medium.TempFolder() + "/Same.htm";
  const std::string other = medium.TempFolder() + "/Other.htm";
  WritePage(other, "page-C");

  // One after another: the file written anew between two viewers and a file of another name.
  struct SOpen {
    const char* what;
    std::string page;
    const char* write;  // written into the page before the viewer opens; null: left as it is
  } opens[] = {
      {"first", same, "page-A"},
      {"same file written anew", same, "page-B"},
      {"another file", other, nullptr},
      {"the first file again, written anew", same, "page-D"},
  };
  int processes = -1;
  for (const SOpen& open : opens) {
    SCOPED_TRACE(open.what);
    if (open.write) WritePage(open.page, open.write);
    const std::string expected = open.write ? std::string(open.write) : std::string("page-C");
    ShowPage(settings, services, open.page, [&] {
      EXPECT_TRUE(windowtest::RunUntil([&] { return !PageText(Innermost()).empty(); }, 15000));
      EXPECT_EQ(PageText(Innermost()), expected + "|" + expected);
      if (processes < 0) processes = WebProcessCount();
      EXPECT_EQ(WebProcessCount(), processes) << "a viewer started a web process of its own";
    });
  }
  EXPECT_GE(processes, 1);

  // One over the other, as a link opens a viewer over its own: each keeps its page.
  WritePage(same, "page-E");
  ShowPage(settings, services, same, [&] {
    CViewerDlg* outer = Innermost();
    ASSERT_TRUE(windowtest::RunUntil([&] { return !PageText(outer).empty(); }, 15000));
    ShowPage(settings, services, other, [&] {
      CViewerDlg* inner = Innermost();
      ASSERT_NE(inner, outer);
      EXPECT_EQ(ViewerCount(), 2u);
      EXPECT_TRUE(windowtest::RunUntil([&] { return !PageText(inner).empty(); }, 15000));
      EXPECT_EQ(PageText(inner), "page-C|page-C");
      EXPECT_EQ(PageText(outer), "page-E|page-E");
      EXPECT_EQ(WebProcessCount(), processes) << "the viewer over the other started a web process of its own";
    });
    EXPECT_EQ(PageText(outer), "page-E|page-E");
  });
  EXPECT_EQ(ViewerCount(), 0u);
}

// A web process's memory grows with the pages it has shown: once no viewer is open and it has shown a
// few, the next viewer's page comes from a process of its own, and the old one is gone.
TEST(ViewerSharedWebProcessTest, TheSharedProcessIsRenewedWhenNoViewerIsOpen)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  const std::string page = medium.TempFolder() + "/Page.htm";
  std::vector<int> first;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    WritePage(page, "page-" + std::to_string(i));
    ShowPage(settings, services, page, [&] {
      EXPECT_TRUE(windowtest::RunUntil([&] { return !PageText(Innermost()).empty(); }, 15000));
      EXPECT_EQ(PageText(Innermost()), "page-" + std::to_string(i) + "|page-" + std::to_string(i));
      if (first.empty()) first = WebProcesses();
    });
  }
  ASSERT_EQ(first.size(), 1u);
  // The old process ends once its kept view has gone; one process is left, a new one.
  EXPECT_TRUE(windowtest::RunUntil(
      [&] {
        const std::vector<int> now = WebProcesses();
        return now.size() == 1 && now != first;
      },
      15000))
      << WebProcessCount() << " web processes";
}
