// Picture sheets printed for real: sections read from a document, drawn by the printout the
// printer gets, into a PDF that is read back.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "controls/ImageHandlers.h"
#include "medium/TextCodec.h"
#include "print/PdfPrintRunner.h"
#include "print/PicturePageSource.h"
#include "print/PictureSectionList.h"
#include "print/PrintFakes.h"
#include "print/PrintJob.h"
#include "storage/Language.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

namespace {

// A fixed date, handed to the page source, lets the tests search for the footer's text.
const char kDate[] = "2024-05-01";

// Three picture sheets: a wide red picture, none, a tall green one under a heading with descenders.
class CSheets {
public:
  CSheets() : m_pdf(m_dir / "sheets.pdf")
  {
    // wxImage can write a PNG only once a handler for that format is registered, so this precedes
    // the SaveFile calls.
    EnsureImageHandlers();
    // The proportions, 4:1 and 1:2, make one picture limited by the area's width and the other by
    // its height. The pure colours let ColourBox find them on a rendered page.
    wxImage red(400, 100), green(100, 200);
    red.SetRGB(wxRect(0, 0, 400, 100), 255, 0, 0);
    green.SetRGB(wxRect(0, 0, 100, 200), 0, 255, 0);
    red.SaveFile(m_dir / "red.png", wxBITMAP_TYPE_PNG);
    green.SaveFile(m_dir / "green.png", wxBITMAP_TYPE_PNG);
    // An empty picture name leaves out the whole paragraph, which gives a section with a title and
    // no picture reference.
    const auto section = [&](const std::string& anchor, const std::string& title, const std::string& picture) {
      std::string xml = "<SECT STYLE=\"bildsch\" ANKER=\"" + anchor + "\"><TITLE>" + title + "</TITLE><SECT-CONTENT>";
      if (!picture.empty()) xml += "<PARA><REF-PICTURE LINK=\"" + (m_dir / picture) + "\">B</REF-PICTURE></PARA>";
      return xml + "</SECT-CONTENT></SECT>";
    };
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><TAVEN-OUT>" +
                            section("A", "Vorderrad", "red.png") + section("B", "Hinterrad", "") +
                            section("C", "Lenkergriff", "green.png") + "</TAVEN-OUT>";
    // The bytes FF FE mark little-endian UTF-16, matching the encoding the XML declares. The
    // stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(m_dir / "doc.xml", std::ios::binary) << "\xFF\xFE" << medium::Utf8ToUtf16Le(doc);
    std::vector<std::string> parameters{m_dir / "doc.xml"};
    m_sections.Load(parameters);

    auto runner = std::make_unique<CPdfPrintRunner>(m_pdf);
    // The plain pointer has to be taken before the move below, which leaves the unique_ptr empty.
    // Runs() needs it to ask for the run count.
    m_runner = runner.get();
    m_defaults = MakeDefaults("Werkstatt-Laser", std::move(runner));
    m_job = std::make_unique<CPrintJob>(nullptr, *m_defaults);
    // The source gets its sections before the job gets the source, and the pages are numbered
    // last, when paper, orientation and printer data are set.
    m_source.SetEntries(&m_sections);
    m_job->SetPageSource(&m_source);
    m_job->SetPaperA4();
    m_job->SetOrientation(2);
    m_job->ReadPrinter(nullptr);
    m_job->NumberPages();
  }

