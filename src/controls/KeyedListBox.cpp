/*
 * Keeps the lines of a keyed list in CKeyedLines and lets wxVListBox ask for their heights and
 * drawing by index. Refill loads the lines, resets their heights and then tells wx the count;
 * MeasureLine runs the painter without drawing and takes from it both the height and the widest
 * width so far. That width becomes m_extent, from which the control runs its own horizontal
 * scrolling, with m_hpos as the offset OnDrawItem applies. The lines, m_heights and wx's item
 * count must change together.
 */
#include "controls/KeyedListBox.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "controls/ControlEvents.h"
#include "controls/ItemPainter.h"
#include "controls/LanguageFont.h"
#include "controls/WxText.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

namespace {

// wx cannot scroll rows of no height; a line that cannot be measured gets this.
constexpr int kMinListLineHeight = 1;
// Pixels the text moves for one step of the horizontal scrollbar; m_hpos and m_extent are in
// pixels too.
constexpr int kScrollStep = 16;

}  // namespace

CKeyedListBox::CKeyedListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool sorted,
                             long style)
    : m_windowColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
      m_windowTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      m_highlightColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)),
      m_highlightTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)),
      m_sorted(sorted)
{
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  Create(parent, id, pos, size, style | wxHSCROLL);
  SetBackgroundColour(m_windowColour);
  Bind(wxEVT_ERASE_BACKGROUND, &CKeyedListBox::OnEraseBackground, this);
  Bind(wxEVT_SET_FOCUS, &CKeyedListBox::OnSetFocus, this);
  Bind(wxEVT_SIZE, &CKeyedListBox::OnSize, this);
  // wxVListBox scrolls by whole lines, vertically; sideways movement is this control's own work,
  // so the kinds of scroll event share one handler.
  Bind(wxEVT_SCROLLWIN_TOP, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CKeyedListBox::OnScrollWin, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CKeyedListBox::OnScrollWin, this);
  UpdateHorizontalScrollbar();
}

void CKeyedListBox::SetList(CKeyedList* list)
{
  // Lines filled from the old list are stored as places in it and would mean nothing once it is
  // replaced. Until the next Refill the old texts stay, and their keys are looked up in the new
  // list.
  if (list != m_list) m_lines.KeepTexts();
  m_list = list;
}

void CKeyedListBox::SetPainter(CItemPainter* painter)
{
  m_painter = painter;
  if (painter) painter->SetOwnerList(this);
}

void CKeyedListBox::SetShowSelection(bool show)
{
  // The selected index is untouched; only its highlight in OnDrawItem goes or comes back.
  m_showSelection = show;
  Refresh();
}

void CKeyedListBox::Refill()
{
  Freeze();
  if (m_fontPending) {
    m_fontPending = false;
    MakeFont(m_font, -10, "");
    if (m_font.IsOk()) SetFont(m_font);
  }
  // Selection and widths are cleared before the new lines come in, so the extent grows from the
  // new lines alone.
  ResetContent();
  m_lines.Fill(m_list, m_sorted);
  // The heights must have their size before SetItemCount, as wx may measure lines as soon as it
  // knows the count, and an index beyond m_heights gets just the minimum.
  m_heights.assign(m_lines.Count(), -1);
  SetItemCount(m_lines.Count());
  Thaw();
  Refresh(true);
}

bool CKeyedListBox::SelectByKey(const std::string& key)
{
  const int index = m_lines.FindKey(key);
  if (index < 0) return false;
  SetCurSel(index);
  return true;
}

CKeyedItem* CKeyedListBox::GetItemAt(int index) const
{
  if (index < 0) return nullptr;
  return m_lines.ItemIn(m_list, static_cast<size_t>(index));
}

CKeyedItem* CKeyedListBox::GetSelectedItem() const { return GetItemAt(GetSelection()); }

