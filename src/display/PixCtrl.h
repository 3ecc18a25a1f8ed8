#pragma once
// The program's picture control: one raster picture fitted to the control and centred; the user
// zooms into a part by dragging a rubber band (left button), steps back with the right button
// (double-click: back to the fitted picture), scrolls with the scroll bars, the wheel and the
// keys. Hot spots come from the picture's hyperlink file; a left click posts to the parent one
// EVT_PX_HOTSPOT per hot spot under the mouse, then EVT_PX_INSPOT, or EVT_PX_NOSPOT.
#include <wx/scrolbar.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

#include "display/HotspotMap.h"
#include "display/HyperlinkFrame.h"
#include "display/HyperlinkItem.h"
#include "display/ImagingLibrary.h"
#include "display/PixView.h"

// Registered window messages "PX_HOTSPOT", "PX_INSPOT" and "PX_NOSPOT", posted to the parent.
// PX_HOTSPOT: GetInt() the hot spot's ID, GetExtraLong() its unique number. PX_INSPOT, PX_NOSPOT:
// GetInt() and GetExtraLong() the click point in the hyperlink file's coordinates.
wxDECLARE_EVENT(EVT_PX_HOTSPOT, wxCommandEvent);
wxDECLARE_EVENT(EVT_PX_INSPOT, wxCommandEvent);
wxDECLARE_EVENT(EVT_PX_NOSPOT, wxCommandEvent);
// The picture loaded last has been painted for the first time: it is on the screen. Queued on the
// control itself, it rises to the parent.
wxDECLARE_EVENT(EVT_PX_SHOWN, wxCommandEvent);

class CPixCtrl : public wxWindow {
public:
  CPixCtrl();
  CPixCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~CPixCtrl() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Copies the error text when given; answers 1 when the control was made, 0 otherwise.
  int GetError(std::string* text) const;
  void SetBackgroundColor(const wxColour& colour) { m_background = colour; }
  void SetZoomEnabled(int enabled) { m_zoomEnabled = enabled != 0; }
  void SetEdgeFlag(const int& edge) { m_edge = edge != 0; }
  // 0 and 4 no hot-spot frames; 1 red, 2 blue, 3 green.
  void SetFrameMode(int mode);

  // Shows the picture from data (length bytes) when data is given, else from the file; the path
  // names the hyperlink file in both cases. 1 when the picture opened; 0 (the control empty) when
  // it did not; 0 and nothing changed for a null path.
  int LoadImage(const char* path, const void* data = nullptr, std::size_t length = 0);
  // The same with a picture decoded ahead (PrepareForArea), for instance on another thread.
  int LoadDecoded(const char* path, CImagingLibrary::CDecoded&& picture);
  // Decodes the picture for a control whose picture area has that size and scales it for the
  // first paint there. Plain image work: safe on any thread (stop: see CImagingLibrary::DecodeMemory).
  static CImagingLibrary::CDecoded PrepareForArea(const void* data, std::size_t length, const wxSize& area,
                                                  const std::atomic<bool>* stop = nullptr);
  static CImagingLibrary::CDecoded PrepareFileForArea(const std::string& path, const wxSize& area,
                                                      const std::atomic<bool>* stop = nullptr);
  void ClearImage(int repaint);

  bool HasPicture() const { return m_map != nullptr; }
  // The picture loaded last has been painted (EVT_PX_SHOWN was queued).
  bool IsPictureShown() const { return m_shown; }
  const CPixView& GetView() const { return m_view; }
  const CHotspotMap* GetHotspotMap() const { return m_map.get(); }
  const std::vector<CHyperlinkItem>& GetLinks() const { return m_links; }
  const CHyperlinkFrame& GetHyperlinkFrame() const { return m_frame; }
  // The part of the client area the picture is shown in (less the scroll bars while zoomed).
  wxSize GetPictureArea() const;
  wxScrollBar* GetScrollBar(int orient) const { return orient == wxHORIZONTAL ? m_hbar : m_vbar; }
  // Window rectangle to zoom to, as a released rubber band would.
  void ZoomToRect(const SPixRect& windowRect);
  // How many times the picture was resampled for painting (the rest came from the cache).
  int GetResampleCount() const { return m_resamples; }

  // Keys scroll; an empty control is disabled and so takes no focus either.
  bool AcceptsFocus() const override { return true; }

private:
  void Init();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  // The right button is the zoom's while a picture that zooms is shown.
  bool OwnsRightButton() const;
  void OnRightDown(wxMouseEvent& event);
  void OnRightDClick(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollEvent& event);

  void Click(int x, int y);
  void Post(wxEventType type, int wParam, long lParam);
  void ShowScrollBars(bool show);
  void SetScrollRanges(const SPixRect& pictureRect);
  void SetScrollRangesFromView();
  void ApplyTransform();
  void AfterStep(CPixView::EStep step);
  void ScrollBy(bool horizontal, CPixView::EScroll code, int thumb = 0);
  void HideBand();
  // Takes the band (from the press) to the point, limited to the picture area.
  void ExtendBand(const wxPoint& to);
  void UpdateCursor(const wxPoint& point);
  wxRect BandRect() const;
  void PaintPicture(wxDC& dc, const wxSize& area);
  // The size the whole picture is painted at with the zoom.
  static wxSize WholeSize(int width, int height, double zoom);
  // Scales a decoded picture ahead for the first paint in the area, when that paint scales it whole.
  static void ScaleAheadForArea(CImagingLibrary::CDecoded& picture, const wxSize& area);

  CPixView m_view;
  std::vector<CHyperlinkItem> m_links;
  CHyperlinkFrame m_frame;
  std::unique_ptr<CHotspotMap> m_map;
  bool m_dragging = false;
  wxPoint m_press;
  SPixRect m_band;
  bool m_bandShown = false;
  wxColour m_background = *wxWHITE;
  SPixRect m_pictureRect;
  CImagingLibrary::Handle m_picture = 0;
  int m_frameMode = 2;
  bool m_zoomEnabled = true;
  bool m_ok = true;
  std::string m_error;
  bool m_edge = true;
  bool m_libraryStarted = false;
  wxScrollBar* m_hbar = nullptr;
  wxScrollBar* m_vbar = nullptr;
  bool m_barsShown = false;
  bool m_overHotspot = false;
  bool m_shown = false;

  // The scaled picture last painted: the whole picture at the zoom, or only its source area.
  wxBitmap m_cache;
  double m_cacheZoom = 0;
  SPixRect m_cacheSource;
  wxPoint m_cachePos;
  int m_resamples = 0;
};
