#pragma once
// The find window's direction box (control 1180): a keyed drop-down list whose one line the find
// window draws itself, in lines of 15 pixels with the text 2 pixels in from the left.
#include "controls/KeyedComboBox.h"

class CFindDirectionBox : public CKeyedComboBox {
public:
  static constexpr int kLineHeight = 15;
  static constexpr int kTextIndent = 2;

  CFindDirectionBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  // The drawn text with its indent, so that the box asks for room enough for its line.
  wxCoord OnMeasureItemWidth(size_t item) const override;
  // wx leaves the drop-down button out of the closed box's width: the widest line and what the
  // box's frame and button take beside its text area.
  wxSize DoGetBestSize() const override;
};
