/*
 * Computes hit rectangles without a device context: x adds up the same column widths that
 * CSearchHitPainter::Paint advances by, and width is estimated from the text's length, so a change
 * to Paint's column order must be repeated here.
 */
#include "search/SearchHitAreas.h"

#include "search/SearchHit.h"
#include "search/SearchHitPainter.h"

namespace {

// Where the columns stand behind the type caption, as the hit painter draws them.
using P = CSearchHitPainter;
constexpr int kTitleOffset = P::kCaptionIndent + P::kCaptionSpace + P::kAfterCaption;
constexpr int kSeriesColumnWidth = P::kLabelWidth + P::kAfterLabel;
constexpr int kCountCharWidth = 8;
constexpr int kTitleCharWidth = 7;
constexpr int kTop = 2;
constexpr int kHeight = 16;

// Paint draws the series label under this same flag, so group and count shift together.
int SeriesShift(const CSearchHit& hit) { return hit.GetAllSeriesFlag() ? kSeriesColumnWidth : 0; }

}  // namespace

wxRect CSearchHitAreas::CountArea(const CSearchHit& hit, const wxRect& row, int captionWidth, int groupWidth)
{
  // A count of "125" gives 3 * 8 = 24 pixels; an empty one gives zero width.
  const int width = kCountCharWidth * static_cast<int>(hit.GetHitCount().size());
  return wxRect(row.x + captionWidth + kTitleOffset + groupWidth + SeriesShift(hit), row.y + kTop, width, kHeight);
}

wxRect CSearchHitAreas::TitleArea(const CSearchHit& hit, const wxRect& row, int captionWidth)
{
  const int width = kTitleCharWidth * static_cast<int>(hit.GetField4().size());
  return wxRect(row.x + captionWidth + kTitleOffset + SeriesShift(hit), row.y + kTop, width, kHeight);
}
