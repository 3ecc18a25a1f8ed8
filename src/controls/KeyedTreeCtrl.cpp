/*
 * Shows a keyed tree as rows of equal height, painted wholly by the control. m_items holds the
 * structure, what is expanded and the list of visible rows; m_model supplies the items and texts
 * by key when a row is painted. Mouse and keys turn a row into an item and end in SelectItem or
 * SetItemExpanded, which update the row count, scroll or repaint, and tell the parent by event.
 * Row numbers shift whenever something opens or closes, so they are looked up afresh, while the
 * selection is kept as an item number until the next Rebuild.
 */
#include "controls/KeyedTreeCtrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "controls/ControlEvents.h"
#include "controls/TreeItemPainter.h"
#include "controls/WxText.h"
#include "framework/TreeModel.h"

// wxWANTS_CHARS lets the arrow keys and Enter reach OnKeyDown where a dialog would otherwise use
// them itself.
CKeyedTreeCtrl::CKeyedTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxVScrolledWindow(parent, id, pos, size, style | wxWANTS_CHARS)
{
  // wxAutoBufferedPaintDC in OnPaint requires this style; it also stops the system from erasing
  // first, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  Bind(wxEVT_PAINT, &CKeyedTreeCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CKeyedTreeCtrl::OnMouseDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CKeyedTreeCtrl::OnMouseDoubleClick, this);
  Bind(wxEVT_KEY_DOWN, &CKeyedTreeCtrl::OnKeyDown, this);
  Bind(wxEVT_SET_FOCUS, &CKeyedTreeCtrl::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CKeyedTreeCtrl::OnFocus, this);
  SetRowCount(0);
}

void CKeyedTreeCtrl::SetPainter(CTreeItemPainter* painter)
{
  m_painter = painter;
  if (painter) painter->SetOwner(this);
}

void CKeyedTreeCtrl::Rebuild()
{
  Freeze();
  // Item numbers belong to the structure about to be replaced, so the selection is dropped. No
  // selection event is sent for this.
  m_selected = CKeyedTreeItems::kNone;
  if (m_model)
    m_items.BuildFrom(*m_model);
  else
    m_items.Clear();
  UpdateRows();
  ScrollToRow(0);
  Thaw();
  Refresh(true);
}

void CKeyedTreeCtrl::SelectByKey(const std::string& key)
{
  int item = m_items.FindByKey(key);
  // An unknown key leaves the selection as it is. The false travels in the event, so the parent
  // can tell this from a user's choice.
  if (item != CKeyedTreeItems::kNone) SelectItem(item, false);
}

CKeyedItem* CKeyedTreeCtrl::GetSelectedItem() const
{
  if (!m_items.IsValid(m_selected) || !m_model) return nullptr;
  return m_model->FindItem(m_items.GetKey(m_selected));
}

std::string CKeyedTreeCtrl::GetSelectedKey() const { return m_items.GetKey(m_selected); }

bool CKeyedTreeCtrl::Expand(const std::string& key)
{
  int item = m_items.FindByKey(key);
  // The result tells whether the key names an item with children, not whether anything changed:
  // expanding an open item also gives true.
  if (!m_items.HasChildren(item)) return false;
  SetItemExpanded(item, true);
  return true;
}

bool CKeyedTreeCtrl::Collapse(const std::string& key)
{
  int item = m_items.FindByKey(key);
  if (!m_items.HasChildren(item)) return false;
  SetItemExpanded(item, false);
  return true;
}

bool CKeyedTreeCtrl::IsExpanded(const std::string& key) const { return m_items.IsExpanded(m_items.FindByKey(key)); }

wxRect CKeyedTreeCtrl::GetItemTextRect(const std::string& key) const
{
  int item = m_items.FindByKey(key);
  int row = m_items.RowOf(item);
  // An item under a collapsed parent has no row, and one scrolled out of view has no place on
  // screen; both give an empty rectangle.
  if (row < 0 || !IsRowVisible(static_cast<size_t>(row))) return wxRect();
  // Counted from the first visible row: row 7 with row 5 on top and rows 20 high starts at 40.
  int top = (row - static_cast<int>(GetVisibleRowsBegin())) * RowHeight();
  int left = TextLeft(item);
  // The width is at least 1, so a visible row never gives the empty rectangle that stands for a
  // hidden one.
  return wxRect(left, top, std::max(1, GetClientSize().x - left), RowHeight());
}

