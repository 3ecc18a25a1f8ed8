// The printed special-tools list for real: rows drawn by the printout the printer gets, into a PDF
// that is read back; pages hold what fits above the footer and break as they are counted.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "model/SpecialToolItem.h"
#include "print/PdfPrintRunner.h"
#include "print/PrintFakes.h"
#include "print/PrintJob.h"
#include "print/ToolListPageSource.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

namespace {

// Prints tool lists into a PDF and reads its words, fonts, images and page count back to compare
// them with what the page source counted. CToolList holds the folder, printer defaults, job and
// page source together: rows are added first, NumberPages then reads the printer and counts, and
// Print writes the file that the reading methods open. Repeated prints of one list go to the same
// path, so the readers show the latest. The text store and the current language are shared beyond
// a single list, so the destructor clears the store and the language test puts the language back.
const char kDate[] = "2024-05-01";

// Columns that no test varies are fixed or derived from the number: W1 also gets TW1 and AW1. The
// defaults give a plain tool that belongs to no set and has an order number without signs.
CSpecialToolItem Tool(const std::string& number, const std::string& description, const std::string& order = "4711",
                      const std::string& kind = CSpecialToolItem::kKindTool, int setState = CSpecialToolItem::kOtherRow)
{
  CSpecialToolItem row(number, description, "Usage", "T" + number, "", "Qor-Pelvanor", "SPEZW", "21", "K101", "01",
                       "A" + number, "");
  row.SetKindText(kind);
  row.SetSetState(setState);
  row.SetOrderNumber(order);
  return row;
}

// Numbers have the same length for every index used here, 0 giving W1000 and 119 giving W1119, so
// none is the beginning of another.
std::string Number(int i) { return "W" + std::to_string(1000 + i); }

// A tool list printed into a PDF on the application's one print data, left landscape by a picture print.
class CToolList {
public:
  CToolList() : m_pdf(m_dir / "tools.pdf")
  {
    // The store takes the language in force at this moment, so a test that wants another language
    // must set it before it builds the list.
    CTextStore::Instance().SetCurrentLanguage(GetCurrentLanguage());
    CTextStore::Instance().Replace(
        {{"2051", "Sonderwerkzeuge"}, {"3106", "Werkzeug"}, {"3213", "Bestellnummer"}, {"3108", "Tafel"}});
    auto runner = std::make_unique<CPdfPrintRunner>(m_pdf);
    m_defaults = MakeDefaults("Werkstatt-Laser", std::move(runner));
    m_job = std::make_unique<CPrintJob>(nullptr, *m_defaults);
    m_job->SetPaperA4();
    m_job->SetOrientation(2);
    // Runs after the landscape setting because it has to override it: the portrait test below
    // finds upright pages although the job was set to orientation 2 just before.
    m_source.PrepareJob(*m_job);
  }
  ~CToolList() { CTextStore::Instance().Clear(); }

  void Add(const CSpecialToolItem& row) { m_source.AddRow(row); }
  // Rows with plain numbers, one line each unless the description is long.
  void AddTools(int count, const std::string& description = "Abzieher")
  {
    for (int i = 0; i < count; ++i) Add(Tool(Number(i), description + "-" + std::to_string(i)));
  }
  // What the preview does before it shows the pages.
  int NumberPages()
  {
    // The printer is read before counting, since the number of rows on a page depends on the
    // paper.
    m_job->ReadPrinter(nullptr);
    return m_job->NumberPages();
  }
  // With false only the pages last given to ParsePageList are printed; the PDF then holds just
  // those.
  EPrintResult Print(bool all = true) { return m_job->Print(all); }

