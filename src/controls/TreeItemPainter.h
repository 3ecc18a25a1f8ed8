#pragma once
// Painter of the items of a keyed tree control: draws the text part of one visible item.
#include <string>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

class CKeyedItem;
class CKeyedTreeCtrl;

class CTreeItemPainter {
public:
  CTreeItemPainter();
  CTreeItemPainter(const CTreeItemPainter&) = delete;
  CTreeItemPainter& operator=(const CTreeItemPainter&) = delete;
  virtual ~CTreeItemPainter() = default;

  // The same contract as the list painters; the tree control passes the item's text rectangle,
  // as wide as AdjustWidth asked, and has selected the painter's font.
  virtual int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) = 0;
  // The text the painter shows for an item.
  virtual std::string ItemText(CKeyedItem* item) = 0;
  // Width of the item's highlight, given the measured width of its display text.
  virtual int AdjustWidth(int textWidth, CKeyedItem* item, wxDC& dc);

  void SetOwner(CKeyedTreeCtrl* owner) { m_owner = owner; }
  CKeyedTreeCtrl* GetOwner() const { return m_owner; }

  // The font lives only while the tree paints: made anew at the start of each paint from the
  // owner's current font, adapted to the current language, and dropped at the end.
  const wxFont& GetFont() const { return m_font; }
  void CopyOwnerFont();
  void ReleaseFont() { m_font = wxNullFont; }

  wxColour GetHighlightColour() const { return m_highlightColour; }
  wxColour GetTextColour() const { return m_textColour; }

protected:
  // A text of the item at a point, with right-to-left reading in right-to-left languages.
  static void DrawItemText(wxDC& dc, const std::string& text, int x, int y);

private:
  CKeyedTreeCtrl* m_owner = nullptr;
  wxFont m_font;
  wxColour m_highlightColour;
  wxColour m_textColour;
};