wxCoord CKeyedTreeCtrl::OnGetRowHeight(size_t /*row*/) const { return RowHeight(); }

// A character height of 10 gives the minimum of 16, one of 15 gives 19. OnPaint and
// GetItemTextRect multiply by this value, so it must stay the same for all rows.
int CKeyedTreeCtrl::RowHeight() const { return std::max(16, GetCharHeight() + 4); }

int CKeyedTreeCtrl::TextLeft(int item) const
{
  // Lines at the root: even top-level items have a button column.
  return (m_items.GetDepth(item) + 1) * kIndent + 3;
}

void CKeyedTreeCtrl::UpdateRows()
{
  // wx keeps its own row count for scrolling and hit tests, so this has to follow each change in
  // the visible rows.
  SetRowCount(m_items.GetVisibleRows().size());
  Refresh();
}

int CKeyedTreeCtrl::ItemAtRow(int row) const
{
  const std::vector<int>& rows = m_items.GetVisibleRows();
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : CKeyedTreeItems::kNone;
}

void CKeyedTreeCtrl::SelectItem(int item, bool byUser)
{
  if (!m_items.IsValid(item)) return;
  // Opening ancestors can only add rows, so an equal count means that nothing was opened.
  size_t before = m_items.GetVisibleRows().size();
  m_items.ExpandAncestors(item);
  if (m_items.GetVisibleRows().size() != before) UpdateRows();
  int row = m_items.RowOf(item);
  // A row above the view is brought to the top, one below it close to the bottom. With 10 rows
  // visible, row 15 scrolls to 15 - 10 + 2 = 7, which leaves a row to spare beneath it in case the
  // last one is cut off.
  if (row >= 0 && !IsRowVisible(static_cast<size_t>(row))) {
    if (static_cast<size_t>(row) < GetVisibleRowsBegin())
      ScrollToRow(static_cast<size_t>(row));
    else
      ScrollToRow(
          static_cast<size_t>(std::max(0, row - static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin()) + 2)));
  }
  // Selecting the same item again still scrolls it into view but sends no event.
  if (item == m_selected) return;
  m_selected = item;
  Refresh();
  SendToParent(this, EVT_KEYED_TREE_SELECTION_CHANGED, ToWx(m_items.GetKey(item)), byUser ? 1 : 0);
}

void CKeyedTreeCtrl::SetItemExpanded(int item, bool expanded)
{
  // False means the state did not change, so there is nothing to repaint.
  if (!m_items.SetExpanded(item, expanded)) return;
  // The rows must be up to date before SelectItem looks up a row and scrolls.
  UpdateRows();
  // A selection that disappears under a collapsed item moves to that item.
  if (!expanded && m_items.IsAncestor(item, m_selected)) SelectItem(item, true);
}

void CKeyedTreeCtrl::ToggleItem(int item) { SetItemExpanded(item, !m_items.IsExpanded(item)); }

