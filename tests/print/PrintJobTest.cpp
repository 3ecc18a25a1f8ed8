// The print job: its page set, paper and orientation in the application's one print data, the
// metrics both the preview and the printer lay out by, and what a print reports.
#include <memory>

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "print/JobPrintout.h"
#include "print/PrintJob.h"
#include "print/PrintFakes.h"

namespace {

// The runner is handed on to the defaults, and the raw pointer taken before the move lets a test
// read what it recorded. It is valid only as long as defaults lives. The job refers to the
// defaults as well, so it is declared last and destroyed first.
struct SJobFixture {
  explicit SJobFixture(const std::string& printer = "Werkstatt-Laser", EPrintResult answer = EPrintResult::Printed)
  {
    auto answering = std::make_unique<CAnsweringRunner>(answer);
    runner = answering.get();
    defaults = MakeDefaults(printer, std::move(answering));
    job = std::make_unique<CPrintJob>(nullptr, *defaults);
  }
  CAnsweringRunner* runner = nullptr;
  std::unique_ptr<CPrinterDefaults> defaults;
  std::unique_ptr<CPrintJob> job;
};

}  // namespace

TEST(PrintJobTest, PagesAreChosenToggledAndStartAfreshForEveryPrintout)
{
  SJobFixture f;
  // The job is given only an address, so a source must live as long as the job still uses it.
  CRecordingSource three(3);
  f.job->SetPageSource(&three);
  EXPECT_EQ(f.job->GetPageCount(), 0) << "no count before the pages are numbered";
  // Numbering asks the source for its count and chooses every page, which is why the list then
  // reads "1-3".
  EXPECT_EQ(f.job->NumberPages(), 3);
  EXPECT_EQ(f.job->FormatPageList(3), "1-3");
  f.job->TogglePage(2);
  EXPECT_EQ(f.job->FormatPageList(3), "1,3");
  // Page 2 was out already, so these two calls put it in and take it out again.
  f.job->TogglePage(2);
  f.job->TogglePage(2);
  EXPECT_EQ(f.job->FormatPageList(3), "1,3") << "toggling twice leaves the set as it was";
  EXPECT_FALSE(f.job->IsPageChosen(2));

  // The same job for the next printout: nothing of the last choice survives.
  f.job->ParsePageList("5-", 9);
  CRecordingSource two(2);
  f.job->SetPageSource(&two);
  // Numbering replaces the set instead of trimming it: the open range "5-" chosen before has no
  // page in a source of two, yet both pages are chosen now.
  EXPECT_EQ(f.job->NumberPages(), 2);
  EXPECT_EQ(f.job->GetPageSet(), (std::set<int>{1, 2}));

  CRecordingSource none(0);
  f.job->SetPageSource(&none);
  EXPECT_EQ(f.job->NumberPages(), 0);
  EXPECT_TRUE(f.job->GetPageSet().empty());
  EXPECT_EQ(f.job->FormatPageList(0), "");
}

