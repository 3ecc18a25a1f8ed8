/*
 * Lays out one sheet per document entry in tenths of a millimetre: heading, picture, footer.
 * PrintPage draws the heading first, because the height it used and the footer's top decide how
 * much of the picture area is left; PictureArea cuts the area down, FitPicture centres the picture
 * in it and DrawPicture paints it. The scaled bitmap is kept, so painting the same picture at the
 * same place again opens no file.
 */
#include "print/PicturePageSource.h"

#include <algorithm>
#include <cmath>

#include "controls/HorzBox.h"
#include "controls/DrawingHelpers.h"
#include "controls/VertBox.h"
#include "display/ImagingLibrary.h"
#include "framework/KeyedList.h"
#include "framework/Log.h"
#include "model/DocEntry.h"
#include "storage/Language.h"

namespace {

// The picture area: 285 x 170 mm from (5.7 mm, 20 mm) of the sheet.
const wxRect kPictureArea(57, 200, 2850, 1700);
constexpr int kHeadingHeight = 120;
constexpr int kFooterHeight = 47;
// A picture that fills the area's height keeps this far from the heading above and the footer below.
constexpr int kPictureGap = 20;

}  // namespace

CPicturePageSource::CPicturePageSource(const std::string& footerText) : m_footerText(footerText)
{
  // A start that did not return 1 must not be paired with the Shutdown in the destructor.
  m_imagingStarted = CImagingLibrary::Initialise() == 1;
}

CPicturePageSource::~CPicturePageSource()
{
  if (m_imagingStarted) CImagingLibrary::Shutdown();
}

int CPicturePageSource::GetPageCount() const { return m_entries ? m_entries->GetCount() : 0; }

const CDocEntry* CPicturePageSource::EntryAt(int page) const
{
  // Pages count from 1, the list from 0. A page outside the range, or an item of another type,
  // gives null, and PrintPage then draws the footer alone.
  if (!m_entries || page < 1 || page > m_entries->GetCount()) return nullptr;
  return dynamic_cast<const CDocEntry*>(m_entries->GetAt(page - 1));
}

wxRect CPicturePageSource::PictureArea(int left, int top, int right, int bottom, int below, int above)
{
  wxRect area = kPictureArea.Intersect(wxRect(left, top, right - left, bottom - top));
  const int areaTop = std::max(area.GetTop(), below);
  // GetBottom() is the last row inside the rectangle, so 1 is added to compare it with the edge in
  // above. On a sheet of 2970 x 2100 with below 250 and above 1880 the area runs from 250 to 1880,
  // 1630 high.
  const int areaBottom = std::min(area.GetBottom() + 1, above);
  if (areaBottom <= areaTop) return wxRect();
  area.SetTop(areaTop);
  area.SetHeight(areaBottom - areaTop);
  return area;
}

wxRect CPicturePageSource::FitPicture(const wxRect& area, int width, int height)
{
  if (width <= 0 || height <= 0 || area.IsEmpty()) return wxRect();
  // The smaller ratio keeps both sides inside the area; small pictures are enlarged too. 4000 x
  // 2000 in an area of 2850 x 1630 scales by 0.7125 to 2850 x 1425, placed 102 below the area's
  // top.
  const double scale = std::min(static_cast<double>(area.width) / width, static_cast<double>(area.height) / height);
  // A very flat or narrow picture could round to 0 and would leave nothing to scale to.
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  return wxRect(area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h);
}

void CPicturePageSource::DrawPicture(wxDC& dc, const std::string& path, const wxRect& area)
{
  if (path.empty() || area.IsEmpty()) return;
  // A picture that failed stays failed for its place: the preview would log it on every repaint.
  if (path != m_cachedPath || area != m_cachedArea) {
    m_cachedPath = path;
    m_cachedArea = area;
    // Cleared before opening, so that after a failure the previous picture is not drawn for the
    // new path.
    m_cachedBitmap = wxBitmap();
    const CImagingLibrary::Handle picture = CImagingLibrary::OpenFile(path);
    int width = 0, height = 0;
    if (!picture || !CImagingLibrary::GetSize(picture, width, height)) {
      LogWarning("Picture sheet: the picture \"" + QuoteForLog(path) +
                 "\" cannot be opened: " + CImagingLibrary::GetLastErrorText());
      // The file may have opened although its size could not be read; the handle is then still
      // held.
      if (picture) CImagingLibrary::Free(picture);
      return;
    }
    // One pixel a logical unit: 254 dpi on paper.
    m_cachedPlace = FitPicture(area, width, height);
    const wxImage image = CImagingLibrary::ScaledImage(picture, m_cachedPlace.width, m_cachedPlace.height);
    CImagingLibrary::Free(picture);
    if (!image.IsOk()) {
      LogWarning("Picture sheet: the picture \"" + QuoteForLog(path) +
                 "\" cannot be scaled: " + CImagingLibrary::GetLastErrorText());
      return;
    }
    m_cachedBitmap = wxBitmap(image);
  }
  if (m_cachedBitmap.IsOk()) dc.DrawBitmap(m_cachedBitmap, m_cachedPlace.x, m_cachedPlace.y, true);
}

void CPicturePageSource::PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int pageNumberOption)
{
  CVertBox box(left, top, right, bottom, &dc);
  box.Advance(0, 50);
  SetCurrentPage(page);
  SetDrawContext(&dc, left, top, right, bottom, pageNumberOption, page);

  wxFont heading, text, footer;
  CreateFaceFont(&m_normalFont, heading, "Arial Unicode", kHeadingHeight, "B");
  const int textHeight = GetCurrentLanguage() == "08" ? 42 : 38;
  CreateFaceFont(&m_normalFont, text, "Arial Unicode", textHeight, "");
  footer = text;
  FitFontHeight(dc, heading, kHeadingHeight);
  FitFontHeight(dc, text, textHeight);
  FitFontHeight(dc, footer, kFooterHeight);

  // The footer line ends 1 mm above the bottom of the printable area.
  const int lineHeight = std::max(kFooterHeight, textHeight);
  // The footer height of 47 exceeds both text heights, so it sets the line. With bottom at 2050
  // the footer starts at 1993.
  const int footerTop = bottom - 10 - lineHeight;
  if (const CDocEntry* entry = EntryAt(page)) {
    box.Advance(0, 2);
    {
      // The row's block ends before the used height is read for the picture below it.
      CHorzBox row(&box);
      row.Advance(100, 0);
      row.DrawText(&heading, entry->GetTitle(), true);
    }
    if (const CLinkBild* link = entry->GetPictureLink())
      DrawPicture(dc, link->GetTarget(),
                  PictureArea(left, top, right, bottom, box.GetUsed().bottom + kPictureGap, footerTop - kPictureGap));
  }

  // Moves on by what is left above the footer, so the footer starts at the same height with or
  // without an entry.
  box.Advance(0, footerTop - box.GetUsed().bottom);
  CHorzBox row(&box);
  row.Advance(100, 0);
  row.DrawText(&footer, m_footerText, true, 50);
  if (pageNumberOption) {
    row.m_centred = true;
    row.DrawText(&text, std::to_string(page) + "/" + std::to_string(GetPageCount()), true);
  }
}