void CKeyedTreeCtrl::DrawRowLines(wxDC& dc, int item, int top, int height) const
{
  int depth = m_items.GetDepth(item);
  int mid = top + height / 2;
  // The middle of the button column at the item's depth; OnMouseDown computes the same value to
  // find the button.
  int x = depth * kIndent + kIndent / 2;
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), 1, wxPENSTYLE_DOT));
  // This item's connector, and the vertical lines of its ancestors that have later siblings.
  dc.DrawLine(x, mid, x + kIndent / 2 + 1, mid);
  int parent = m_items.GetParent(item);
  const std::vector<int>& siblings =
      parent == CKeyedTreeItems::kNone ? m_items.GetTopLevel() : m_items.GetChildren(parent);
  // Only the very first top-level item has nothing above it to join, so its line starts at the
  // middle. The first child of a parent still reaches up to that parent.
  bool first = !siblings.empty() && siblings.front() == item && parent == CKeyedTreeItems::kNone;
  bool last = !siblings.empty() && siblings.back() == item;
  // The last sibling's line stops at its connector; the + 1 is there because DrawLine leaves out
  // the end point.
  dc.DrawLine(x, first ? mid : top, x, last ? mid + 1 : top + height);
  // Walks up to the root with d as the depth of a. An ancestor with a later sibling gets a line
  // through the full row in its own column, as that sibling stands further down.
  for (int a = parent, d = depth - 1; a != CKeyedTreeItems::kNone; a = m_items.GetParent(a), --d) {
    int ap = m_items.GetParent(a);
    const std::vector<int>& as = ap == CKeyedTreeItems::kNone ? m_items.GetTopLevel() : m_items.GetChildren(ap);
    if (!as.empty() && as.back() != a) {
      int ax = d * kIndent + kIndent / 2;
      dc.DrawLine(ax, top, ax, top + height);
    }
  }
  if (m_items.HasChildren(item)) {
    const int box = 9;
    // Drawn after the lines, so that it covers their crossing. The odd size puts x in the centre:
    // 9 / 2 = 4, so the box runs from x - 4 to x + 4.
    wxRect button(x - box / 2, mid - box / 2, box, box);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(button);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    // The stroke runs from x - 2 to x + 2, its end point left out. An upright one turns the minus
    // into a plus while the item is collapsed.
    dc.DrawLine(button.x + 2, mid, button.GetRight() - 1, mid);
    if (!m_items.IsExpanded(item)) dc.DrawLine(x, button.y + 2, x, button.GetBottom() - 1);
  }
}

