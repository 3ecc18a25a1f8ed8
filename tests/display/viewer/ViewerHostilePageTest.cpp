// Hostile pages of a medium in a viewer: a forged style sheet does not keep the close button from
// working, and nothing a page runs or stores outlives its viewers in the web engine.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/identification/AppViewerServices.h"
#include "display/ViewerLauncher.h"
#include "display/XmlDocBuilder.h"
#include "display/XslTransform.h"
#include "framework/Log.h"
#include "model/DocEntry.h"
#include "model/ValidityKind.h"
#include "print/PrinterDefaults.h"
#include "display/viewer/ViewerTestSupport.h"
#include "support/HostileStyleSheet.h"

TEST(ViewerHostilePageTest, TheCloseButtonWorksWhileAStyleSheetRuns)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string folder = medium.Doc("forged/");
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "loops.xsl") << hostile::NestedLoops("");
  std::ofstream(folder + "page.xml") << hostile::DocumentFor("loops.xsl");
  CLogCapture log;

  CStepDriver steps;
  steps.Add("position shown as Temp.xml", [&] { return ShowsPage(1, "/Temp.xml"); });
  steps.Add("the forged page", [&] {
    HtmlOf(Innermost())->Navigate2(folder + "page.xml");
    return true;
  });
  steps.Add("its transform runs: close", [&] {
    if (CXslTransform::RunningCount() == 0) return false;
    ClickButton(CViewerToolbar::kClose);
    return true;
  });
  steps.Go();
  ResetTempXmlNumbering();
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  CViewerLauncher launcher(services);
  CTotalDok total;
  CXmlDocBuilder builder(launcher, medium.Doc("POS/1110/K101/01/0001/POS.XML"), medium.TempFolder(), &total, nullptr,
                         0);
  builder.WriteAndShow(1, std::string(), 0);
  EXPECT_TRUE(steps.Done()) << steps.Current();
  EXPECT_EQ(ViewerCount(), 0u);
  EXPECT_GT(CXslTransform::RunningCount(), 0) << "the viewer closed only after the transform";

  // The request of the view that is gone is finished when the bound has stopped the transform.
  ASSERT_TRUE(windowtest::RunUntil([] { return CXslTransform::RunningCount() == 0; }, 120000));
  windowtest::RunFor(500);  // no second notice comes within this time
  int told = 0;
  for (const std::string& line : log.Lines()) told += line.find("the style sheet was stopped") != std::string::npos;
  EXPECT_EQ(told, 1);
}

// A page whose script never ends, allocating as it goes: the web process it shares with the next
// viewers must not go on running it once its viewer has closed.
TEST(ViewerHostilePageTest, APageScriptEndsWithItsLastViewer)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  const std::string page = medium.TempFolder() + "/Spin.htm";
  std::ofstream(page) << "<!DOCTYPE html><html><body><p id=\"p\">spin</p><script>"
                         "onload = function () { setTimeout(function () { var keep = [];"
                         " for (;;) { keep.push(new Array(100000).fill(1)); if (keep.length > 50) keep = []; }"
                         " }, 100); };</script></body></html>";
  ShowPage(settings, services, page, [&] {
    ASSERT_TRUE(windowtest::RunUntil([] { return HtmlOf(Innermost())->GetCompletedLoads() > 0; }, 15000));
    EXPECT_TRUE(windowtest::RunUntil(WebProcessesUse(true), 30000)) << "the page's script did not run";
  });
  ASSERT_EQ(ViewerCount(), 0u);
  EXPECT_TRUE(windowtest::RunUntil(WebProcessesUse(false), 15000)) << "a web process still runs the page's script";

  // The next viewer's page is shown all the same.
  WritePage(page, "after");
  ShowPage(settings, services, page, [&] {
    EXPECT_TRUE(windowtest::RunUntil([] { return !PageText(Innermost()).empty(); }, 15000));
    EXPECT_EQ(PageText(Innermost()), "after|after");
  });
}

// A medium's page has no need to store data: what it asks to store is refused, so that no page can
// fill the memory of the engine's processes with it until the program ends.
TEST(ViewerHostilePageTest, APageCannotStoreDataInTheEngine)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CAppSettings settings;
  CPrinterDefaults printer;
  CAppViewerServices services(printer);
  const std::string page = medium.TempFolder() + "/Store.htm";
  struct SCase {
    const char* store;
    const char* script;  // calls tell('stored') once a MB is stored
  } cases[] = {
      {"IndexedDB",
       "var open = indexedDB.open('m', 1);"
       "open.onupgradeneeded = function () { open.result.createObjectStore('s'); };"
       "open.onerror = function () { tell('refused'); };"
       "open.onsuccess = function () { var tx = open.result.transaction('s', 'readwrite');"
       " tx.objectStore('s').put(new Uint8Array(1 << 20), 'k');"
       " tx.oncomplete = function () { tell('stored'); }; tx.onerror = function () { tell('refused'); }; };"},
      {"Cache API",
       "caches.open('m').then(function (cache) {"
       " return cache.put('/k', new Response(new Uint8Array(1 << 20))); })"
       ".then(function () { tell('stored'); }, function () { tell('refused'); });"},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.store);
    std::ofstream(page)
        << "<!DOCTYPE html><html><head><title>asking</title></head><body><p id=\"p\">asking</p>"
           "<script>function tell(t) { document.title = t; document.getElementById('p').textContent = t; }"
           "try { "
        << test.script << " } catch (e) { tell('refused'); }</script></body></html>";
    ShowPage(settings, services, page, [&] {
      EXPECT_TRUE(windowtest::RunUntil(
          [] {
            const std::string text = PageText(Innermost());
            return !text.empty() && text.rfind("asking", 0) != 0;
          },
          15000));
      EXPECT_EQ(PageText(Innermost()), "refused|refused");
    });
  }
}
