/*
 * Shows the items of a keyed list in a drop-down whose lines a painter measures and draws. Refill
 * turns the list into full line texts in m_lines, hands wx the display part, and gives m_heights
 * one unmeasured entry a line. An index from wx leads back to an item through the key inside the
 * stored line, so m_lines, m_heights and wx's strings have to stay in step; AddLine and
 * ResetContent change them together. A height is measured when first asked for and kept until the
 * next refill or reset.
 */
#include "controls/KeyedComboBox.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "controls/ControlEvents.h"
#include "controls/ItemPainter.h"
#include "controls/LanguageFont.h"
#include "controls/LineText.h"
#include "controls/WxText.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

namespace {

// A measured height is at least this, so it cannot be mistaken for the -1 of an unmeasured line.
constexpr int kMinComboLineHeight = 1;

}  // namespace

CKeyedComboBox::CKeyedComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool sorted,
                               bool editable, long style)
    : m_windowColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
      m_windowTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      m_highlightColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)),
      m_highlightTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)),
      m_sorted(sorted)
{
  // The style must not hold wxCB_SORT: wx would then order its strings itself, and its indexes
  // would no longer match m_lines.
  Create(parent, id, wxString(), pos, size, 0, nullptr, style | (editable ? 0 : wxCB_READONLY));
  // The focus may go to the text field or to the box itself.
  Bind(wxEVT_SET_FOCUS, &CKeyedComboBox::OnChildFocus, this);
  // GetTextCtrl is null for a read-only box.
  if (wxTextCtrl* text = GetTextCtrl()) text->Bind(wxEVT_SET_FOCUS, &CKeyedComboBox::OnChildFocus, this);
}

void CKeyedComboBox::SetPainter(CItemPainter* painter)
{
  // The box does not delete the painter, so whoever set it has to keep it alive while the box may
  // still measure or draw.
  m_painter = painter;
  if (painter) painter->SetOwnerCombo(this);
}

void CKeyedComboBox::Refill()
{
  Freeze();
  // The flag is cleared first, so the font is tried once only, and heights measured after this
  // refill already use it.
  if (m_fontPending) {
    m_fontPending = false;
    MakeFont(this, m_font, -10, "");
    if (m_font.IsOk()) SetFont(m_font);
  }
  ResetContent();
  std::vector<std::string> lines = BuildLineTexts(m_list, m_sorted);
  wxArrayString shown;
  shown.reserve(lines.size());
  for (const std::string& line : lines) shown.push_back(ToWx(LineDisplayText(line)));
  // The full texts are in place before Append, so a callback during it finds a line and an
  // unmeasured height for its index.
  m_lines = std::move(lines);
  m_heights.assign(m_lines.size(), -1);
  if (!shown.empty()) Append(shown);
  Thaw();
  Refresh(true);
}

bool CKeyedComboBox::SelectByKey(const std::string& key)
{
  const int index = FindLineByKey(m_lines, key);
  if (index < 0) return false;
  SetCurSel(index);
  return true;
}

CKeyedItem* CKeyedComboBox::GetSelectedItem() const
{
  int index = GetSelection();
  if (index < 0 || index >= GetLineCount() || !m_list) return nullptr;
  return m_list->Find(LineKey(m_lines[static_cast<size_t>(index)]));
}

void CKeyedComboBox::MakeFont(wxWindow* from, wxFont& font, int height, const std::string& style) const
{
  CreateLineFont(font, from, height, style);
}

int CKeyedComboBox::AddLine(const std::string& lineText)
{
  // One position serves all three inserts. With three unsorted lines it is 3, the end; in a sorted
  // box the text decides it.
  size_t pos = m_sorted ? SortedLinePosition(m_lines, lineText) : m_lines.size();
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(pos), lineText);
  m_heights.insert(m_heights.begin() + static_cast<std::ptrdiff_t>(pos), -1);
  Insert(ToWx(LineDisplayText(lineText)), static_cast<unsigned int>(pos));
  return static_cast<int>(pos);
}

void CKeyedComboBox::ResetContent()
{
  m_lines.clear();
  m_heights.clear();
  Clear();
}

std::string CKeyedComboBox::GetLineText(int index) const
{
  if (index < 0 || index >= GetLineCount()) return std::string();
  return m_lines[static_cast<size_t>(index)];
}

void CKeyedComboBox::SetCurSel(int index)
{
  // An index outside the lines clears the selection: with three lines, 3 and -2 both become -1.
  if (index < -1 || index >= GetLineCount()) index = -1;
  SetSelection(index);
}

wxCoord CKeyedComboBox::OnMeasureItem(size_t n) const
{
  if (n >= m_heights.size()) return kMinComboLineHeight;
  if (m_heights[n] < 0) m_heights[n] = const_cast<CKeyedComboBox*>(this)->MeasureLine(n);
  return m_heights[n];
}

wxCoord CKeyedComboBox::MeasureLine(size_t n)
{
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  // Without painter or list the raw text is drawn, so one text line is tall enough.
  if (!m_painter || !m_list) return std::max(kMinComboLineHeight, dc.GetCharHeight());
  int height = 0;
  if (m_list->GetCount() > 0) {
    if (CKeyedItem* item = m_list->Find(LineKey(m_lines[n])))
      height = m_painter->Paint(dc, item, GetClientRect(), false, false);
  }
  return std::max(kMinComboLineHeight, height);
}

wxCoord CKeyedComboBox::OnMeasureItemWidth(size_t /*item*/) const
{
  return -1;  // the popup is as wide as the box
}

void CKeyedComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
  // Lines of the popup are filled by OnDrawItem; the closed box keeps wx's look (focus, border).
  if (flags & wxODCB_PAINTING_CONTROL) wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
}

void CKeyedComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
  // Painting for the popup and for the closed box both come here, told apart by
  // wxODCB_PAINTING_CONTROL.
  if (item < 0 || item >= GetLineCount()) return;  // the empty selection field shows nothing
  bool inControl = (flags & wxODCB_PAINTING_CONTROL) != 0;
  wxColour background = m_windowColour;
  wxColour text = m_windowTextColour;
  bool selected = false;
  if (flags & wxODCB_PAINTING_SELECTED) {
    background = m_highlightColour;
    text = m_highlightTextColour;
    selected = true;
  }
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // In the closed box OnDrawBackground has already painted, and the text colour wx set on the DC
  // stays.
  if (!inControl) {
    dc.SetTextForeground(text);
    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
  }
  const std::string& line = m_lines[static_cast<size_t>(item)];
  CKeyedItem* keyed = m_painter && m_list && m_list->GetCount() > 0 ? m_list->Find(LineKey(line)) : nullptr;
  wxRect place = rect;
  if (inControl) {
    // The box is as tall as GTK's combo boxes: the chosen line stands in its middle, not at its top.
    const int height = keyed ? m_painter->Paint(dc, keyed, rect, false, selected) : dc.GetCharHeight();
    if (height > 0 && height < rect.height) {
      place.y += (rect.height - height) / 2;
      place.height = height;
    }
  }
  // A line whose key the filled list does not find shows no text. The raw text is for a missing
  // painter or list, or an empty list.
  if (keyed)
    m_painter->Paint(dc, keyed, place, true, selected);
  else if (!m_painter || !m_list || m_list->GetCount() == 0)
    dc.DrawText(ToWxReading(line), place.GetTopLeft());
}

void CKeyedComboBox::OnChildFocus(wxFocusEvent& event)
{
  SendToParent(this, EVT_KEYED_CONTROL_FOCUSED);
  // Skip lets wx's own focus handling run as well.
  event.Skip();
}
