/*
 * Prints a list of tool rows on pages with a header, a footer and as many rows as fit. Rows are
 * copied in first; page breaks are then worked out by measuring them and cached as the first row
 * index of each page, together with a key of the conditions they were measured under. Page counts,
 * row ranges and PrintPage read that cache. Measuring and drawing share MakeFonts, DrawHeader and
 * the row painter class, so a change to one affects the breaks and the printed page alike.
 */
#include "print/ToolListPageSource.h"

#include <wx/dc.h>

#include <algorithm>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/KeyedListBox.h"
#include "controls/ResourceBitmaps.h"
#include "controls/VertBox.h"
#include "print/MeasuringPage.h"
#include "print/PrintJob.h"
#include "print/PrinterMetrics.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

namespace {

constexpr int kPortrait = 1;
constexpr const char* kFace = "Arial Unicode";
// The rows end this far above the page's bottom, where the footer line starts.
constexpr int kFooterGap = 50;
constexpr int kHeaderIndent = 155;
constexpr int kHeaderWidth = 400;
constexpr int kFooterIndent = 150;
// What the page number's centring leaves out of the page's width.
constexpr int kFooterRest = 450;
constexpr int kFooterHeight = 47;
// A row is followed by this much space.
constexpr int kRowGap = 1;
// Paper the pages break for when nobody laid them out on a device: A4 portrait.
constexpr int kToolSheetWidth = 2100, kToolSheetHeight = 2970;

}  // namespace

CToolListPageSource::CToolListPageSource(std::string modelText, std::string groupText, std::string publicationDate)
    : m_modelText(std::move(modelText)),
      m_groupText(std::move(groupText)),
      m_publicationDate(std::move(publicationDate))
{
  m_rowsPerPage = kMaxRowsPerPage;
  m_painter.SetIcon(LoadResourceIcon(kIndicatorIcon));
}

void CToolListPageSource::PrepareJob(CPrintJob& job)
{
  job.SetPageSource(this);
  job.SetOrientation(kPortrait);
}

void CToolListPageSource::CopyShownRows()
{
  // Rows are taken in list order. The type id test is what permits the static_cast, so items of
  // other types are passed over.
  if (!m_listBox) return;
  for (int i = 0; i < m_listBox->GetCount(); ++i) {
    const CKeyedItem* item = m_listBox->GetItemAt(i);
    if (item && item->GetType() == CSpecialToolItem::kTypeId) AddRow(*static_cast<const CSpecialToolItem*>(item));
  }
}

void CToolListPageSource::AddRow(const CSpecialToolItem& row)
{
  // Rows not flagged as shown are dropped here and so never count towards a page. A stored row is
  // a copy, and it makes the cached breaks stale, so they are discarded.
  if (!row.GetShownFlag()) return;
  m_rows.push_back(row);
  m_layout.reset();
}

CToolListPageSource::SLayoutKey CToolListPageSource::KeyFor(wxDC& dc, int left, int top, int right, int bottom) const
{
  SLayoutKey key;
  key.left = left;
  key.top = top;
  key.right = right;
  key.bottom = bottom;
  double scaleX = 1, scaleY = 1;
  dc.GetUserScale(&scaleX, &scaleY);
  const wxSize ppi = dc.GetPPI();
  const wxDCImpl* impl = dc.GetImpl();
  key.device = std::string(impl && impl->GetClassInfo() ? wxString(impl->GetClassInfo()->GetClassName()).utf8_string()
                                                        : std::string()) +
               " " + std::to_string(scaleX) + " " + std::to_string(scaleY) + " " + std::to_string(ppi.x) + " " +
               std::to_string(ppi.y);
  key.font = m_normalFont.IsOk() ? m_normalFont.GetNativeFontInfoDesc().utf8_string() : std::string();
  key.language = GetCurrentLanguage();
  return key;
}