void CKeyedListBox::MakeFont(wxFont& font, int height, const std::string& style) const
{
  CreateLineFont(font, this, height, style);
}

int CKeyedListBox::AddLine(const std::string& lineText)
{
  int selection = GetSelection();
  const size_t pos = m_lines.Insert(lineText, m_sorted);
  m_heights.insert(m_heights.begin() + static_cast<std::ptrdiff_t>(pos), -1);
  SetItemCount(m_lines.Count());
  if (selection != wxNOT_FOUND) SetSelection(selection >= static_cast<int>(pos) ? selection + 1 : selection);
  RefreshAll();
  return static_cast<int>(pos);
}

bool CKeyedListBox::DeleteLine(int index)
{
  if (index < 0 || index >= GetCount()) return false;
  ResetWidths();
  int selection = GetSelection();
  m_lines.Erase(static_cast<size_t>(index));
  // A line still at -1 was never counted, so only a measured one is taken off.
  if (m_heights[static_cast<size_t>(index)] >= 0) --m_measuredCount;
  m_heights.erase(m_heights.begin() + index);
  SetItemCount(m_lines.Count());
  if (selection == index)
    SetSelection(wxNOT_FOUND);
  else if (selection > index)
    SetSelection(selection - 1);
  RefreshAll();
  return true;
}

void CKeyedListBox::ResetContent()
{
  ResetWidths();
  m_lines.Clear();
  m_heights.clear();
  m_measuredCount = 0;
  SetSelection(wxNOT_FOUND);
  SetItemCount(0);
}

std::string CKeyedListBox::GetLineText(int index) const
{
  if (index < 0) return std::string();
  return m_lines.Text(static_cast<size_t>(index));
}

void CKeyedListBox::SetCurSel(int index)
{
  // -1 means no selection, and an index outside the lines is treated the same way.
  if (index < -1 || index >= GetCount()) index = -1;
  SetSelection(index);
}

void CKeyedListBox::ResetWidths()
{
  // The painter's record goes back together with the extent: MeasureLine takes a width over only
  // when TakeLastWidthIfWider says so, and an old, larger record would hold back the widths of new
  // lines.
  SetHorizontalExtent(0);
  if (m_painter) m_painter->SetWidestWidth(0);
}

void CKeyedListBox::SetHorizontalExtent(int width)
{
  m_extent = std::max(0, width);
  UpdateHorizontalScrollbar();
}

void CKeyedListBox::UpdateHorizontalScrollbar()
{
  int client = GetClientSize().x;
  // When the text fits, or the window has no width yet, the offset returns to 0 and a range of 0
  // takes the bar away. Otherwise the offset is held in range: with extent 500 and client width
  // 300, an offset of 250 becomes 200.
  if (m_extent <= client || client <= 0) {
    m_hpos = 0;
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
  } else {
    m_hpos = std::min(m_hpos, m_extent - client);
    SetScrollbar(wxHORIZONTAL, m_hpos, client, m_extent);
  }
  Refresh();
}

void CKeyedListBox::OnScrollWin(wxScrollWinEvent& event)
{
  // Vertical events are passed on for wxVListBox to scroll the lines.
  if (event.GetOrientation() != wxHORIZONTAL) {
    event.Skip();
    return;
  }
  int client = GetClientSize().x;
  int maxPos = std::max(0, m_extent - client);
  int pos = m_hpos;
  wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLLWIN_TOP)
    pos = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM)
    pos = maxPos;
  else if (type == wxEVT_SCROLLWIN_LINEUP)
    pos -= kScrollStep;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN)
    pos += kScrollStep;
  else if (type == wxEVT_SCROLLWIN_PAGEUP)
    pos -= client;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    pos += client;
  else
    pos = event.GetPosition();
  // Steps may overshoot and are cut back here: with extent 500 and client width 300, a page down
  // from 0 asks for 300 and gets 200.
  pos = std::clamp(pos, 0, maxPos);
  if (pos != m_hpos) {
    m_hpos = pos;
    SetScrollPos(wxHORIZONTAL, pos);
    Refresh();
  }
}