  CPrintJob& Job() { return *m_job; }
  CToolListPageSource& Source() { return m_source; }
  const std::string& Pdf() const { return m_pdf; }
  int Pages() const { return pdftext::PageCount(m_pdf); }
  std::string Text(int page) const { return pdftext::PageText(m_pdf, page); }
  std::vector<pdftext::SWord> Words(int page) const { return pdftext::PageWords(m_pdf, page); }
  std::string Fonts() const { return pdftext::RunCommand("pdffonts '" + m_pdf + "'"); }
  int ImageCount(int page) const { return pdftext::ImageCount(m_pdf, page); }

private:
  // Has to stand first: m_inMedium and m_pdf are initialised from it, and members are destroyed in
  // reverse order, so the folder outlasts the others.
  CTempDir m_dir;
  CInFolder m_inMedium{m_dir.Path()};
  std::string m_pdf;
  std::unique_ptr<CPrinterDefaults> m_defaults;
  std::unique_ptr<CPrintJob> m_job;
  CToolListPageSource m_source{"K101 Pelvanor 1200", "21 Motor", kDate};
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using TPages = std::vector<std::vector<pdftext::SWord>>;

// The words of every page of the last print.
TPages AllWords(const CToolList& list)
{
  TPages pages;
  // PDF pages count from 1 and the vector from 0, so page p lands at index p - 1; PageOf adds the
  // one back.
  for (int page = 1; page <= list.Pages(); ++page) pages.push_back(list.Words(page));
  return pages;
}

// The page (1-based) whose text holds the word, 0 when none does.
int PageOf(const TPages& pages, const std::string& word)
{
  // The first match wins, so this suits words that occur once, such as a row's number. The date,
  // which is on every page, would always give 1.
  for (size_t i = 0; i < pages.size(); ++i)
    if (pdftext::Find(pages[i], word)) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

TEST(ToolListPrintTest, ShortRowsFillPagesOfFifty)
{
  CToolList list;
  list.AddTools(120);
  ASSERT_EQ(list.NumberPages(), 3);
  // 120 rows make pages of rows 0-49, 50-99 and 100-119: rows count from 0, pages from 1.
  const int first[] = {0, 50, 100}, count[] = {50, 50, 20};
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(list.Source().GetFirstRow(page), first[page - 1]) << page;
    EXPECT_EQ(list.Source().GetRowCount(page), count[page - 1]) << page;
  }
  EXPECT_EQ(list.Source().GetRowCount(4), 0);
  ASSERT_EQ(list.Print(), EPrintResult::Printed);
  ASSERT_EQ(list.Pages(), 3);
  const TPages words = AllWords(list);
  // The indexes lie on both sides of each break: i / 50 + 1 puts row 49 on page 1, row 50 on page
  // 2 and row 119 on page 3.
  for (int i : {0, 49, 50, 99, 100, 119}) EXPECT_EQ(PageOf(words, Number(i)), i / 50 + 1) << Number(i);

  // Every page has the header, the column titles and the footer.
  for (int page = 1; page <= 3; ++page) {
    const std::string text = list.Text(page);
    EXPECT_TRUE(Has(text, "Sonderwerkzeuge K101 Pelvanor 1200")) << page;
    EXPECT_TRUE(Has(text, "21 Motor")) << page;
    EXPECT_TRUE(Has(text, "Werkzeug") && Has(text, "Bestellnummer") && Has(text, "Tafel")) << page;
    EXPECT_TRUE(Has(text, kDate)) << page;
  }
}

TEST(ToolListPrintTest, WrappedDescriptionsGiveFewerRowsAndTheCountIsWhatPrints)
{
  CToolList list;
  const std::string longText =
      "Abzieher fuer das Kegelrollenlager der Hinterradschwinge mit Druckstueck, Spindel und zwei "
      "Zughaken, nur zusammen mit der Aufnahme fuer die Lagerschale zu verwenden";
  list.AddTools(120, longText);
  const int pages = list.NumberPages();
  EXPECT_GT(pages, 3) << "three lines a row do not fit fifty to a page";
  // The running sum has to equal the first row of each page, so a row skipped or counted twice
  // shows at the page where it happens. The total of 120 shows that none is left over.
  int rows = 0;
  for (int page = 1; page <= pages; ++page) {
    EXPECT_LT(list.Source().GetRowCount(page), 50) << page;
    EXPECT_EQ(list.Source().GetFirstRow(page), rows) << page;
    rows += list.Source().GetRowCount(page);
  }
  EXPECT_EQ(rows, 120);

  ASSERT_EQ(list.Print(), EPrintResult::Printed);
  ASSERT_EQ(list.Pages(), pages);
  // Asked again after printing: the printout must not have changed the count that was made for the
  // preview.
  EXPECT_EQ(list.Source().GetPageCount(), pages);
  const TPages all = AllWords(list);
  for (int page = 1; page <= pages; ++page) {
    // Finding both the first and the last counted row on the page pins its two breaks; a shift by
    // a single row would move one of them to a neighbour.
    const int first = list.Source().GetFirstRow(page), last = first + list.Source().GetRowCount(page) - 1;
    EXPECT_EQ(PageOf(all, Number(first)), page) << Number(first);
    EXPECT_EQ(PageOf(all, Number(last)), page) << Number(last);
    // No row runs into the footer: every word above the date's line.
    const auto& words = all[static_cast<size_t>(page - 1)];
    const pdftext::SWord* date = pdftext::Find(words, kDate);
    ASSERT_TRUE(date) << page;
    // The date and the page number are passed over because they form the footer themselves. For
    // the rest yMax is a word's lower edge, as y grows downwards, and it has to stay above the top
    // of the date.
    for (const pdftext::SWord& w : words)
      if (w.text != kDate && w.text != std::to_string(page)) {
        EXPECT_LT(w.yMax, date->yMin) << w.text;
      }
  }
}

TEST(ToolListPrintTest, AnEmptyListHasNoPages)
{
  CToolList list;
  EXPECT_EQ(list.Source().GetPageCount(), 0);
  EXPECT_EQ(list.NumberPages(), 0);
  EXPECT_EQ(list.Print(), EPrintResult::NoPages);
  // A page beyond the rows would show its frame only; nothing of a row.
  CSpecialToolItem hidden = Tool("W1", "Member");
  // Must be set before Add, because the flag is looked at when the row is offered to the source.
  // Changing this local row later would not reach the list.
  hidden.SetShownFlag(0);
  list.Add(hidden);
  EXPECT_TRUE(list.Source().GetRows().empty()) << "a hidden row is not copied";
}

TEST(ToolListPrintTest, SetsShowTheirSignAndOpenSetsTheirMembers)
{
  // Prints the same rows with the set closed and its members hidden, or with the set open and its
  // members shown, so the two results differ only by that state.
  const auto print = [](bool open) {
    CToolList list;
    list.Add(Tool("W800", "Satz", "4711", CSpecialToolItem::kKindSet,
                  open ? CSpecialToolItem::kSetOpen : CSpecialToolItem::kSetClosed));
    for (const char* member : {"W801", "W802"}) {
      CSpecialToolItem row = Tool(member, "Teil", "4712", CSpecialToolItem::kKindMember,
                                  open ? CSpecialToolItem::kMemberShown : CSpecialToolItem::kOtherRow);
      row.SetShownFlag(open ? 1 : 0);
      list.Add(row);
    }
    // A number made of dashes with no description stands for the separator. The check below looks
    // for a shorter run, so it does not depend on all 230 fitting on the line.
    list.Add(Tool(std::string(230, '-'), ""));
    list.Add(Tool("W900", "Einzeln"));
    list.NumberPages();
    EXPECT_EQ(list.Print(), EPrintResult::Printed);
    // Text and words are taken out as values here, since the list that reads the PDF ends with the
    // lambda.
    return std::make_pair(list.Text(1), list.Words(1));
  };
  const auto [closed, closedWords] = print(false);
  EXPECT_TRUE(Has(closed, "(+)"));
  EXPECT_FALSE(Has(closed, "W801")) << "the members of a closed set stay out";
  EXPECT_TRUE(Has(closed, "-----------------------------------")) << "the separator row";
  EXPECT_TRUE(Has(closed, "W900"));

  const auto [open, openWords] = print(true);
  EXPECT_TRUE(Has(open, "(-)"));
  const pdftext::SWord* set = pdftext::Find(openWords, "W800");
  const pdftext::SWord* member = pdftext::Find(openWords, "W801");
  const pdftext::SWord* single = pdftext::Find(openWords, "W900");
  ASSERT_TRUE(set && member && single && pdftext::Find(openWords, "W802"));
  EXPECT_GT(member->yMin, set->yMax) << "the members follow their set";
  // W900 belongs to no set. Equal left edges mean that a member keeps the width of the sign column
  // although nothing is printed in it.
  EXPECT_NEAR(member->xMin, single->xMin, 1.0) << "members have an empty sign column";
  EXPECT_FALSE(Has(open, "(+)"));
  // Searching from the front and from the back gives the same position only when the sign occurs
  // once, which leaves it to the set's row.
  EXPECT_EQ(open.find("(-)"), open.rfind("(-)")) << "members have no sign";
}

TEST(ToolListPrintTest, OrderSignsPrintABoldBangAndTheIconInsteadOfTheNumber)
{
  wxImage greenImage(16, 16);
  greenImage.SetRGB(wxRect(0, 0, 16, 16), 0, 255, 0);
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(greenImage));
  const auto print = [&](const std::string& order) {
    // Kept on the heap and returned, so that text, fonts and images can still be read from its PDF
    // after the lambda has ended.
    auto list = std::make_unique<CToolList>();
    list->Source().GetRowPainter().SetIcon(icon);
    list->Add(Tool("W1", "Abzieher", order));
    list->NumberPages();
    EXPECT_EQ(list->Print(), EPrintResult::Printed);
    return list;
  };
  const auto plain = print("4711");
  EXPECT_TRUE(Has(plain->Text(1), "4711"));
  EXPECT_FALSE(Has(plain->Fonts(), "Bold")) << plain->Fonts();
  EXPECT_EQ(plain->ImageCount(1), 0);