void CToolListPageSource::LayOutPages(wxDC& dc, int left, int top, int right, int bottom)
{
  SLayoutKey key = KeyFor(dc, left, top, right, bottom);
  // Measuring every row is the costly part, so an identical key keeps the breaks already made.
  if (m_layout && m_layout->key == key) return;
  m_layout = SLayout{std::move(key), BreakPages(dc, left, top, right, bottom)};
}

// Gives the count methods breaks even before LayOutPages has run, by measuring on a page of its
// own. A4 gives the area from 42, 42 to 2057, 2927: the margin of 100 pixels is 100 * 254 / 600 =
// 42, and the printable 4761 x 6816 pixels are 2015 x 2885 tenths.
const CToolListPageSource::SLayout& CToolListPageSource::Layout() const
{
  if (!m_layout) {
    CMeasuringPage page;
    int left, top, right, bottom;
    SPrinterMetrics::ForPaper(kToolSheetWidth, kToolSheetHeight).GetPageArea(left, top, right, bottom);
    m_layout = SLayout{KeyFor(page.Dc(), left, top, right, bottom), BreakPages(page.Dc(), left, top, right, bottom)};
  }
  return *m_layout;
}

int CToolListPageSource::GetPageCount() const
{
  // An empty list has no pages, and nothing is measured for it.
  if (m_rows.empty()) return 0;
  return static_cast<int>(Layout().pageStarts.size());
}

int CToolListPageSource::GetFirstRow(int page) const
{
  // A page out of range yields the index past the last row, so a loop starting there finds
  // nothing.
  if (page < 1 || page > GetPageCount()) return static_cast<int>(m_rows.size());
  return Layout().pageStarts[static_cast<size_t>(page - 1)];
}

int CToolListPageSource::GetRowCount(int page) const
{
  const int count = GetPageCount();
  if (page < 1 || page > count) return 0;
  // Pages count from 1 but the vector from 0, so index page is the start of the following page.
  // With 50 rows and starts 0, 20 and 40, page 2 has 40 - 20 = 20 rows and page 3 has 50 - 40 =
  // 10.
  const int next = page < count ? Layout().pageStarts[static_cast<size_t>(page)] : static_cast<int>(m_rows.size());
  return next - GetFirstRow(page);
}

std::vector<int> CToolListPageSource::BreakPages(wxDC& dc, int left, int top, int right, int bottom) const
{
  std::vector<int> starts;
  if (m_rows.empty()) return starts;
  const SFonts fonts = MakeFonts(dc);
  CVertBox header(left, top, right, bottom, &dc);
  // Measured only, to learn where the first row starts below the header.
  DrawHeader(header, fonts, false);
  const int rowsTop = header.GetUsed().bottom;
  const int rowsBottom = bottom - kFooterGap;
  // The rows measured as PrintPage draws them, each page starting its number column afresh.
  CWsatzRowPainter painter;
  const int rowCount = static_cast<int>(m_rows.size());
  for (int i = 0; i < rowCount;) {
    starts.push_back(i);
    painter.StartPage();
    int y = rowsTop;
    // Leaving by break skips the increments, so the row that did not fit is measured again as the
    // first of the next page.
    for (int onPage = 0; i < rowCount && onPage < kMaxRowsPerPage; ++onPage, ++i) {
      CVertBox scratch(left, 0, right, bottom - top, &dc);
      const int height = painter.PaintRow(scratch, m_rows[static_cast<size_t>(i)], fonts.text, false) + kRowGap;
      // A row taller than a page's room gets a page of its own.
      if (onPage > 0 && y + height > rowsBottom) break;
      y += height;
    }
  }
  return starts;
}