void CKeyedListBox::OnSize(wxSizeEvent& event)
{
  // A wider window may need less offset or no bar at all. Skip lets wxVListBox handle the new size
  // too.
  UpdateHorizontalScrollbar();
  event.Skip();
}

wxCoord CKeyedListBox::OnMeasureItem(size_t n) const
{
  if (n >= m_heights.size()) return kMinListLineHeight;
  // Measuring also changes the count and the extent, hence the cast away from const.
  if (m_heights[n] < 0) m_heights[n] = const_cast<CKeyedListBox*>(this)->MeasureLine(n);
  return m_heights[n];
}

wxCoord CKeyedListBox::MeasureLine(size_t n)
{
  ++m_measuredCount;
  wxDC& dc = MeasureDc();
  // The DC is shared between lines, so the font is set anew in case painting the last one changed
  // it.
  dc.SetFont(GetFont());
  if (!m_painter || !m_list) return std::max(kMinListLineHeight, dc.GetCharHeight());  // the raw text shows
  int height = 0;
  if (m_list->GetCount() > 0) {
    if (CKeyedItem* item = m_lines.ItemIn(m_list, n)) {
      height = m_painter->Paint(dc, item, GetClientRect(), false, false);
      if (m_painter->TakeLastWidthIfWider()) SetHorizontalExtent(m_painter->GetWidestWidth());
    }
  }
  // A line whose key is not found has height 0 and is raised to the minimum.
  return std::max(kMinListLineHeight, height);
}

wxDC& CKeyedListBox::MeasureDc()
{
  if (!m_measureDc) {
    m_measureDc = std::make_unique<wxClientDC>(this);
    // The reset waits for the event loop, so a run of measurements shares one DC. The call is
    // queued on this control, and wx drops a window's pending calls when it is destroyed.
    CallAfter([this] { m_measureDc.reset(); });
  }
  return *m_measureDc;
}

void CKeyedListBox::OnDrawBackground(wxDC& /*dc*/, const wxRect& /*rect*/, size_t /*n*/) const
{
  // OnDrawItem fills the line itself.
}

void CKeyedListBox::OnDrawItem(wxDC& dc, const wxRect& lineRect, size_t n) const
{
  if (n >= m_lines.Count()) return;
  wxRect rect = lineRect;
  rect.x -= m_hpos;
  rect.width = std::max(rect.width + m_hpos, m_extent);
  wxColour background = m_windowColour;
  wxColour text = m_windowTextColour;
  bool selected = false;
  if (IsSelected(n) && m_showSelection) {
    background = m_highlightColour;
    text = m_highlightTextColour;
    selected = true;
  }
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(text);
  dc.SetBrush(wxBrush(background));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(lineRect);
  if (m_painter && m_list && m_list->GetCount() > 0) {
    m_painter->Paint(dc, m_lines.ItemIn(m_list, n), rect, true, selected);
  } else {
    dc.DrawText(ToWxReading(m_lines.Text(n)), rect.GetTopLeft());
  }
}

void CKeyedListBox::EraseBackground(wxDC& dc)
{
  // Covers the area below the last line as well, which OnDrawItem is not called for.
  dc.SetBrush(wxBrush(m_windowColour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(GetClientRect());
}

void CKeyedListBox::OnEraseBackground(wxEraseEvent& event)
{
  // An erase event may carry no DC; the window is then painted through a client DC.
  if (wxDC* dc = event.GetDC()) {
    EraseBackground(*dc);
  } else {
    wxClientDC client(this);
    EraseBackground(client);
  }
}

void CKeyedListBox::OnSetFocus(wxFocusEvent& event)
{
  SendToParent(this, EVT_KEYED_CONTROL_FOCUSED);
  event.Skip();
}
