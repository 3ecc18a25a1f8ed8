// The header and footer bands drawn onto the pages WebKit printed: page numbers of their own on
// every page, the bands at the margins and never over the page's text, and clear failures.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include "display/PrintBandComposer.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

// fontconfig keeps its font caches for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// A4 in PDF points, 72 to the inch, rounded to whole points. The source pages are drawn at this
// size and the expected positions below are measured against it.
constexpr double kPageWidth = 595, kPageHeight = 842;

using pdftext::Find;
using pdftext::PageCount;
using pdftext::PageText;
using pdftext::PageWords;
using pdftext::SWord;

// The comparisons are strict, so two boxes that only share an edge do not count as overlapping. A
// band may end exactly where the body text begins.
bool Overlap(const SWord& a, const SWord& b)
{
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// The margins stay at their defaults, which the first test relies on when it expects 18 pt at the
// sides and 54 pt at the top and bottom.
SWebPrintSetup BandSetup(const std::string& header, const std::string& footer)
{
  SWebPrintSetup setup;  // 0.25 in left and right, 0.75 in top and bottom
  setup.header = header;
  setup.footer = footer;
  return setup;
}

// What WebKit gives: A4 pages whose text fills the room between the enlarged margins, from the
// first line at its top edge to the last one at its bottom edge.
void WriteSourcePdf(const std::string& path, int pages, const SWebPrintSetup& setup)
{
  // Margins are in inches and cairo counts in points from the top of the page downwards. The body
  // starts one band room below the top margin and ends one band room above the bottom margin,
  // which leaves those two strips free for the bands.
  const double top = setup.marginTop * 72 + CPrintBandComposer::BandRoom();
  const double bottom = kPageHeight - setup.marginBottom * 72 - CPrintBandComposer::BandRoom();
  const double left = setup.marginLeft * 72;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  for (int page = 1; page <= pages; ++page) {
    const std::string n = std::to_string(page);
    // cairo places text by its baseline. Adding the ascent puts the top of the line on the body's
    // top edge, and taking off the descent further down puts the last line on its bottom edge, so
    // a band that is even slightly too tall meets text.
    cairo_move_to(cr, left, top + extents.ascent);
    cairo_show_text(cr, ("Textanfang Seite" + n).c_str());
    cairo_move_to(cr, kPageWidth - setup.marginRight * 72 - 120, top + extents.ascent);
    cairo_show_text(cr, ("Rechtsoben" + n).c_str());
    cairo_move_to(cr, left, bottom - extents.descent);
    cairo_show_text(cr, ("Textende Seite" + n).c_str());
    cairo_move_to(cr, kPageWidth - setup.marginRight * 72 - 120, bottom - extents.descent);
    cairo_show_text(cr, ("Rechtsunten" + n).c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // The PDF is finished only when the surface's last reference goes. The context holds one too, so
  // both have to be destroyed before the composer opens the file.
  cairo_surface_destroy(surface);
}

}  // namespace

TEST(PrintBandComposerTest, EveryPageGetsItsOwnNumberAndTheBandsStayInTheRoomKeptFree)
{
  CTempDir dir;
  // A footer with a single &b has a left and a right part and no centre: the date goes left and
  // "&p/&P" goes right.
  const SWebPrintSetup setup = BandSetup("Qor-Pelvanor", "2024-05-01&b&p/&P");
  const std::string source = dir / "source.pdf", out = dir / "out.pdf";
  WriteSourcePdf(source, 3, setup);
  CPrintBandComposer composer(setup);
  std::string error;
  ASSERT_TRUE(composer.Compose(source, out, error)) << error;
  EXPECT_EQ(composer.GetPageCount(), 3);
  EXPECT_EQ(PageCount(out), 3);

  // The default margins in points: 0.25 * 72 = 18 and 0.75 * 72 = 54.
  const double left = 18, right = kPageWidth - 18, top = 54, bottom = kPageHeight - 54;
  const double bodyTop = top + CPrintBandComposer::BandRoom(), bodyBottom = bottom - CPrintBandComposer::BandRoom();
  for (int page = 1; page <= 3; ++page) {
    const std::string n = std::to_string(page);
    const std::string text = PageText(out, page);
    EXPECT_NE(text.find("Qor-Pelvanor"), std::string::npos) << text;
    EXPECT_NE(text.find("2024-05-01"), std::string::npos) << text;
    EXPECT_NE(text.find(n + "/3"), std::string::npos) << text;
    EXPECT_NE(text.find("Textanfang Seite" + n), std::string::npos) << "the page's own text is kept:\n" << text;
    EXPECT_NE(text.find("Textende Seite" + n), std::string::npos) << text;
    // No page may carry another page's number, as would happen if one band were drawn on all of
    // them. The plain text search is enough because all three numbers have one digit, so "1/3"
    // cannot be found inside "2/3".
    for (int other = 1; other <= 3; ++other)
      if (other != page) {
        EXPECT_EQ(text.find(std::to_string(other) + "/3"), std::string::npos) << text;
      }

    const std::vector<SWord> words = PageWords(out, page);
    const SWord* header = Find(words, "Qor-Pelvanor");
    const SWord* date = Find(words, "2024-05-01");
    const SWord* number = Find(words, n + "/3");
    ASSERT_TRUE(header && date && number) << "page " << page;
    EXPECT_NEAR(header->xMin, left, 1.5);
    EXPECT_NEAR(header->yMin, top, 2.5) << "the header stands at the top margin";
    EXPECT_NEAR(date->xMin, left, 1.5);
    EXPECT_NEAR(date->yMax, bottom, 2.5) << "the footer ends at the bottom margin";
    EXPECT_NEAR(number->xMax, right, 1.5) << "right-aligned at the right margin";
    EXPECT_NEAR(number->yMax, bottom, 2.5);
    // Two separate checks: each band word lies wholly outside the body's strip, and it meets none
    // of the words drawn by WriteSourcePdf. The prefixes pick those words out: "Text" for
    // Textanfang and Textende, "Rechts" for Rechtsoben and Rechtsunten.
    for (const SWord* band : {header, date, number}) {
      EXPECT_TRUE(band->yMax <= bodyTop || band->yMin >= bodyBottom) << band->text << " on page " << page;
      for (const SWord& w : words)
        if (w.text.find("Text") == 0 || w.text.find("Seite") == 0 || w.text.find("Rechts") == 0) {
          EXPECT_FALSE(Overlap(*band, w)) << band->text << " over " << w.text << " on page " << page;
        }
    }
  }
}

TEST(PrintBandComposerTest, ThreePartsStandLeftCentredAndRight)
{
  CTempDir dir;
  // The header has all three parts. The footer begins with its only &b, so the left part is empty
  // and the whole sentence stands on the right.
  SWebPrintSetup setup = BandSetup("Links&bMitte&bRechts", "&bSeite &p von &P");
  setup.marginLeft = 1.0;  // 72 pt
  const std::string source = dir / "source.pdf", out = dir / "out.pdf";
  WriteSourcePdf(source, 1, setup);
  CPrintBandComposer composer(setup);
  std::string error;
  ASSERT_TRUE(composer.Compose(source, out, error)) << error;
  const std::vector<SWord> words = PageWords(out, 1);
  const SWord* l = Find(words, "Links");
  const SWord* c = Find(words, "Mitte");
  const SWord* r = Find(words, "Rechts");
  // "Seite 1 von 1" holds the word "1" twice, so the page total is taken by its place as the last
  // word of the page and not by its text.
  const SWord* count = words.empty() ? nullptr : &words.back();
  ASSERT_TRUE(l && c && r && count);
  EXPECT_EQ(count->text, "1");
  EXPECT_NEAR(l->xMin, 72, 1.5);
  // The margins differ on purpose: the middle between them is (72 + 577) / 2 = 324.5 pt, while the
  // middle of the paper is 297.5 pt. Centring on the paper would fail here.
  EXPECT_NEAR((c->xMin + c->xMax) / 2, (72 + kPageWidth - 18) / 2, 1.5) << "centred between the margins";
  EXPECT_NEAR(r->xMax, kPageWidth - 18, 1.5);
  EXPECT_NEAR(count->xMax, kPageWidth - 18, 1.5) << "\"Seite 1 von 1\" ends at the right margin";
  EXPECT_NE(PageText(out, 1).find("Seite 1 von 1"), std::string::npos);
}

TEST(PrintBandComposerTest, PageCodesAreFilledIn)
{
  // Page 2 of 7 is filled in. An ampersand that does not start a page code stays as it is: in
  // "&&p" the first one is kept and the second forms &p, which gives "&2". A lone ampersand at the
  // end is kept too.
  struct SCase {
    const char* text;
    const char* filled;
  } cases[] = {
      {"&p/&P", "2/7"}, {"Seite &p von &P", "Seite 2 von 7"}, {"&&p", "&2"}, {"a&", "a&"}, {"&x&", "&x&"}, {"", ""},
  };
  for (const SCase& c : cases) EXPECT_EQ(CPrintBandComposer::FillPageNumbers(c.text, 2, 7), c.filled) << c.text;
}

TEST(PrintBandComposerTest, AnUnreadableSourceOrAnUnwritableOutputFails)
{
  CTempDir dir;
  const SWebPrintSetup setup = BandSetup("Qor-Pelvanor", "2024-05-01&b&p/&P");
  const std::string good = dir / "good.pdf";
  WriteSourcePdf(good, 2, setup);
  // The unnamed stream closes at the end of its statement and leaves a file of zero bytes. The
  // next two files begin like a PDF: one names a page tree that is not in it, the other has a page
  // tree without pages.
  std::ofstream(dir / "empty.pdf");
  std::ofstream(dir / "garbage.pdf") << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >> endobj\ntrailer << >>\n";
  std::ofstream(dir / "nopages.pdf") << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                                        "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                                        "trailer << /Root 1 0 R >>\n%%EOF\n";

  // The first four cases fail on the source. The last two have a good source and fail on the
  // output, once for a missing folder and once because the path is a folder itself.
  struct SCase {
    std::string source, output;
  } cases[] = {
      {dir / "missing.pdf", dir / "out1.pdf"}, {dir / "empty.pdf", dir / "out2.pdf"},
      {dir / "garbage.pdf", dir / "out3.pdf"}, {dir / "nopages.pdf", dir / "out4.pdf"},
      {good, dir / "no/such/folder/out.pdf"},  {good, dir.Path().string()},
  };
  for (const SCase& c : cases) {
    CPrintBandComposer composer(setup);
    std::string error;
    EXPECT_FALSE(composer.Compose(c.source, c.output, error)) << c.source << " -> " << c.output;
    EXPECT_FALSE(error.empty()) << c.source;
    EXPECT_EQ(composer.GetPageCount(), 0);
    // In the last case the output path is the test's own folder, which exists anyway. For the
    // others a failed run must leave no file behind.
    if (c.output != dir.Path().string()) {
      EXPECT_FALSE(std::filesystem::exists(c.output)) << c.output;
    }
  }
  // The good source still composes.
  CPrintBandComposer composer(setup);
  std::string error;
  EXPECT_TRUE(composer.Compose(good, dir / "out.pdf", error)) << error;
  EXPECT_EQ(composer.GetPageCount(), 2);
}