CToolListPageSource::SFonts CToolListPageSource::MakeFonts(wxDC& dc) const
{
  // Language "08" gets a larger title and row text, so its rows can break differently; the
  // language is therefore part of the layout key.
  const bool large = GetCurrentLanguage() == "08";
  const int titleHeight = large ? 66 : 62, subtitleHeight = 50, textHeight = large ? 42 : 38;
  SFonts fonts;
  CreateFaceFont(&m_normalFont, fonts.title, kFace, titleHeight, "");
  CreateFaceFont(&m_normalFont, fonts.subtitle, kFace, subtitleHeight, "");
  CreateFaceFont(&m_normalFont, fonts.text, kFace, textHeight, "");
  // Starts as a copy of the text font and is then fitted to its own height of 47.
  fonts.footer = fonts.text;
  FitFontHeight(dc, fonts.title, titleHeight);
  FitFontHeight(dc, fonts.subtitle, subtitleHeight);
  FitFontHeight(dc, fonts.text, textHeight);
  FitFontHeight(dc, fonts.footer, kFooterHeight);
  return fonts;
}

// With draw false the same steps only use up space. BreakPages relies on this to find the top of
// the rows, so every height change has to apply to both passes.
void CToolListPageSource::DrawHeader(CVertBox& box, const SFonts& fonts, bool draw) const
{
  box.Advance(0, 150);
  {
    CHorzBox line(&box);
    line.Advance(kHeaderIndent, 0);
    line.DrawText(&fonts.title, GetProgramText(kTitleText) + " " + m_modelText, draw, kHeaderWidth);
  }
  box.Advance(0, 20);
  {
    CHorzBox line(&box);
    line.Advance(kHeaderIndent, 0);
    line.DrawText(&fonts.subtitle, m_groupText, draw, kHeaderWidth);
  }
  box.Advance(0, 70);
  DrawSeparatorLine(box, draw);
  {
    CHorzBox line(&box);
    line.Advance(200, 0);
    line.DrawText(&fonts.text, GetProgramText(kNumberTitle), draw, 1090);
    line.Advance(15, 0);
    line.DrawText(&fonts.text, GetProgramText(kOrderTitle), draw, 370);
    line.DrawText(&fonts.text, GetProgramText(kPlateTitle), draw, 350);
  }
  DrawSeparatorLine(box, draw);
  box.Advance(0, 50);
}

void CToolListPageSource::DrawFooter(CVertBox& box, const SFonts& fonts, int page, int pageNumberOption)
{
  // Moves from the end of the rows down to the footer line: with a bottom of 2927 and rows ending
  // at 2000 the step is 2927 - 50 - 2000 = 877. The page edges come from the draw context, so
  // PrintPage sets that first.
  box.Advance(0, m_bottom - kFooterGap - box.GetUsed().bottom);
  CHorzBox line(&box);
  line.Advance(kFooterIndent, 0);
  line.DrawText(&fonts.footer, m_publicationDate, true);
  if (pageNumberOption) {
    line.m_centred = true;
    line.DrawText(&fonts.text, std::to_string(page), true, m_right - m_left - kFooterRest);
  }
}

void CToolListPageSource::PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int pageNumberOption)
{
  SetCurrentPage(page);
  SetDrawContext(&dc, left, top, right, bottom, pageNumberOption, page);
  // The breaks of the device the job laid the pages out for (the preview shows the paper's); another
  // page, font or language breaks on this dc.
  if (!m_layout || !m_layout->key.SamePage(KeyFor(dc, left, top, right, bottom)))
    LayOutPages(dc, left, top, right, bottom);
  // Fonts are fitted to the DC in use, so they are made anew for each page rather than kept.
  const SFonts fonts = MakeFonts(dc);
  CVertBox box(left, top, right, bottom, &dc);
  DrawHeader(box, fonts, true);
  m_painter.StartPage();
  // Read after the layout check above, since that may replace the breaks. A page out of range has
  // a count of 0 and prints only the header and footer.
  const int first = GetFirstRow(page), count = GetRowCount(page);
  for (int i = first; i < first + count; ++i) {
    m_painter.PaintRow(box, m_rows[static_cast<size_t>(i)], fonts.text, true);
    // BreakPages adds the same gap to each measured height; a different step here would push the
    // last rows into the footer.
    box.Advance(0, kRowGap);
  }
  DrawFooter(box, fonts, page, pageNumberOption);
}
