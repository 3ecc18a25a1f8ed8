/*
 * Shows one picture in a window, zooms it by a dragged band, the wheel or keys, scrolls it, and
 * posts clicks to the parent. m_view holds zoom and offset, m_pictureRect the picture's size and
 * m_map the hotspots; a null m_map means that no picture is loaded. A load clears the old picture,
 * adopts the decoded one, fits it to the window and adds the hotspots of its link file. Zooming,
 * scrolling and resizing change m_view, pass it on to m_map with ApplyTransform and ask for a
 * repaint, which scales the picture again only when the cached bitmap no longer matches.
 */
#include "display/PixCtrl.h"

#include <wx/dcclient.h>
#include <wx/utils.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/HyperlinkReader.h"
#include "display/PixRound.h"

// HOTSPOT carries a hotspot's id in GetInt and its unique value in GetExtraLong; INSPOT and NOSPOT
// carry the click's x and y there. These three go to the parent's event handler, SHOWN to the
// control's own.
wxDEFINE_EVENT(EVT_PX_HOTSPOT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PX_INSPOT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PX_NOSPOT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PX_SHOWN, wxCommandEvent);

namespace {

// Above this many pixels the scaled picture is not cached whole; only the visible part is scaled.
constexpr long long kWholeCachePixels = 4LL * 1024 * 1024;

}  // namespace

// Create must follow before the control is used: the scroll bars, which layout and scrolling reach
// through pointers, are made there.
CPixCtrl::CPixCtrl() { Init(); }

CPixCtrl::CPixCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  Init();
  Create(parent, id, pos, size);
}

void CPixCtrl::Init()
{
  // A successful start is remembered, so that the destructor shuts the library down only if this
  // control started it. After a failure GetError tells the reason, cut to 199 bytes.
  if (CImagingLibrary::Initialise() == 1) {
    m_libraryStarted = true;
  } else {
    m_ok = false;
    m_error = CImagingLibrary::GetLastErrorText().substr(0, 199);
  }
}

CPixCtrl::~CPixCtrl()
{
  // A window must not be destroyed while it holds the mouse, and the picture has to be freed while
  // the library is still running.
  if (HasCapture()) ReleaseMouse();
  if (m_picture) CImagingLibrary::Free(m_picture);
  if (m_libraryStarted) CImagingLibrary::Shutdown();
}

bool CPixCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // wxWANTS_CHARS lets the arrow keys reach OnKey inside a dialog, which would otherwise use them
  // to move the focus. The full repaint is needed because a new size changes the fit of the whole
  // picture.
  if (!wxWindow::Create(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE, "PIX_CTRL")) {
    m_ok = false;
    m_error = "window could not be made";
    return false;
  }
  SetCursor(wxCursor(wxCURSOR_CROSS));
  m_hbar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  m_vbar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  m_hbar->Hide();
  m_vbar->Hide();
  for (wxScrollBar* bar : {m_hbar, m_vbar}) {
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
          wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM,
          wxEVT_SCROLL_CHANGED})
      bar->Bind(type, &CPixCtrl::OnScroll, this);
  }
  Bind(wxEVT_PAINT, &CPixCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPixCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CPixCtrl::OnLeftDown, this);  // a double click is two clicks
  Bind(wxEVT_MOTION, &CPixCtrl::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CPixCtrl::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPixCtrl::OnCaptureLost, this);
  Bind(wxEVT_RIGHT_DOWN, &CPixCtrl::OnRightDown, this);
  Bind(wxEVT_RIGHT_DCLICK, &CPixCtrl::OnRightDClick, this);
  Bind(wxEVT_MOUSEWHEEL, &CPixCtrl::OnWheel, this);
  Bind(wxEVT_KEY_DOWN, &CPixCtrl::OnKey, this);
  Bind(wxEVT_SIZE, &CPixCtrl::OnSize, this);
  Enable(false);  // empty: no mouse input
  return true;
}

// Answers 1 when all is well and 0 after a failure, in spite of its name; text may be null.
int CPixCtrl::GetError(std::string* text) const
{
  if (text) *text = m_error;
  return m_ok ? 1 : 0;
}

// Modes 1, 2 and 3 frame the hotspots in red, blue and green; any other value draws no frames.
void CPixCtrl::SetFrameMode(int mode)
{
  m_frameMode = mode;
  Refresh(true);
}

