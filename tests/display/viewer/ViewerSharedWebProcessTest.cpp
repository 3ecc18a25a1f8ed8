// Viewers opened one after another and one over the other: each shows its own page, the same file
// written anew included (as Temp.xml is for every document), and all of them share one web process.
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/identification/AppViewerServices.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

void WritePage(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << text
                                        << "</title></head><body><p id=\"p\">" << text << "</p></body></html>";
}

// The text of the viewer's page once it is complete; "" before.
std::string PageText(CViewerDlg* viewer)
{
  CHtmlCtrl* ctrl = HtmlOf(viewer);
  if (!ctrl || !ctrl->GetWebView() || ctrl->GetCompletedLoads() == 0) return std::string();
  wxString out;
  const char* js =
      "document.readyState == 'complete' && document.getElementById('p') ?"
      " document.title + '|' + document.getElementById('p').textContent : ''";
  return ctrl->GetWebView()->RunScript(js, &out) ? FromWx(out) : std::string();
}

// The web processes this program started that are still running.
std::vector<int> WebProcesses()
{
  std::vector<int> pids;
  DIR* folder = opendir("/proc");
  if (!folder) return pids;
  while (const dirent* entry = readdir(folder)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string name = line.substr(open + 1, close - open - 1);
    const int parent = std::atoi(line.c_str() + close + 4);
    if (parent == getpid() && name.rfind("WebKitWebProces", 0) == 0) pids.push_back(std::atoi(entry->d_name));
  }
  closedir(folder);
  return pids;
}

int WebProcessCount() { return static_cast<int>(WebProcesses().size()); }

// Shows the page in a viewer on a host of its own, as the program's launcher does, and runs the steps
// while it is up.
void ShowPage(CAppSettings& settings, IViewerServices& services, const std::string& page,
              const std::function<void()>& up)
{
  CDocViewHost host(&settings, services);
  CViewerDlg viewer(&host, services, page, std::string(), nullptr, nullptr);
  viewer.SetShowNormal(1);
  viewer.CallAfter([&] {
    up();
    if (viewer.IsModal()) viewer.EndModal(wxID_CANCEL);
  });
  viewer.ShowModal();
}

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