TEST(PrintJobTest, PaperAndOrientationStayInTheApplicationsPrintData)
{
  SJobFixture f;
  // Built on the same defaults as f.job, so both jobs work on one print data while each keeps
  // metrics of its own.
  CPrintJob other(nullptr, *f.defaults);
  // A reference, so the checks below see each change without fetching the data again.
  const wxPrintData& data = f.defaults->GetPrintData();

  f.job->ReadPrinter(nullptr);
  const SPrinterMetrics portrait = f.job->GetMetrics();
  // A4 is 2100 by 2970 tenths of a millimetre. At 600 dpi the width is 2100 * 600 / 254, about
  // 4961 dots, less a margin of 100 on both sides: 4761. The height comes to 7016 - 200 = 6816.
  EXPECT_EQ(portrait, (SPrinterMetrics{4761, 6816, 600, 600, 100, 100})) << "A4 when no paper is set";

  f.job->SetPaperA4();
  // 2 stands for landscape and 1 for portrait.
  f.job->SetOrientation(2);
  EXPECT_EQ(data.GetPaperId(), wxPAPER_A4);
  EXPECT_EQ(data.GetOrientation(), wxLANDSCAPE);
  f.job->SetOrientation(3);
  f.job->SetOrientation(0);
  EXPECT_EQ(data.GetOrientation(), wxLANDSCAPE) << "other kinds change nothing";
  // Metrics are a snapshot taken by ReadPrinter, so a job has to read again after the paper or the
  // orientation has changed.
  other.ReadPrinter(nullptr);
  EXPECT_EQ(other.GetMetrics(), (SPrinterMetrics{6816, 4761, 600, 600, 100, 100}))
      << "another job of the program sees the landscape sheet";

  other.SetOrientation(1);
  other.SetOrientation(2);
  EXPECT_EQ(data.GetOrientation(), wxLANDSCAPE);
  other.SetOrientation(1);
  EXPECT_EQ(data.GetOrientation(), wxPORTRAIT);

  // A paper chosen in the print dialog is measured from wx's paper list.
  f.defaults->GetPrintData().SetPaperId(wxPAPER_LETTER);
  f.job->ReadPrinter(nullptr);
  // Letter is 8.5 by 11 inches: 5100 - 200 = 4900 and 6600 - 200 = 6400 dots.
  EXPECT_EQ(f.job->GetMetrics(), (SPrinterMetrics{4900, 6400, 600, 600, 100, 100}));
  int left, top, right, bottom;
  f.job->GetMetrics().GetPageArea(left, top, right, bottom);
  // The margin of 100 dots in tenths of a millimetre: 100 * 254 / 600 = 42.3, cut to 42.
  EXPECT_EQ(left, 42);
  EXPECT_EQ(top, 42);
  // The area's size is converted by integer division and added to the corner: 4900 * 254 / 600 =
  // 2074, so the right edge is 2116.
  EXPECT_EQ(right, 42 + 4900 * 254 / 600);
  EXPECT_EQ(bottom, 42 + 6400 * 254 / 600);
}

TEST(PrintJobTest, ThePrinterIsTheDefaultOneUntilTheUserChoosesAnother)
{
  // With an empty name the fake directory reports that there is no default printer.
  SJobFixture without("");
  EXPECT_FALSE(without.job->HasDefaultPrinter());
  EXPECT_EQ(without.defaults->GetPrinterName(), "");
  without.job->ReadPrinter(nullptr);
  EXPECT_TRUE(without.job->GetMetrics().IsUsable()) << "without a printer the preview still shows the paper";

  SJobFixture with("Werkstatt-Laser");
  EXPECT_TRUE(with.job->HasDefaultPrinter());
  EXPECT_EQ(with.defaults->GetPrinterName(), "Werkstatt-Laser");
  // A name in the print data takes precedence over the system's default printer.
  with.defaults->GetPrintData().SetPrinterName(wxString::FromUTF8("Büro"));
  EXPECT_EQ(with.defaults->GetPrinterName(), "Büro");
  without.defaults->GetPrintData().SetPrinterName(wxString::FromUTF8("Büro"));
  EXPECT_TRUE(without.job->HasDefaultPrinter()) << "a printer chosen in the print dialog counts";
}