// The bars are children inside the client area, so their room is taken off here while they are
// shown. Code that shows or hides them must measure the area afterwards.
wxSize CPixCtrl::GetPictureArea() const
{
  wxSize size = GetClientSize();
  if (m_barsShown) {
    size.x -= m_vbar->GetSize().x;
    size.y -= m_hbar->GetSize().y;
  }
  return wxSize(std::max(size.x, 0), std::max(size.y, 0));
}

// Also lays the bars out, which is why OnSize calls it again while they are shown. Each bar stops
// short of the corner where the two would meet.
void CPixCtrl::ShowScrollBars(bool show)
{
  m_barsShown = show;
  const wxSize client = GetClientSize();
  if (show) {
    const int w = m_vbar->GetBestSize().x, h = m_hbar->GetBestSize().y;
    m_vbar->SetSize(client.x - w, 0, w, std::max(client.y - h, 1));
    m_hbar->SetSize(0, client.y - h, std::max(client.x - w, 1), h);
  }
  m_hbar->Show(show);
  m_vbar->Show(show);
}

// r is the visible part in picture pixels and may reach beyond the picture: in one 1000 pixels
// wide, 900 to 1200 gives a thumb of 300 at position 700, the last that fits.
void CPixCtrl::SetScrollRanges(const SPixRect& r)
{
  const int w = m_pictureRect.right, h = m_pictureRect.bottom;
  const int hpage = std::clamp(r.right - r.left, 1, std::max(w, 1));
  const int vpage = std::clamp(r.bottom - r.top, 1, std::max(h, 1));
  m_hbar->SetScrollbar(std::clamp(r.left, 0, std::max(w - hpage, 0)), hpage, w, hpage);
  m_vbar->SetScrollbar(std::clamp(r.top, 0, std::max(h - vpage, 0)), vpage, h, vpage);
  // Shown but disabled while there is nothing to scroll along an axis.
  m_hbar->Enable(hpage < w);
  m_vbar->Enable(vpage < h);
}

void CPixCtrl::SetScrollRangesFromView()
{
  const wxSize area = GetPictureArea();
  const double zoom = m_view.GetZoom();
  if (zoom <= 0) return;
  // The offset is where the picture's edge lies in the window, negative once scrolled. At zoom 2
  // an offset of -300 gives 150.5, so column 150 is the first one shown; an area 401 wide then
  // ends at 150 + 200 = 350.
  const int left = std::max(PixTrunc(0.5 - m_view.GetOffsetX() / zoom), 0);
  const int top = std::max(PixTrunc(0.5 - m_view.GetOffsetY() / zoom), 0);
  SetScrollRanges({left, top, std::min(left + PixRound((area.x - 1) / zoom), m_pictureRect.right),
                   std::min(top + PixRound((area.y - 1) / zoom), m_pictureRect.bottom)});
}

void CPixCtrl::ApplyTransform()
{
  if (m_map) m_map->SetTransform(m_view.GetZoom(), m_view.GetOffsetX(), m_view.GetOffsetY());
}

int CPixCtrl::LoadImage(const char* path, const void* data, std::size_t length)
{
  if (!path) return 0;
  // Clearing comes before measuring because it hides the scroll bars: the decoder is to get the
  // whole area that the new picture will be fitted into. A null path has returned by then and
  // leaves the old picture in place.
  ClearImage(0);
  // A large JPEG is decoded only as far as the fitted picture needs.
  const wxSize shownIn = GetPictureArea();
  return LoadDecoded(
      path, data ? CImagingLibrary::DecodeMemory(data, length, shownIn) : CImagingLibrary::DecodeFile(path, shownIn));
}

wxSize CPixCtrl::WholeSize(int width, int height, double zoom)
{
  return wxSize(std::max(1, PixRound(width * zoom)), std::max(1, PixRound(height * zoom)));
}

