// Printing through a real CUPS queue: the job's printout goes through wx's GTK printing to a daemon
// started for the test, whose cups-pdf queue writes the pages into a PDF that is read back. On the
// way the text becomes outlines and the landscape sheets are turned onto portrait paper, so each page
// tells itself by marks: page p draws p squares, and the page-number option one more.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <vector>

#include "controls/ImageHandlers.h"
#include "print/CupsPrinterDirectory.h"
#include "print/PrintJob.h"
#include "print/PrintPageSource.h"
#include "print/PrinterDefaults.h"
#include "print/WxPrintRunner.h"
#include "print/dialogs/PrivateCups.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

namespace {

class CMarkedPagesSource : public CPrintPageSource {
public:
  int GetPageCount() const override { return 3; }
  void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int option) override
  {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (int i = 0; i < page; ++i) dc.DrawRectangle(left + 200 + i * 400, top + 200, 200, 200);
    if (option) dc.DrawRectangle(right - 400, bottom - 400, 200, 200);
  }
};

// The separate dark areas of one page of the PDF, rendered at 20 dots an inch.
int CountMarks(const std::string& pdf, int page)
{
  CTempDir dir;
  const std::string prefix = dir / "page";
  pdftext::RunCommand("pdftoppm -r 20 -gray -png -singlefile -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " '" + pdf + "' '" + prefix + "'");
  wxImage image(prefix + ".png", wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return -1;
  const int w = image.GetWidth(), h = image.GetHeight();
  std::vector<char> seen(static_cast<size_t>(w) * h, 0);
  const auto dark = [&](int x, int y) { return image.GetRed(x, y) < 128; };
  int marks = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[y * w + x] || !dark(x, y)) continue;
      ++marks;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[y * w + x] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !dark(nx, ny)) continue;
          seen[ny * w + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  return marks;
}

std::vector<int> MarksOfEveryPage(const std::string& pdf)
{
  std::vector<int> marks;
  for (int page = 1; page <= pdftext::PageCount(pdf); ++page) marks.push_back(CountMarks(pdf, page));
  return marks;
}

struct SCupsJob {
  SCupsJob()
  {
    EnsureImageHandlers();
    // Unattended: straight to the default printer, which the private daemon names.
    defaults = std::make_unique<CPrinterDefaults>(std::make_unique<CCupsPrinterDirectory>(),
                                                  std::make_unique<CWxPrintRunner>(false));
    job = std::make_unique<CPrintJob>(nullptr, *defaults);
    job->SetPageSource(&source);
    job->SetPaperA4();
    job->SetOrientation(2);
    job->ReadPrinter(nullptr);
    job->NumberPages();
  }
  CMarkedPagesSource source;
  std::unique_ptr<CPrinterDefaults> defaults;
  std::unique_ptr<CPrintJob> job;
};

// GTK hands the job to CUPS from its main loop.
void Pump() { wxTheApp->Yield(true); }

}  // namespace

// Both prints in one test: the queue writes into the user's one PDF folder, so no other process may
// print there at the same time.
TEST(CupsPrintTest, PagesReachTheDefaultQueueAsChosenWithOrWithoutNumbers)
{
  if (const std::string why = CPrivateCups::Unavailable(); !why.empty()) GTEST_SKIP() << why;
  CPrivateCups daemon;
  ASSERT_EQ(daemon.Error(), "");
  SCupsJob cups;
  EXPECT_TRUE(cups.job->HasDefaultPrinter());
  EXPECT_EQ(cups.defaults->GetPrinterName(), CPrivateCups::kQueue);

  ASSERT_EQ(cups.job->Print(true), EPrintResult::Printed);
  std::string pdf = daemon.WaitForPrintedPdf(Pump);
  ASSERT_FALSE(pdf.empty()) << daemon.ErrorLog();
  EXPECT_EQ(MarksOfEveryPage(pdf), (std::vector<int>{2, 3, 4}));

  cups.job->ParsePageList("1,3", 3);
  cups.job->SetOptionFlag(0);
  ASSERT_EQ(cups.job->Print(false), EPrintResult::Printed);
  pdf = daemon.WaitForPrintedPdf(Pump);
  ASSERT_FALSE(pdf.empty()) << daemon.ErrorLog();
  EXPECT_EQ(MarksOfEveryPage(pdf), (std::vector<int>{1, 3}));
}