  // The three orders separate the signs: 4711 alone prints as it is, 4711!> gives a bang and one
  // image, and a lone ! gives the bang without an image. So the > is what brings the icon.
  const auto signs = print("4711!>");
  const std::string text = signs->Text(1);
  EXPECT_FALSE(Has(text, "4711")) << "the number itself is not printed";
  EXPECT_TRUE(Has(text, "!"));
  EXPECT_TRUE(Has(signs->Fonts(), "Bold")) << "the bang is bold";
  EXPECT_EQ(signs->ImageCount(1), 1) << "the indicator icon";

  const auto bang = print("!");
  EXPECT_TRUE(Has(bang->Text(1), "!"));
  EXPECT_EQ(bang->ImageCount(1), 0);
}

TEST(ToolListPrintTest, LanguageEightPrintsLarger)
{
  const auto heights = [](const std::string& language) {
    // Set before the list is built, because its constructor passes the current language on to the
    // text store.
    SetCurrentLanguage(language);
    CToolList list;
    list.Add(Tool("W1", "Abzieher"));
    list.NumberPages();
    EXPECT_EQ(list.Print(), EPrintResult::Printed);
    // Put back right after printing, ahead of the early return below, so that later tests do not
    // run in language 08.
    SetCurrentLanguage("01");
    const auto words = list.Words(1);
    const pdftext::SWord* title = pdftext::Find(words, "Sonderwerkzeuge");
    const pdftext::SWord* row = pdftext::Find(words, "Abzieher");
    const pdftext::SWord* column = pdftext::Find(words, "Bestellnummer");
    const pdftext::SWord* page = pdftext::Find(words, "1");
    EXPECT_TRUE(title && row && column && page) << language;
    // A failed EXPECT does not leave the lambda, so this check keeps null pointers from being
    // read. The empty vector then stops the test at the size checks.
    if (!(title && row && column && page)) return std::vector<double>{};
    return std::vector<double>{title->yMax - title->yMin, row->yMax - row->yMin, column->yMax - column->yMin,
                               page->yMax - page->yMin};
  };
  const std::vector<double> normal = heights("01"), large = heights("08");
  ASSERT_EQ(normal.size(), 4u);
  ASSERT_EQ(large.size(), 4u);
  // Heights are compared as ratios, so their unit drops out. The header should grow by 66/62,
  // about 1.065, and the other texts by 42/38, about 1.105. These lie 0.04 apart, more than the
  // tolerance of 0.03, so a text growing by the other ratio would be noticed.
  EXPECT_NEAR(large[0] / normal[0], 66.0 / 62.0, 0.03) << "the header";
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(large[i] / normal[i], 42.0 / 38.0, 0.03) << "text " << i;
}

TEST(ToolListPrintTest, FooterShowsTheDateAndThePageNumberByTheOption)
{
  CToolList list;
  list.AddTools(60);
  ASSERT_EQ(list.NumberPages(), 2);
  ASSERT_EQ(list.Print(), EPrintResult::Printed);
  for (int page = 1; page <= 2; ++page) {
    const auto words = list.Words(page);
    const pdftext::SWord* date = pdftext::Find(words, kDate);
    const pdftext::SWord* number = pdftext::Find(words, std::to_string(page));
    ASSERT_TRUE(date && number) << page;
    EXPECT_NEAR(number->yMax, date->yMax, 3.0) << "on the footer line";
    // Centred after the date in the page's width less 45 mm.
    int left, top, right, bottom;
    list.Job().GetMetrics().GetPageArea(left, top, right, bottom);
    // The page area is in tenths of a millimetre: 450 is the 45 mm, and 72 / 254 turns tenths into
    // points. With a width of 2100 the middle lies (2100 - 450) / 2 = 825 tenths, about 234
    // points, to the right of the date's end.
    EXPECT_NEAR((number->xMin + number->xMax) / 2, date->xMax + (right - left - 450) / 2.0 * 72 / 254, 6.0);
  }
  // Page numbers are on until this call, as the first print shows. The same list is printed again
  // with nothing else changed.
  list.Job().SetOptionFlag(0);
  ASSERT_EQ(list.Print(), EPrintResult::Printed);
  for (int page = 1; page <= 2; ++page) {
    const auto words = list.Words(page);
    const pdftext::SWord* date = pdftext::Find(words, kDate);
    ASSERT_TRUE(date) << page;
    // The digit alone proves nothing, since it could stand elsewhere on the page. Only a match
    // whose lower edge is within 3 points of the date's counts as a page number.
    for (const pdftext::SWord& w : words)
      EXPECT_FALSE(w.text == std::to_string(page) && std::abs(w.yMax - date->yMax) < 3.0) << "no page number";
  }
}

TEST(ToolListPrintTest, PagesArePortraitA4InThePdfAndInThePreview)
{
  CToolList list;
  list.AddTools(3);
  list.NumberPages();
  const SPrinterMetrics& metrics = list.Job().GetMetrics();
  EXPECT_LT(metrics.horzRes, metrics.vertRes) << "the preview lays out on portrait paper";
  ASSERT_EQ(list.Print(), EPrintResult::Printed);
  double width = 0, height = 0;
  const std::string info = pdftext::RunCommand("pdfinfo '" + list.Pdf() + "'");
  ASSERT_EQ(std::sscanf(info.c_str() + info.find("Page size:"), "Page size: %lf x %lf", &width, &height), 2);
  // PDF sizes are in points: 210 mm * 72 / 25.4 = 595.3 and 297 mm * 72 / 25.4 = 841.9.
  EXPECT_NEAR(width, 595.3, 0.5) << "A4 portrait";
  EXPECT_NEAR(height, 841.9, 0.5);

  // The preview's sheet is upright too, and shows the page's rows.
  wxImage image(900, 900);
  {
    // The context has its own block because wx brings the drawing into the image for certain only
    // when the graphics context is flushed or destroyed. The pixels are read after that.
    wxGCDC dc(wxGraphicsContext::Create(image));
    list.Job().DrawPreviewPage(false, 1, dc, wxRect(0, 0, 900, 900));
  }
  // The limits start inverted, so the first white pixel sets all four. Without any white pixel
  // right stays below left, and the ASSERT stops the test before the division.
  int left = 900, right = -1, top = 900, bottom = -1;
  // Inside the item's frame, whose bottom and right edges are white.
  for (int y = 2; y < 898; ++y)
    for (int x = 2; x < 898; ++x)
      if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GT(right, left);
  // The box around the white pixels is taken as the sheet. Upright A4 gives about 1.41, a
  // landscape one would give about 0.71.
  EXPECT_NEAR(static_cast<double>(bottom - top) / (right - left), 297.0 / 210.0, 0.05);
}

TEST(ToolListPrintTest, APageLooksTheSameAloneOrAfterOthers)
{
  CToolList list;
  // Page 1 ends with a very long number; page 2 has short ones only.
  list.AddTools(49);
  // The fiftieth row, so it fills page 1, as fifty short rows make a page; the ten K rows then
  // start page 2.
  list.Add(Tool("W-LANGE-NUMMER-12345678", "Lang"));
  for (int i = 0; i < 10; ++i) list.Add(Tool("K" + std::to_string(i), "Kurz" + std::to_string(i)));
  ASSERT_EQ(list.NumberPages(), 2);
  ASSERT_EQ(list.Print(), EPrintResult::Printed);
  // Both word lists are kept in variables because Find returns pointers to their words.
  const auto second = list.Words(2), first = list.Words(1);
  const pdftext::SWord* after = pdftext::Find(second, "Kurz0");
  const pdftext::SWord* wide = pdftext::Find(first, "Lang");
  ASSERT_TRUE(after && wide);
  // The long number pushes the descriptions on page 1 to the right. Page 2 has to begin at least
  // 20 points further left, which fails if the widest number is carried over from the page before.
  EXPECT_LT(after->xMin, wide->xMin - 20) << "page 2 starts its number column afresh";
  const double afterX = after->xMin;

  list.Job().ParsePageList("2", 2);
  ASSERT_EQ(list.Print(false), EPrintResult::Printed);
  ASSERT_EQ(list.Pages(), 1);
  // The second page of the list is now the only page in the PDF, so it is read as page 1.
  const auto words = list.Words(1);
  const pdftext::SWord* alone = pdftext::Find(words, "Kurz0");
  ASSERT_TRUE(alone);
  // Printed alone, the page never had page 1 laid out in front of it; the same left edge shows
  // that its columns depend on its own rows.
  EXPECT_NEAR(alone->xMin, afterX, 0.5);
  EXPECT_FALSE(pdftext::Find(words, "Lang")) << "page 2 alone";
}