// Works out the fit with a view of its own and touches no control. Above the cache limit nothing
// is prepared, since PaintPicture would not scale the whole picture then: 2000 by 2000 is
// prepared, 3000 by 2000 is not.
void CPixCtrl::ScaleAheadForArea(CImagingLibrary::CDecoded& picture, const wxSize& area)
{
  int w = 0, h = 0;
  if (!picture.GetSize(w, h)) return;
  CPixView view;
  view.SetPicture(w, h);
  if (!view.Fit(area.x, area.y)) return;
  const wxSize size = WholeSize(w, h, view.GetZoom());
  if (static_cast<long long>(size.x) * size.y <= kWholeCachePixels) picture.ScaleAhead(size.x, size.y);
}

// Does the slow part of a load without a control; the result is meant for LoadDecoded, and the
// area should be the one the picture will be shown in. A stop set during decoding saves the
// scaling; a null stop means that the work runs through.
CImagingLibrary::CDecoded CPixCtrl::PrepareForArea(const void* data, std::size_t length, const wxSize& area,
                                                   const std::atomic<bool>* stop)
{
  CImagingLibrary::CDecoded picture = CImagingLibrary::DecodeMemory(data, length, area, stop);
  if (!stop || !stop->load()) ScaleAheadForArea(picture, area);
  return picture;
}

CImagingLibrary::CDecoded CPixCtrl::PrepareFileForArea(const std::string& path, const wxSize& area,
                                                       const std::atomic<bool>* stop)
{
  CImagingLibrary::CDecoded picture = CImagingLibrary::DecodeFile(path, area, stop);
  if (!stop || !stop->load()) ScaleAheadForArea(picture, area);
  return picture;
}

int CPixCtrl::LoadDecoded(const char* path, CImagingLibrary::CDecoded&& picture)
{
  if (!path) return 0;
  ClearImage(0);
  m_picture = CImagingLibrary::Adopt(std::move(picture));
  // After a failed decode the control stays as ClearImage left it: empty and disabled.
  if (!m_picture) return 0;
  int w = 0, h = 0;
  CImagingLibrary::GetSize(m_picture, w, h);
  m_pictureRect = {0, 0, w, h};
  m_frame.Reset(w, h);
  m_view.SetPicture(w, h);
  const wxSize area = GetPictureArea();
  m_view.Fit(area.x, area.y);
  // Made only after the fit, because the map takes over the view's zoom and offsets.
  m_map = std::make_unique<CHotspotMap>(w, h, m_view.GetZoom(), m_view.GetOffsetX(), m_view.GetOffsetY());

  // The path is used here only to find the link file, so it matters even when the picture came
  // from memory.
  const std::string hyp = CHyperlinkReader::FileName(path);
  if (!hyp.empty()) {
    CHyperlinkReader reader;
    reader.ReadFile(hyp, m_frame.Frame(), m_links);
  }
  Enable(true);
  Refresh(true);
  // Links are given in the link file's frame and converted to picture pixels. If the frame does
  // not accept the picture's size, the picture is shown without hotspots.
  if (m_frame.SetPictureSize(w, h)) {
    for (const CHyperlinkItem& item : m_links) m_map->AddHotspot(m_frame.ToPicture(item), item.id, item.unique);
  }
  return 1;
}

// Leaves the control as before the first load. Only a repaint of exactly 1 redraws; the loads pass
// 0 because they refresh the window themselves.
void CPixCtrl::ClearImage(int repaint)
{
  HideBand();
  m_dragging = false;
  if (HasCapture()) ReleaseMouse();
  m_view.SetPicture(0, 0);
  if (m_barsShown) ShowScrollBars(false);
  m_map.reset();
  if (m_picture) CImagingLibrary::Free(m_picture);
  m_picture = 0;
  m_pictureRect = SPixRect();
  m_links.clear();
  m_frame.Reset(0, 0);
  // The cache must go with its picture: PaintPicture compares zoom, part and size but not the
  // picture, so another one of the same size would appear as the old.
  m_cache = wxBitmap();
  m_cacheZoom = 0;
  m_overHotspot = false;
  // Makes the next picture report EVT_PX_SHOWN again when it is first drawn.
  m_shown = false;
  Enable(false);
  if (repaint == 1) Refresh(true);
}

