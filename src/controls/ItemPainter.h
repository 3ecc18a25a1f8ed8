#pragma once
// Painter of the lines of a keyed list box or keyed combo box: measures and draws the row of one
// keyed item. The controls never draw an item's text themselves.
#include <string>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

class CKeyedItem;
class CKeyedListBox;
class CKeyedComboBox;

class CItemPainter {
public:
  CItemPainter() = default;
  CItemPainter(const CItemPainter&) = delete;
  CItemPainter& operator=(const CItemPainter&) = delete;
  virtual ~CItemPainter() = default;

  // draw false: measure only; answer the row's height and set the last width to the width it needs.
  // draw true: draw the row into the rectangle; the control has filled it and set the text colour.
  // A null item (its key has left the list) is drawn as nothing.
  virtual int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) = 0;
  // Makes the fonts the painter needs; the owner calls it after attaching and before refilling.
  virtual void InitFonts() = 0;

  // Attached to a list box the painter has no owner combo, and the reverse.
  void SetOwnerList(CKeyedListBox* list);
  void SetOwnerCombo(CKeyedComboBox* combo);
  CKeyedListBox* GetOwnerList() const { return m_ownerList; }
  CKeyedComboBox* GetOwnerCombo() const { return m_ownerCombo; }

  // The colours of a plain row: those of the owner list's lines (the desktop theme's window colours),
  // white and black without an owner list. The rows the design draws white with black text take
  // them, so that a dark theme's list shows no white rows.
  wxColour RowColour() const;
  wxColour RowTextColour() const;
  // Fills the row in the row colour and sets the row text colour on a transparent background.
  void FillPlainRow(wxDC& dc, const wxRect& rect) const;
  // A grey share (0 to 1) of the way from the row text colour to the row colour: on white with black
  // text, 128 / 255 gives the grey 128.
  wxColour RowGrey(double share) const;

  int GetWidestWidth() const { return m_widestWidth; }
  int GetLastWidth() const { return m_lastWidth; }
  // Setting 0 starts the bookkeeping afresh: the last width becomes 0 too.
  void SetWidestWidth(int width);
  // After a measurement: a last width above the widest becomes the widest; true when it grew.
  bool TakeLastWidthIfWider();

protected:
  void SetLastWidth(int width) { m_lastWidth = width; }
  // A text of the row at a point, with right-to-left reading in right-to-left languages.
  static void DrawRowText(wxDC& dc, const std::string& text, int x, int y);
  static wxSize MeasureRowText(wxDC& dc, const std::string& text);

private:
  CKeyedListBox* m_ownerList = nullptr;
  CKeyedComboBox* m_ownerCombo = nullptr;
  int m_widestWidth = 0;
  int m_lastWidth = 0;
};
