/*
 * Paints a design picture as a window's background and lets child controls repaint the piece of it
 * that lies behind them. Attach hooks the window's erase event and enters the object in a registry
 * shared by all backgrounds; PaintBehind climbs from a child through its parents and uses that
 * registry to find the nearest background.
 */
#include "controls/SkinBackground.h"

#include <algorithm>
#include <vector>

#include "controls/ImageFrame.h"

namespace {

// Holds plain pointers without owning them; the destructor takes its object out, so Find never
// meets a dead one.
std::vector<CSkinBackground*>& Registry()
{
  static std::vector<CSkinBackground*> list;
  return list;
}

}  // namespace

CSkinBackground::~CSkinBackground()
{
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Detach();
}

// The registry entry stays: with a null window it matches nothing in Find, and a later Attach uses
// it again.
void CSkinBackground::Detach()
{
  if (!m_window) return;
  m_window->Unbind(wxEVT_ERASE_BACKGROUND, &CSkinBackground::OnErase, this);
  m_window->Unbind(wxEVT_DESTROY, &CSkinBackground::OnWindowDestroy, this);
  m_window = nullptr;
}

void CSkinBackground::OnWindowDestroy(wxWindowDestroyEvent& event)
{
  // Children's destroy events travel up to the window as well; only the window's own counts.
  if (event.GetEventObject() == m_window) Detach();
  event.Skip();
}

void CSkinBackground::Set(const int* designFlag, const std::string& path, bool tile)
{
  m_designFlag = designFlag;
  m_path = path;
  m_tile = tile;
}

bool CSkinBackground::Paint(wxDC& dc, wxWindow* window)
{
  if (!IsOn() || !window) return false;
  return m_cache.Draw(m_path, &dc, wxRect(window->GetClientSize()), m_tile);
}

bool CSkinBackground::PaintArea(wxDC& dc, const wxRect& area, const wxPoint& origin)
{
  if (!IsOn()) return false;
  if (m_tile) return m_cache.DrawTiled(m_path, &dc, area, origin);
  return m_cache.Draw(m_path, &dc, wxRect(origin, wxSize(1, 1)), false);
}

void CSkinBackground::Attach(wxWindow* window)
{
  // Letting go first keeps the handlers from being bound twice when the same window is attached
  // again.
  Detach();
  m_window = window;
  auto& list = Registry();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  if (!window) return;
  window->SetBackgroundStyle(wxBG_STYLE_ERASE);
  window->Bind(wxEVT_ERASE_BACKGROUND, &CSkinBackground::OnErase, this);
  // A background may outlive its window (a dialog destroyed before its holder): it lets go then.
  window->Bind(wxEVT_DESTROY, &CSkinBackground::OnWindowDestroy, this);
}

void CSkinBackground::OnErase(wxEraseEvent& event)
{
  wxDC* dc = event.GetDC();
  if (!dc || !Paint(*dc, m_window)) event.Skip();  // the normal erasing
}

CSkinBackground* CSkinBackground::Find(const wxWindow* window)
{
  if (!window) return nullptr;
  for (CSkinBackground* b : Registry())
    if (b->m_window == window) return b;
  return nullptr;
}

bool CSkinBackground::PaintBehind(wxWindow* child, wxDC& dc)
{
  if (!child) return false;
  const wxRect area(child->GetClientSize());
  const wxPoint childOrigin = child->ClientToScreen(wxPoint(0, 0));
  bool painted = false;
  for (wxWindow* w = child->GetParent(); w; w = w->GetParent()) {
    if (CSkinBackground* b = Find(w)) {
      // The window's corner as seen from the child: a child 40 right and 30 down in it gives (-40,
      // -30), so the tiles line up with those on the window itself.
      const wxPoint origin = w->ClientToScreen(wxPoint(0, 0)) - childOrigin;
      painted = b->PaintArea(dc, area, origin);
      break;
    }
    if (w->IsTopLevel()) break;
  }
  // Also reached when a background was found but its flag is off or its picture did not load.
  if (!painted && child->GetParent()) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(child->GetParent()->GetBackgroundColour()));
    dc.DrawRectangle(area);
  }
  // Comes last, since the fill above covers the whole area and would wipe out the frames.
  CImageFrame::PaintFramesBehind(child, dc);
  return painted;
}