// Up to the cache limit the whole picture is scaled once, and scrolling only draws it elsewhere.
// Above it, just the part under the window is scaled, and scrolling that changes this part scales
// anew.
void CPixCtrl::PaintPicture(wxDC& dc, const wxSize& area)
{
  const double zoom = m_view.GetZoom();
  const int ox = m_view.GetOffsetX(), oy = m_view.GetOffsetY();
  const int W = m_pictureRect.right, H = m_pictureRect.bottom;
  wxSize size = WholeSize(W, H, zoom);
  // Kept as doubles, because the product of both sides may exceed an int at a deep zoom.
  const double sw = size.x, sh = size.y;
  SPixRect source{0, 0, W, H};
  wxPoint pos(ox, oy);
  if (sw * sh > static_cast<double>(kWholeCachePixels)) {
    // Zoomed in: only the picture pixels that cover the visible window area are scaled.
    const int x0 = std::max(0, ox), y0 = std::max(0, oy);
    const int x1 = std::min(area.x, PixTrunc(ox + sw)), y1 = std::min(area.y, PixTrunc(oy + sh));
    if (x1 <= x0 || y1 <= y0) return;
    // The part is widened to whole picture pixels, so that pixels cut by the window's edge are
    // covered. At zoom 4, offset -1001 and an area 800 wide it runs from 250 to 451 and is drawn
    // 804 wide from -1, which keeps the pixel grid in step with the offset.
    source.left = std::clamp(static_cast<int>(std::floor((x0 - ox) / zoom)), 0, W - 1);
    source.top = std::clamp(static_cast<int>(std::floor((y0 - oy) / zoom)), 0, H - 1);
    source.right = std::clamp(static_cast<int>(std::ceil((x1 - ox) / zoom)), source.left + 1, W);
    source.bottom = std::clamp(static_cast<int>(std::ceil((y1 - oy) / zoom)), source.top + 1, H);
    pos = wxPoint(PixTrunc(ox + std::floor(source.left * zoom)), PixTrunc(oy + std::floor(source.top * zoom)));
    size = wxSize(std::max(1, PixRound((source.right - source.left) * zoom)),
                  std::max(1, PixRound((source.bottom - source.top) * zoom)));
  }
  if (!m_cache.IsOk() || m_cacheZoom != zoom || !(m_cacheSource == source) || m_cache.GetSize() != size) {
    // The first zoom deep enough for a large JPEG's full resolution decodes it: say that it works.
    std::optional<wxBusyCursor> busy;
    if (CImagingLibrary::WillDecodeFull(m_picture, size.x, size.y, &source)) busy.emplace();
    const wxImage scaled = CImagingLibrary::ScaledImage(m_picture, size.x, size.y, &source);
    ++m_resamples;
    // If scaling fails, the cache stays empty, nothing is drawn, and the next paint tries again.
    m_cache = scaled.IsOk() ? wxBitmap(scaled) : wxBitmap();
    m_cacheZoom = zoom;
    m_cacheSource = source;
  }
  if (!m_cache.IsOk()) return;
  m_cachePos = source == SPixRect{0, 0, W, H} ? wxPoint(ox, oy) : pos;
  // Clipped to the picture area, so that the picture does not run into the corner between the
  // bars.
  dc.SetClippingRegion(0, 0, area.x, area.y);
  dc.DrawBitmap(m_cache, m_cachePos.x, m_cachePos.y, false);
  dc.DestroyClippingRegion();
  if (!m_shown) {
    m_shown = true;
    wxCommandEvent shown(EVT_PX_SHOWN, GetId());
    shown.SetEventObject(this);
    // Queued, so that no handler runs in the middle of painting.
    wxQueueEvent(GetEventHandler(), shown.Clone());
  }
}

wxRect CPixCtrl::BandRect() const
{
  // The band's start and moving corner may lie either way round, so they are sorted first. wxRect
  // counts both corners in: from 10 to 4 gives left 4 and width 7.
  return wxRect(wxPoint(std::min(m_band.left, m_band.right), std::min(m_band.top, m_band.bottom)),
                wxPoint(std::max(m_band.left, m_band.right), std::max(m_band.top, m_band.bottom)));
}