  CPrintJob& Job() { return *m_job; }
  const std::string& Pdf() const { return m_pdf; }
  std::string Text(int page) const { return pdftext::PageText(m_pdf, page); }
  int Runs() const { return m_runner->GetRunCount(); }
  // Page 1 rendered at 2 pixels a millimetre.
  wxImage Render(int page) const
  {
    // 50.8 dots an inch are 2 pixels a millimetre (50.8 / 25.4), so an A4 landscape sheet is about
    // 594 x 420 pixels. With -singlefile no page number is added to the name, so each call
    // overwrites the same page.png; the returned image is already loaded by then.
    const std::string prefix = m_dir / "page";
    pdftext::RunCommand("pdftoppm -r 50.8 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                        " '" + m_pdf + "' '" + prefix + "'");
    return wxImage(prefix + ".png", wxBITMAP_TYPE_PNG);
  }
  int ImageCount(int page) const { return pdftext::ImageCount(m_pdf, page); }

private:
  // The order of the members matters: the directory is built first, because the next members take
  // their paths from it, and is destroyed last. The job comes after the defaults and the source it
  // is given, so it goes before them.
  CTempDir m_dir;
  CInFolder m_inMedium{m_dir.Path()};
  std::string m_pdf;
  CPictureSectionList m_sections;
  CPicturePageSource m_source{kDate};
  CPdfPrintRunner* m_runner = nullptr;
  std::unique_ptr<CPrinterDefaults> m_defaults;
  std::unique_ptr<CPrintJob> m_job;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The box of the pixels of one colour.
wxRect ColourBox(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
{
  // The box starts inside out, so the first matching pixel sets all four edges. A channel may be
  // off by up to 39: for pure red, red must be at least 216 and green and blue at most 39.
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (std::abs(image.GetRed(x, y) - r) < 40 && std::abs(image.GetGreen(x, y) - g) < 40 &&
          std::abs(image.GetBlue(x, y) - b) < 40) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // If no pixel matched, right is still -1 and the box is empty. The edges are inclusive, hence
  // the + 1: columns 10 to 12 are 3 wide.
  return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

TEST(PicturePrintTest, ThreeSectionsGiveThreeLandscapeSheetsInDocumentOrder)
{
  CSheets sheets;
  ASSERT_EQ(sheets.Job().GetPageCount(), 3);
  ASSERT_EQ(sheets.Job().Print(true), EPrintResult::Printed);
  ASSERT_EQ(pdftext::PageCount(sheets.Pdf()), 3);
  double width = 0, height = 0;
  const std::string info = pdftext::RunCommand("pdfinfo '" + sheets.Pdf() + "'");
  // Parsing starts at the "Page size:" label. Both numbers, in points, must be read, as the height
  // is used again for the footer below.
  ASSERT_EQ(std::sscanf(info.c_str() + info.find("Page size:"), "Page size: %lf x %lf", &width, &height), 2);
  EXPECT_NEAR(width, 841.9, 0.5) << "A4 landscape";
  EXPECT_NEAR(height, 595.3, 0.5);

  const char* titles[] = {"Vorderrad", "Hinterrad", "Lenkergriff"};
  for (int page = 1; page <= 3; ++page) {
    const std::string text = sheets.Text(page);
    // Each title is looked for on all three pages, so a title on a wrong or a second page fails as
    // well as a missing one.
    for (int other = 1; other <= 3; ++other)
      EXPECT_EQ(Has(text, titles[other - 1]), other == page) << titles[other - 1] << " on page " << page;
    EXPECT_TRUE(Has(text, kDate)) << "page " << page;
    EXPECT_TRUE(Has(text, std::to_string(page) + "/3")) << "page " << page;
  }
  EXPECT_EQ(sheets.ImageCount(1), 1);
  EXPECT_EQ(sheets.ImageCount(2), 0) << "a section without a picture reference prints its heading only";

  // The heading 12 mm high, the footer inside the printable area (1 mm above its bottom).
  const auto words = pdftext::PageWords(sheets.Pdf(), 1);
  const pdftext::SWord* heading = pdftext::Find(words, "Vorderrad");
  const pdftext::SWord* date = pdftext::Find(words, kDate);
  const pdftext::SWord* number = pdftext::Find(words, "1/3");
  ASSERT_TRUE(heading && date && number);
  // Lengths here are in tenths of a millimetre, and 72 / 254 turns them into points: 120 becomes
  // about 34. The wide tolerance is there because the word's box follows the font's measures.
  EXPECT_NEAR(heading->yMax - heading->yMin, 120 * 72 / 254.0, 8.0);
  // 4761 dots at 600 an inch are 2015 tenths of a millimetre in whole numbers; with the 42 in
  // front that is 2057, or about 583 points down a sheet of 595.
  const double printableBottom = (42 + 4761 * 254 / 600) * 72 / 254.0;
  EXPECT_LE(date->yMax, printableBottom);
  EXPECT_LE(number->yMax, printableBottom);
  EXPECT_GT(date->yMin, height - 40) << "at the foot of the page";
  // The rest of the line runs from 42 + 150 to 2927 tenths of a millimetre, so its middle is
  // 1559.5, about 442 points.
  EXPECT_NEAR((number->xMin + number->xMax) / 2, (42 + 150 + 2927) / 2.0 * 72 / 254.0, 10.0)
      << "the page number centred in the rest of the line";
}

TEST(PicturePrintTest, PicturesAreFittedIntoTheirAreaKeepingTheirProportions)
{
  CSheets sheets;
  ASSERT_EQ(sheets.Job().Print(true), EPrintResult::Printed);
  // The area is 285 mm wide from 5.7 mm and ends 190 mm down the sheet; it starts 2 mm below the
  // heading's cell, which ends 4.2 + 5 + 0.2 + 12 mm down: 570 x 333 pixels from (11, 47) at 2 pixels a mm.
  const wxRect area(11, 47, 570, 333);
  const wxRect wide = ColourBox(sheets.Render(1), 255, 0, 0);
  // At 570 pixels wide, a 4:1 picture is about 142 high, which leaves some 95 rows free above and
  // below it in the area of 333.
  EXPECT_NEAR(wide.width, 570, 3) << "a wide picture fills the area's width";
  EXPECT_NEAR(static_cast<double>(wide.width) / wide.height, 4.0, 0.1);
  EXPECT_NEAR(wide.y - area.y, area.GetBottom() - wide.GetBottom(), 3) << "centred";
  // One pixel is taken off each side so that rounding at the picture's edge does not count as
  // leaving the area.
  EXPECT_TRUE(area.Contains(wxRect(wide).Deflate(1)));

  const wxRect tall = ColourBox(sheets.Render(3), 0, 255, 0);
  // At 333 pixels high, a 1:2 picture is about 166 wide, with some 202 columns free on either
  // side.
  EXPECT_NEAR(tall.height, 333, 3) << "a tall picture fills the area's height";
  EXPECT_NEAR(static_cast<double>(tall.height) / tall.width, 2.0, 0.05);
  EXPECT_NEAR(tall.x - area.x, area.GetRight() - tall.GetRight(), 3) << "centred";
}

TEST(PicturePrintTest, APictureThatFillsItsAreaKeepsClearOfTheHeadingAndTheFooter)
{
  CSheets sheets;
  ASSERT_EQ(sheets.Job().Print(true), EPrintResult::Printed);
  // Page 3 has the picture that uses the area's full height, so it comes closest to both the
  // heading and the footer.
  const wxImage page = sheets.Render(3);
  const wxRect picture = ColourBox(page, 0, 255, 0);
  ASSERT_FALSE(picture.IsEmpty());
  // The lowest row of the heading's ink (its descenders) and the highest of the footer's.
  int headingInk = -1, footerInk = page.GetHeight();
  for (int y = 0; y < page.GetHeight(); ++y)
    for (int x = 0; x < page.GetWidth(); ++x)
      if (page.GetRed(x, y) < 100 && page.GetGreen(x, y) < 100 && page.GetBlue(x, y) < 100) {
        // Dark pixels in the upper half count as heading, those in the lower half as footer. Rows
        // are visited downwards, so the last assignment leaves the heading's lowest row. The green
        // picture is never taken for ink, as its green channel is far above 100.
        if (y < page.GetHeight() / 2)
          headingInk = y;
        else
          footerInk = std::min(footerInk, y);
      }
  // Without these two checks a page with no ink found would pass: the start values -1 and the page
  // height lie far from any picture.
  ASSERT_GT(headingInk, 0);
  ASSERT_LT(footerInk, page.GetHeight());
  // 2 pixels a millimetre: at least 1 mm of white paper on either side of the picture.
  EXPECT_GE(picture.GetTop() - headingInk, 3)
      << "heading ink down to row " << headingInk << ", picture from row " << picture.GetTop();
  EXPECT_GE(footerInk - picture.GetBottom(), 3)
      << "picture down to row " << picture.GetBottom() << ", footer ink from row " << footerInk;
}

TEST(PicturePrintTest, ThePageChoiceAndThePageNumberOptionReachThePaper)
{
  CSheets sheets;
  // Print(false) below prints just these pages, so the PDF's second page is sheet 3.
  sheets.Job().ParsePageList("1,3", 3);
  ASSERT_EQ(sheets.Job().Print(false), EPrintResult::Printed);
  ASSERT_EQ(pdftext::PageCount(sheets.Pdf()), 2);
  EXPECT_TRUE(Has(sheets.Text(1), "Vorderrad"));
  EXPECT_TRUE(Has(sheets.Text(1), "1/3"));
  EXPECT_TRUE(Has(sheets.Text(2), "Lenker"));
  EXPECT_TRUE(Has(sheets.Text(2), "3/3")) << "the printed page keeps its own number";

  sheets.Job().SetOptionFlag(0);
  // The choice of pages 1 and 3 is still set, but Print(true) prints all three. The same PDF is
  // written again, so the checks below see the new run only.
  ASSERT_EQ(sheets.Job().Print(true), EPrintResult::Printed);
  ASSERT_EQ(pdftext::PageCount(sheets.Pdf()), 3);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(Has(sheets.Text(page), kDate));
    // The date is written with hyphens, so "/3" can come only from a page number.
    EXPECT_FALSE(Has(sheets.Text(page), "/3")) << "no page number with the option off";
  }
  EXPECT_EQ(sheets.Runs(), 2);
}

TEST(PicturePrintTest, LanguageEightPrintsTheNumberLarger)
{
  const auto numberHeight = [](const std::string& language) {
    // The language is global state: it is set before the sheets are built and put back right after
    // printing, before any check, so that other tests do not inherit it.
    const std::string before = GetCurrentLanguage();
    SetCurrentLanguage(language);
    CSheets sheets;
    const EPrintResult result = sheets.Job().Print(true);
    SetCurrentLanguage(before);
    EXPECT_EQ(result, EPrintResult::Printed);
    const auto words = pdftext::PageWords(sheets.Pdf(), 1);
    const pdftext::SWord* number = pdftext::Find(words, "1/3");
    // A number that is not found counts as height 0, which fails the checks below instead of
    // reading through a null pointer.
    return number ? number->yMax - number->yMin : 0.0;
  };
  const double usual = numberHeight("01"), eight = numberHeight("08");
  ASSERT_GT(usual, 0);
  // 42 / 38 is about 1.105. The tolerance of 0.04 stays above 1.06, so two numbers of equal size
  // would fail.
  EXPECT_NEAR(eight / usual, 42.0 / 38.0, 0.04);
}