TEST(PrintJobTest, APrintReportsWhatBecameOfIt)
{
  struct SCase {
    EPrintResult answer;
    bool allPages;
    int announced;
  };
  // Page 2 is toggled off in every case, so a choice announces two pages and a print of all pages
  // still announces three. The runner's answer has to come back unchanged.
  for (const SCase& c : {SCase{EPrintResult::Printed, false, 2}, SCase{EPrintResult::Cancelled, false, 2},
                         SCase{EPrintResult::Failed, true, 3}, SCase{EPrintResult::Printed, true, 3}}) {
    SJobFixture f("Werkstatt-Laser", c.answer);
    CRecordingSource three(3);
    f.job->SetPageSource(&three);
    f.job->ReadPrinter(nullptr);
    f.job->NumberPages();
    f.job->TogglePage(2);
    EXPECT_EQ(f.job->Print(c.allPages), c.answer);
    // The runner starts at -1 and fills this from GetPageInfo, so a match also proves that it was
    // run.
    EXPECT_EQ(f.runner->m_maxPage, c.announced) << "all pages: " << c.allPages;
    EXPECT_EQ(f.runner->m_to, c.announced);
  }

  SJobFixture f;
  CRecordingSource three(3);
  f.job->SetPageSource(&three);
  f.job->ReadPrinter(nullptr);
  f.job->NumberPages();
  // Page 7 lies beyond the three pages, so the choice ends up empty.
  f.job->ParsePageList("7", 3);
  EXPECT_EQ(f.job->Print(false), EPrintResult::NoPages);
  CRecordingSource none(0);
  f.job->SetPageSource(&none);
  f.job->NumberPages();
  EXPECT_EQ(f.job->Print(true), EPrintResult::NoPages);
  // Both refusals above are decided before the runner is called.
  EXPECT_EQ(f.runner->m_runs, 0) << "nothing to print opens no print dialog";

  SJobFixture unread;
  unread.job->SetPageSource(&three);
  unread.job->NumberPages();
  EXPECT_EQ(unread.job->Print(true), EPrintResult::Printed) << "a job that never read the printer prints all the same";
  EXPECT_EQ(unread.runner->m_maxPage, 3);
}

TEST(PrintJobTest, ThePrintoutAnnouncesTheChosenPagesAndMapsTenthsOfAMillimetre)
{
  const SPrinterMetrics metrics = SPrinterMetrics::ForPaper(2970, 2100);
  CRecordingSource source(3);
  // The list holds page numbers of the source, and the last argument is the option passed on to
  // each PrintPage call.
  CJobPrintout printout(source, metrics, {1, 3}, 0);
  int minPage, maxPage, from, to;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 2, 1, 2}));
  EXPECT_FALSE(printout.HasPage(0));
  EXPECT_TRUE(printout.HasPage(2));
  // The argument is a position among the chosen pages, not a page number of the source: page 3 is
  // chosen, but it is printed as number 2.
  EXPECT_FALSE(printout.HasPage(3)) << "pages 1..k for k chosen pages";

  wxImage image(100, 100);
  {
    // The block ends the device context before the image it draws on. The printout is detached
    // from it first, so that it keeps no dangling pointer.
    wxGCDC dc(wxGraphicsContext::Create(image));
    printout.SetDC(&dc);
    // At 300 dpi a tenth of a millimetre is 300 / 254, about 1.18 pixels.
    printout.SetPPIPrinter(300, 300);
    // The printable area's corner is the device origin; the paper reaches 50 and 40 pixels beyond it.
    printout.SetPaperRectPixels(wxRect(-50, -40, 3508, 2480));
    ASSERT_TRUE(printout.OnPrintPage(2));
    printout.SetDC(nullptr);
  }
  ASSERT_EQ(source.m_drawn.size(), 1u);
  const SDrawnPage& drawn = source.m_drawn[0];
  EXPECT_EQ(drawn.page, 3) << "the second printed page is the third page of the source";
  EXPECT_EQ(drawn.option, 0);
  int left, top, right, bottom;
  metrics.GetPageArea(left, top, right, bottom);
  EXPECT_EQ(std::vector<int>({drawn.left, drawn.top, drawn.right, drawn.bottom}),
            std::vector<int>({left, top, right, bottom}));
  EXPECT_EQ(drawn.origin, wxPoint(-50, -40)) << "logical (0, 0) is the sheet's physical corner";
  // For a left edge of 42 this is -50 + 49.6, so the page starts almost exactly at the device
  // origin.
  EXPECT_NEAR(drawn.corner.x, -50 + left * 300 / 254.0, 1.0);
  EXPECT_NEAR(drawn.corner.y, -40 + top * 300 / 254.0, 1.0);

  CJobPrintout empty(source, metrics, {}, 1);
  empty.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, 0);
  // No context was ever set on this printout, so it has to refuse before drawing anything.
  EXPECT_FALSE(empty.OnPrintPage(1)) << "no device context, no page";
}