void CPixCtrl::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  const wxSize area = GetPictureArea();
  dc.SetPen(*wxWHITE_PEN);
  dc.SetBrush(wxBrush(m_background));
  dc.DrawRectangle(0, 0, client.x, client.y);
  if (!m_map || area.x <= 0 || area.y <= 0) {
    if (m_edge && area.x > 0 && area.y > 0) {
      dc.SetPen(*wxBLACK_PEN);
      // DrawLine leaves out its end point: the first line stops just above the corner, the second
      // draws the corner and, by ending at -1, still reaches column 0.
      dc.DrawLine(area.x - 1, -1, area.x - 1, area.y - 1);
      dc.DrawLine(area.x - 1, area.y - 1, -1, area.y - 1);
    }
    return;
  }
  PaintPicture(dc, area);

  static const wxColour frameColours[] = {*wxRED, *wxBLUE, *wxGREEN};
  if (m_frameMode >= 1 && m_frameMode <= 3) {
    dc.SetPen(wxPen(wxColour(frameColours[m_frameMode - 1].Red(), frameColours[m_frameMode - 1].Green(),
                             frameColours[m_frameMode - 1].Blue())));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int i = 0; i < m_map->GetHotspotCount(); ++i) {
      const SPixRect r = m_map->GetWindowRect(i);
      dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
  }
  if (m_bandShown) {
    // Drawn white under black dashes, so that it shows on any picture.
    const wxRect band = BandRect();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(band);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
    dc.DrawRectangle(band);
  }
  if (m_edge) {
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(area.x - 1, -1, area.x - 1, area.y - 1);
    dc.DrawLine(area.x - 1, area.y - 1, -1, area.y - 1);
  }
}

void CPixCtrl::Post(wxEventType type, int wParam, long lParam)
{
  wxWindow* parent = GetParent();
  if (!parent) return;
  wxCommandEvent event(type, GetId());
  event.SetEventObject(this);
  event.SetInt(wParam);
  event.SetExtraLong(lParam);
  // Queued rather than called, so a handler that loads another picture does so after the mouse
  // handling here has finished.
  wxQueueEvent(parent->GetEventHandler(), event.Clone());
}

void CPixCtrl::Click(int x, int y)
{
  if (!m_map) return;
  // Tested first, as the test needs window coordinates and the lines below change x and y in
  // place. Overlapping hotspots each post an event; one INSPOT or NOSPOT with the position in the
  // link file's frame then closes the click.
  const std::vector<int> hits = m_map->HitTest(x, y);
  for (int i : hits) Post(EVT_PX_HOTSPOT, m_map->GetId(i), m_map->GetUnique(i));
  m_view.WindowToImage(x, y);
  x = std::clamp(x, 0, m_pictureRect.right);
  y = std::clamp(y, 0, m_pictureRect.bottom);
  m_frame.ToHyperlink(x, y);
  Post(hits.empty() ? EVT_PX_NOSPOT : EVT_PX_INSPOT, x, y);
}

void CPixCtrl::HideBand()
{
  if (!m_bandShown) return;
  m_bandShown = false;
  // Two pixels wider than the band, so that its outline goes too.
  RefreshRect(BandRect().Inflate(2), false);
}

void CPixCtrl::OnLeftDown(wxMouseEvent& event)
{
  event.Skip();
  if (!m_map) return;
  SetFocus();
  // Without zooming the press itself is the click. With it, OnLeftUp decides between click and
  // band, and the capture brings the release here even when it happens outside the window.
  if (!m_zoomEnabled) {
    Click(event.GetX(), event.GetY());
    return;
  }
  if (!HasCapture()) CaptureMouse();
  m_press = event.GetPosition();
  m_dragging = true;
}

void CPixCtrl::UpdateCursor(const wxPoint& p)
{
  const bool over = m_map && !m_map->HitTest(p.x, p.y).empty();
  if (over == m_overHotspot) return;
  m_overHotspot = over;
  SetCursor(wxCursor(over ? wxCURSOR_HAND : wxCURSOR_CROSS));
}

void CPixCtrl::OnMotion(wxMouseEvent& event)
{
  event.Skip();
  if (!m_dragging) {
    UpdateCursor(event.GetPosition());
    return;
  }
  // The old band is taken before ExtendBand moves the corner, so that both its old and new place
  // are repainted.
  const wxRect before = m_bandShown ? BandRect() : wxRect();
  ExtendBand(event.GetPosition());
  RefreshRect((before.IsEmpty() ? BandRect() : before.Union(BandRect())).Inflate(2), false);
}

