#pragma once
// The two places of a hit row in the search dialog's result list that react to the mouse: the hit
// count, a click on which lists the matched phrases, and the main group, over which the document's
// title shows as a tip. Both start after the widest type caption and lie further right when the row
// carries a model-series column (all series chosen).
#include <wx/gdicmn.h>

class CSearchHit;

class CSearchHitAreas {
public:
  // The row's rectangle, the widest type caption and the main-group column's width as the hit painter
  // measured them, in the list's unscrolled coordinates.
  static wxRect CountArea(const CSearchHit& hit, const wxRect& row, int captionWidth, int groupWidth);
  static wxRect TitleArea(const CSearchHit& hit, const wxRect& row, int captionWidth);
};
