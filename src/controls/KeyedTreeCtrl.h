#pragma once
// Tree control bound to a tree model: one item per node, text "display text, 0x01, key", drawn by
// the control itself (lines and buttons) with the text part of every visible item painted by a
// tree item painter.
#include <string>

#include <wx/vscroll.h>

#include "controls/KeyedTreeItems.h"

class CKeyedItem;
class CTreeItemPainter;
class CTreeModel;

class CKeyedTreeCtrl : public wxVScrolledWindow {
public:
  CKeyedTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxBORDER_THEME);

  void SetPainter(CTreeItemPainter* painter);
  CTreeItemPainter* GetPainter() const { return m_painter; }
  void SetModel(CTreeModel* model) { m_model = model; }
  CTreeModel* GetModel() const { return m_model; }

  // Replaces all items by the model's current tree, fully collapsed, nothing selected.
  void Rebuild();
  // Selects (and shows) the first item found with the key, depth-first, last child first.
  void SelectByKey(const std::string& key);
  // The keyed item behind the selected item, through the model; null without one.
  CKeyedItem* GetSelectedItem() const;
  std::string GetSelectedKey() const;

  bool Expand(const std::string& key);
  bool Collapse(const std::string& key);
  bool IsExpanded(const std::string& key) const;
  const CKeyedTreeItems& GetItems() const { return m_items; }
  // The text rectangle of an item's row in client coordinates (empty when it is not visible).
  wxRect GetItemTextRect(const std::string& key) const;

  static constexpr int kIndent = 19;

protected:
  wxCoord OnGetRowHeight(size_t row) const override;

private:
  int RowHeight() const;
  int TextLeft(int item) const;
  void SelectItem(int item, bool byUser);
  void ToggleItem(int item);
  void SetItemExpanded(int item, bool expanded);
  void UpdateRows();
  int ItemAtRow(int row) const;
  void DrawRowLines(wxDC& dc, int item, int top, int height) const;

  void OnPaint(wxPaintEvent& event);
  void OnMouseDown(wxMouseEvent& event);
  void OnMouseDoubleClick(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);

  CTreeItemPainter* m_painter = nullptr;
  CTreeModel* m_model = nullptr;
  CKeyedTreeItems m_items;
  int m_selected = CKeyedTreeItems::kNone;
};