void CPixCtrl::ExtendBand(const wxPoint& to)
{
  const wxSize area = GetPictureArea();
  // At least 1, so that the clamps keep a valid range even when the area is empty. The start is
  // set from the press once, and later calls move only the other corner.
  const int maxX = std::max(area.x - 1, 1), maxY = std::max(area.y - 1, 1);
  if (!m_bandShown) {
    m_bandShown = true;
    m_band.left = std::clamp(m_press.x, 1, maxX);
    m_band.top = std::clamp(m_press.y, 1, maxY);
  }
  m_band.right = std::clamp(to.x, 1, maxX);
  m_band.bottom = std::clamp(to.y, 1, maxY);
}

// The capture is already gone here, so it is not released; the drag ends without a click or zoom.
void CPixCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
  HideBand();
  m_dragging = false;
}

void CPixCtrl::OnLeftUp(wxMouseEvent& event)
{
  event.Skip();
  if (!m_dragging) return;
  // The band ends where the button comes up: the last motion may have stopped short of it.
  if (m_bandShown || event.GetPosition() != m_press) ExtendBand(event.GetPosition());
  const bool bandShown = m_bandShown;
  const wxSize area = GetPictureArea();
  SPixRect zoomTo;
  // Without a band the release is a click; otherwise ClassifyBand decides, and a result other than
  // Zoom or Click changes nothing.
  const CPixView::EBand what = bandShown ? m_view.ClassifyBand(m_band, area.x, area.y, zoomTo) : CPixView::EBand::Click;
  m_dragging = false;
  if (HasCapture()) ReleaseMouse();
  HideBand();
  if (what == CPixView::EBand::Zoom) {
    ZoomToRect(zoomTo);
  } else if (what == CPixView::EBand::Click) {
    Click(event.GetX(), event.GetY());
  }
}

void CPixCtrl::ZoomToRect(const SPixRect& windowRect)
{
  if (!m_map) return;
  SPixRect r = windowRect;
  // Converted before the bars appear: they shrink the area and the view is resized to it, after
  // which the same window coordinates could mean other pixels.
  m_view.WindowToImage(r);
  if (!CPixView::IsZoomable(r)) return;  // less than a picture pixel: the zoom stays
  if (!m_view.IsZoomed()) {
    m_view.SetZoomed();
    ShowScrollBars(true);
    SPixRect ignored;
    const wxSize area = GetPictureArea();
    m_view.Resize(area.x, area.y, ignored);
  }
  // Measured with the bars shown, since the part asked for must fit beside them. The scroll range
  // of the resize above is dropped because this step delivers the final one.
  const wxSize area = GetPictureArea();
  SPixRect scroll;
  if (!m_view.ZoomToPictureRect(r, area.x, area.y, scroll)) return;
  SetScrollRanges(scroll);
  ApplyTransform();
  Refresh(false);
}

void CPixCtrl::AfterStep(CPixView::EStep step)
{
  if (step == CPixView::EStep::Nothing) return;
  if (step == CPixView::EStep::Unzoomed) {
    // Back at the fitted picture, the bars must go before the area is measured, or the fit would
    // leave their room empty.
    ShowScrollBars(false);
    const wxSize area = GetPictureArea();
    m_view.Fit(area.x, area.y);
  } else {
    SetScrollRangesFromView();
  }
  ApplyTransform();
  Refresh(false);
}

bool CPixCtrl::OwnsRightButton() const { return m_zoomEnabled && m_map; }

// The right button steps the zoom back: a picture that zooms keeps it from the window, whose menu it
// would otherwise open as well.
void CPixCtrl::OnRightDown(wxMouseEvent& event)
{
  if (!OwnsRightButton()) event.Skip();
  AfterStep(m_view.StepBack());
}

void CPixCtrl::OnRightDClick(wxMouseEvent& event)
{
  if (!OwnsRightButton()) event.Skip();
  AfterStep(m_view.Reset());
}

void CPixCtrl::ScrollBy(bool horizontal, CPixView::EScroll code, int thumb)
{
  // A fitted picture does not scroll, so arrow keys and wheel have no effect on it.
  if (!m_map || !m_view.IsZoomed()) return;
  const wxSize area = GetPictureArea();
  int position = 0;
  if (!m_view.Scroll(horizontal, code, thumb, area.x, area.y, position)) {
    SetScrollRangesFromView();  // the bar may have moved by itself
    return;
  }
  (horizontal ? m_hbar : m_vbar)->SetThumbPosition(position);
  ApplyTransform();
  Refresh(false);
}