TEST(PrintJobTest, ThePrintoutFollowsThePageBreaksOfThePrintersDevice)
{
  // A source whose pages break otherwise on the printer's device than where they were counted.
  class CBreakingSource : public CRecordingSource {
  public:
    CBreakingSource() : CRecordingSource(3) {}
    // Records the rectangle and where it lands on the device, then changes the page count, as a
    // real source may when text wraps differently there.
    void LayOutPages(wxDC& dc, int left, int top, int right, int bottom) override
    {
      layouts.push_back({0, left, top, right, bottom, 0, wxPoint(dc.LogicalToDeviceX(0), dc.LogicalToDeviceY(0)),
                         wxPoint(dc.LogicalToDeviceX(left), dc.LogicalToDeviceY(top))});
      m_pageCount = nextCount;
    }
    int nextCount = 3;
    std::vector<SDrawnPage> layouts;
  };
  const SPrinterMetrics metrics = SPrinterMetrics::ForPaper(2100, 2970);
  struct SCase {
    bool allPages;
    std::vector<int> chosen;
    int printerCount, announced;
  };
  // The choice {1, 3} loses page 3 when the printer's device yields two pages, so one is
  // announced; with three pages both remain. All pages follow the new count whether it grows or
  // shrinks.
  const SCase cases[] = {
      {true, {1, 2, 3}, 4, 4},  // all pages are all the printer's pages
      {true, {1, 2, 3}, 2, 2},
      {false, {1, 3}, 2, 1},  // a choice keeps the pages that still exist
      {false, {1, 3}, 3, 2},
  };
  for (const SCase& c : cases) {
    CBreakingSource source;
    source.nextCount = c.printerCount;
    CJobPrintout printout(source, metrics, c.chosen, 1, c.allPages);
    wxImage image(100, 100);
    {
      wxGCDC dc(wxGraphicsContext::Create(image));
      // Context, resolution and paper rectangle must be set before OnPreparePrinting, because the
      // layout is mapped through them.
      printout.SetDC(&dc);
      printout.SetPPIPrinter(300, 300);
      printout.SetPaperRectPixels(wxRect(-50, -40, 2480, 3508));
      printout.OnPreparePrinting();
      printout.SetDC(nullptr);
    }
    int minPage, maxPage, from, to;
    // Asked only after the preparation, since the count may have changed there.
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, c.announced) << c.allPages << " " << c.printerCount;
    ASSERT_EQ(source.layouts.size(), 1u);
    int left, top, right, bottom;
    metrics.GetPageArea(left, top, right, bottom);
    EXPECT_EQ(source.layouts[0].right, right) << "laid out on the printable area";
    EXPECT_EQ(source.layouts[0].origin, wxPoint(-50, -40)) << "in tenths of a millimetre from the sheet's corner";
    EXPECT_NEAR(source.layouts[0].corner.x, -50 + left * 300 / 254.0, 1.0);
  }

  // Counting the pages lays them out first, on a page of the paper in force.
  SJobFixture f;
  CBreakingSource source;
  source.nextCount = 5;
  f.job->SetPageSource(&source);
  // Read first, so that the layout gets the area of a real sheet.
  f.job->ReadPrinter(nullptr);
  // The source began with three pages. Getting five shows that the count is taken after the
  // layout, not before it.
  EXPECT_EQ(f.job->NumberPages(), 5);
  ASSERT_EQ(source.layouts.size(), 1u);
  int left, top, right, bottom;
  f.job->GetMetrics().GetPageArea(left, top, right, bottom);
  EXPECT_EQ(std::vector<int>(
                {source.layouts[0].left, source.layouts[0].top, source.layouts[0].right, source.layouts[0].bottom}),
            std::vector<int>({left, top, right, bottom}));
}
