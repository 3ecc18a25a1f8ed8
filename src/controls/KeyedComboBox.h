#pragma once
// Drop-down list bound to a keyed list, painted by an item painter; the same line texts and keys
// as CKeyedListBox. The wx control holds the display texts (what an editable box shows), the
// control itself the full line texts in the same order.
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/odcombo.h>

class CItemPainter;
class CKeyedItem;
class CKeyedList;

class CKeyedComboBox : public wxOwnerDrawnComboBox {
public:
  // editable: the box has a text field (else a drop-down list only).
  CKeyedComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, bool sorted = false, bool editable = false, long style = 0);

  void SetList(CKeyedList* list) { m_list = list; }
  CKeyedList* GetList() const { return m_list; }
  void SetPainter(CItemPainter* painter);
  CItemPainter* GetPainter() const { return m_painter; }
  bool IsSortedList() const { return m_sorted; }

  virtual bool SelectByKey(const std::string& key);
  virtual void Refill();
  virtual CKeyedItem* GetSelectedItem() const;
  // As CKeyedListBox::MakeFont, starting from the font of the window given.
  void MakeFont(wxWindow* from, wxFont& font, int height, const std::string& style) const;

  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  int AddLine(const std::string& lineText);
  void ResetContent();
  std::string GetLineText(int index) const;
  int GetCurSel() const { return GetSelection(); }
  void SetCurSel(int index);

protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
  wxCoord MeasureLine(size_t n);
  void OnChildFocus(wxFocusEvent& event);

  wxColour m_windowColour;
  wxColour m_windowTextColour;
  wxColour m_highlightColour;
  wxColour m_highlightTextColour;
  CKeyedList* m_list = nullptr;
  CItemPainter* m_painter = nullptr;
  bool m_fontPending = true;
  wxFont m_font;

  bool m_sorted;
  std::vector<std::string> m_lines;
  mutable std::vector<int> m_heights;
};