void CPixCtrl::OnScroll(wxScrollEvent& event)
{
  const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
  const wxEventType type = event.GetEventType();
  using S = CPixView::EScroll;
  if (type == wxEVT_SCROLL_LINEUP)
    ScrollBy(horizontal, S::LineUp);
  else if (type == wxEVT_SCROLL_LINEDOWN)
    ScrollBy(horizontal, S::LineDown);
  else if (type == wxEVT_SCROLL_PAGEUP)
    ScrollBy(horizontal, S::PageUp);
  else if (type == wxEVT_SCROLL_PAGEDOWN)
    ScrollBy(horizontal, S::PageDown);
  else if (type == wxEVT_SCROLL_TOP)
    ScrollBy(horizontal, S::Top);
  else if (type == wxEVT_SCROLL_BOTTOM)
    ScrollBy(horizontal, S::Bottom);
  else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE || type == wxEVT_SCROLL_CHANGED)
    ScrollBy(horizontal, S::Thumb, event.GetPosition());
}

void CPixCtrl::OnWheel(wxMouseEvent& event)
{
  // Without a picture the wheel is passed on, so that the event can be handled elsewhere.
  if (!m_map) return event.Skip();
  const bool up = event.GetWheelRotation() > 0;
  if (event.ControlDown()) {
    // Ctrl + wheel: zoom in around the mouse by two, or one step back.
    if (!up) return AfterStep(m_view.StepBack());
    const wxSize area = GetPictureArea();
    // A quarter of the area to each side of the mouse makes half the area, hence the doubling: in
    // 800 by 600 the part is 400 by 300. The minimum of 4 keeps it from vanishing in a tiny
    // window.
    const int w = std::max(area.x / 4, 4), h = std::max(area.y / 4, 4);
    ZoomToRect({event.GetX() - w, event.GetY() - h, event.GetX() + w, event.GetY() + h});
    return;
  }
  const bool horizontal = event.ShiftDown() || event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
  ScrollBy(horizontal, up ? CPixView::EScroll::LineUp : CPixView::EScroll::LineDown);
}

void CPixCtrl::OnKey(wxKeyEvent& event)
{
  using S = CPixView::EScroll;
  switch (event.GetKeyCode()) {
    case WXK_LEFT: ScrollBy(true, S::LineUp); break;
    case WXK_RIGHT: ScrollBy(true, S::LineDown); break;
    case WXK_UP: ScrollBy(false, S::LineUp); break;
    case WXK_DOWN: ScrollBy(false, S::LineDown); break;
    // Shift turns the paging keys sideways, as it does the wheel.
    case WXK_PAGEUP: ScrollBy(event.ShiftDown(), S::PageUp); break;
    case WXK_PAGEDOWN: ScrollBy(event.ShiftDown(), S::PageDown); break;
    case WXK_HOME: AfterStep(m_view.Reset()); break;  // back to the fitted picture
    case WXK_ESCAPE:
    case WXK_BACK:
    case '-':
    case WXK_NUMPAD_SUBTRACT: AfterStep(m_view.StepBack()); break;
    case '+':
    case WXK_NUMPAD_ADD: {
      const wxSize area = GetPictureArea();
      // The middle half of the area, so the zoom doubles around the centre: 200 to 600 and 150 to
      // 450 in 800 by 600.
      ZoomToRect({area.x / 4, area.y / 4, area.x * 3 / 4, area.y * 3 / 4});
      break;
    }
    // Only keys without a use here are passed on; the others end in this control.
    default: event.Skip();
  }
}

void CPixCtrl::OnSize(wxSizeEvent& event)
{
  event.Skip();
  if (m_barsShown) ShowScrollBars(true);  // keeps them at the edges
  if (!m_map) return;
  const wxSize area = GetPictureArea();
  SPixRect scroll;
  // The ranges are set only when Resize reports true, as scroll is taken to be filled only then;
  // the hotspots get the new view in either case.
  if (m_view.Resize(area.x, area.y, scroll)) SetScrollRanges(scroll);
  ApplyTransform();
  Refresh(false);
}