void CKeyedTreeCtrl::OnPaint(wxPaintEvent& /*event*/)
{
  wxAutoBufferedPaintDC dc(this);
  wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  dc.SetBackground(wxBrush(window));
  dc.Clear();
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(GetFont());
  if (m_painter) {
    // The painter's font is taken for this one paint and let go by ReleaseFont at the end, so a
    // return added in between would have to release it too.
    m_painter->CopyOwnerFont();
    if (m_painter->GetFont().IsOk()) dc.SetFont(m_painter->GetFont());
  }
  const int height = RowHeight();
  const std::vector<int>& rows = m_items.GetVisibleRows();
  size_t begin = GetVisibleRowsBegin();
  // One more than the visible count, so that a partly visible last row is painted too.
  size_t end = std::min(rows.size(), GetVisibleRowsEnd() + 1);
  for (size_t row = begin; row < end; ++row) {
    int item = rows[row];
    // The DC is not shifted by the scroll position, so rows are placed relative to the first
    // visible one.
    int top = static_cast<int>(row - begin) * height;
    DrawRowLines(dc, item, top, height);
    if (!m_painter || !m_model) continue;  // the text part stays empty
    std::string key = m_items.GetKey(item);
    CKeyedItem* keyed = m_model->FindItem(key);
    const CTreeNode* node = m_model->FindNode(key);
    std::string text = node ? m_model->DisplayText(node) : std::string();
    int width = dc.GetTextExtent(ToWxReading(text)).x;
    // The highlight covers the text's own width as adjusted by the painter, not the whole row.
    wxRect rect(TextLeft(item), top, m_painter->AdjustWidth(width, keyed, dc), height);
    bool selected = item == m_selected;
    if (selected) {
      dc.SetBrush(wxBrush(m_painter->GetHighlightColour()));
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    } else {
      if (m_painter->GetFont().IsOk()) dc.SetFont(m_painter->GetFont());
      dc.SetBrush(wxBrush(window));
      dc.SetTextForeground(m_painter->GetTextColour());
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    if (keyed) m_painter->Paint(dc, keyed, rect, true, selected);
    // The frame depends on the focus, which is why OnFocus repaints.
    if (selected && HasFocus()) wxRendererNative::Get().DrawFocusRect(this, dc, rect);
  }
  if (m_painter) m_painter->ReleaseFont();
}

void CKeyedTreeCtrl::OnMouseDown(wxMouseEvent& event)
{
  // The focus is taken first, even for a click below the last row, so that the keys work
  // afterwards.
  SetFocus();
  int row = VirtualHitTest(event.GetY());
  int item = row == wxNOT_FOUND ? CKeyedTreeItems::kNone : ItemAtRow(row);
  if (item == CKeyedTreeItems::kNone) return;
  int buttonX = m_items.GetDepth(item) * kIndent + kIndent / 2;
  // The box reaches 4 pixels from its centre and the click may be 6 away, which makes it easier to
  // hit. Toggling does not select the item.
  if (m_items.HasChildren(item) && std::abs(event.GetX() - buttonX) <= 6) {
    ToggleItem(item);
    return;
  }
  // Half an indent left of the text still counts as the item; further left, on the lines, a click
  // does nothing.
  if (event.GetX() >= TextLeft(item) - kIndent / 2) SelectItem(item, true);
}

void CKeyedTreeCtrl::OnMouseDoubleClick(wxMouseEvent& event)
{
  int row = VirtualHitTest(event.GetY());
  int item = row == wxNOT_FOUND ? CKeyedTreeItems::kNone : ItemAtRow(row);
  if (item == CKeyedTreeItems::kNone) return;
  if (event.GetX() < TextLeft(item) - kIndent / 2) return;  // on the lines or the button
  SelectItem(item, true);
  // The item number stays good while rows shift, so the event after the toggle still names the
  // item that was clicked.
  ToggleItem(item);
  SendToParent(this, EVT_KEYED_TREE_ITEM_ACTIVATED, ToWx(m_items.GetKey(item)));
}

void CKeyedTreeCtrl::OnKeyDown(wxKeyEvent& event)
{
  const std::vector<int>& rows = m_items.GetVisibleRows();
  if (rows.empty()) {
    event.Skip();
    return;
  }
  // -1 when nothing is selected; up and down then go to the first row.
  int row = m_items.RowOf(m_selected);
  // A page is one row less than is visible, so with 10 rows it moves by 9 and one row stays in
  // view for orientation.
  int page = std::max(1, static_cast<int>(GetVisibleRowsEnd() - GetVisibleRowsBegin()) - 1);
  int last = static_cast<int>(rows.size()) - 1;
  switch (event.GetKeyCode()) {
    case WXK_UP: SelectItem(ItemAtRow(row < 0 ? 0 : std::max(0, row - 1)), true); break;
    case WXK_DOWN: SelectItem(ItemAtRow(row < 0 ? 0 : std::min(last, row + 1)), true); break;
    case WXK_HOME: SelectItem(ItemAtRow(0), true); break;
    case WXK_END: SelectItem(ItemAtRow(last), true); break;
    case WXK_PAGEUP: SelectItem(ItemAtRow(std::max(0, row - page)), true); break;
    // Without a selection the step counts from row 0, not from -1.
    case WXK_PAGEDOWN: SelectItem(ItemAtRow(std::min(last, std::max(0, row) + page)), true); break;
    case WXK_LEFT:
    case WXK_NUMPAD_SUBTRACT:
    case '-':
      // Left first closes an open item and, when there is nothing to close, goes to its parent.
      // Minus only closes.
      if (m_items.IsExpanded(m_selected))
        SetItemExpanded(m_selected, false);
      else if (event.GetKeyCode() == WXK_LEFT && m_items.GetParent(m_selected) != CKeyedTreeItems::kNone)
        SelectItem(m_items.GetParent(m_selected), true);
      break;
    case WXK_RIGHT:
    case WXK_NUMPAD_ADD:
    case '+':
      // Right opens a closed item, and pressed again goes to its first child; front() relies on an
      // expanded item having a child. Plus only opens.
      if (m_items.HasChildren(m_selected) && !m_items.IsExpanded(m_selected))
        SetItemExpanded(m_selected, true);
      else if (event.GetKeyCode() == WXK_RIGHT && m_items.IsExpanded(m_selected))
        SelectItem(m_items.GetChildren(m_selected).front(), true);
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      if (m_items.IsValid(m_selected))
        SendToParent(this, EVT_KEYED_TREE_ITEM_ACTIVATED, ToWx(m_items.GetKey(m_selected)));
      break;
    // Other keys are passed on, so that shortcuts and the parent's own handling still get them.
    default: event.Skip(); break;
  }
}

void CKeyedTreeCtrl::OnFocus(wxFocusEvent& event)
{
  // Bound to both gaining and losing the focus, so the frame around the selected item appears and
  // goes.
  Refresh();
  event.Skip();
}
