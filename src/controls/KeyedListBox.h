#pragma once
// List box bound to a keyed list: one line per item, "display text, 0x01, key", measured and drawn
// by an item painter. The control keeps its lines itself (CKeyedLines); the key in a line is the only
// link between line and item, since a sorted list orders lines by their text.
#include <memory>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/vlbox.h>

#include "controls/KeyedLines.h"

class CItemPainter;
class CKeyedItem;
class CKeyedList;

class CKeyedListBox : public wxVListBox {
public:
  // sorted: lines ordered by CompareLineTexts. style: wx window style flags.
  CKeyedListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, bool sorted = false, long style = 0);

  // Lines filled from the list bound before keep their texts.
  void SetList(CKeyedList* list);
  CKeyedList* GetList() const { return m_list; }
  void SetPainter(CItemPainter* painter);
  CItemPainter* GetPainter() const { return m_painter; }
  void SetShowSelection(bool show);
  bool IsSorted() const { return m_sorted; }

  // Rebuilds every line from the attached list; the first refill also makes the control's font.
  void Refill();
  // Selects the first line, in the control's order, whose key is the key.
  bool SelectByKey(const std::string& key);
  // The item of a line; null for -1, for an index outside the lines and for a key that left the list.
  virtual CKeyedItem* GetItemAt(int index) const;
  virtual CKeyedItem* GetSelectedItem() const;
  // A font for the lines from the control's current font: the height (negative: character height
  // in pixels), weight 700 when the style holds "B", else 400; made for the current language.
  void MakeFont(wxFont& font, int height, const std::string& style) const;

  // The list-box messages: lines, adding (sorted lists put a line at its place), deleting, resetting.
  int GetCount() const { return static_cast<int>(m_lines.Count()); }
  int AddLine(const std::string& lineText);
  bool DeleteLine(int index);
  void ResetContent();
  std::string GetLineText(int index) const;
  int GetCurSel() const { return GetSelection(); }
  void SetCurSel(int index);

  int GetHorizontalExtent() const { return m_extent; }
  // The fill and text colour of a line that is not selected: the desktop theme's window colours.
  const wxColour& GetRowColour() const { return m_windowColour; }
  const wxColour& GetRowTextColour() const { return m_windowTextColour; }
  void SetHorizontalExtent(int width);
  int GetHorizontalPos() const { return m_hpos; }
  // Rows measured so far (a row is measured once, when it is first shown).
  int GetMeasuredCount() const { return m_measuredCount; }

protected:
  virtual void EraseBackground(wxDC& dc);

  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
  wxCoord MeasureLine(size_t n);
  // The DC lines are measured on: one for all lines measured in one go (all of them when the list is
  // filled), let go at the next turn of the event loop. A new client DC takes the window's colours,
  // which GTK looks up afresh each time (some 50 microseconds a line).
  wxDC& MeasureDc();
  void ResetWidths();
  void UpdateHorizontalScrollbar();
  void OnEraseBackground(wxEraseEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);

  wxColour m_windowColour;
  wxColour m_windowTextColour;
  wxColour m_highlightColour;
  wxColour m_highlightTextColour;
  CKeyedList* m_list = nullptr;
  CItemPainter* m_painter = nullptr;
  bool m_fontPending = true;
  bool m_showSelection = true;
  wxFont m_font;

  bool m_sorted;
  CKeyedLines m_lines;
  mutable std::vector<int> m_heights;  // -1 until the line is measured
  mutable int m_measuredCount = 0;
  std::unique_ptr<wxDC> m_measureDc;
  int m_extent = 0;
  int m_hpos = 0;
};
