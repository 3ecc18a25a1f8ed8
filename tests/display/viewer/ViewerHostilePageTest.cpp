// A viewer whose page comes from a forged style sheet of the medium: its close button works while the
// transform runs, and the answer that comes after the viewer has gone harms nothing.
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
  windowtest::RunFor(500);
  int told = 0;
  for (const std::string& line : log.Lines()) told += line.find("the style sheet was stopped") != std::string::npos;
  EXPECT_EQ(told, 1);
}
