/*
 * Paints a framed panel and lets controls standing on it repaint the part of it that they cover.
 * Created frames enter a process-wide list and leave it in the destructor; PaintFramesBehind
 * searches that list for siblings under a child. Both painting paths share the picture rectangle,
 * the image cache and DrawEdges, so what a child shows matches the frame around it.
 */
#include "controls/ImageFrame.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <vector>

#include "controls/SkinBackground.h"

namespace {

std::vector<CImageFrame*>& Frames()
{
  static std::vector<CImageFrame*> list;
  return list;
}

// A 3-D rectangle: top and left edges in one colour, bottom and right in the other.
void Draw3dRect(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight)
{
  const int x2 = r.GetRight(), y2 = r.GetBottom();
  dc.SetPen(wxPen(topLeft));
  dc.DrawLine(r.x, r.y, x2, r.y);
  dc.DrawLine(r.x, r.y, r.x, y2);
  dc.SetPen(wxPen(bottomRight));
  // DrawLine leaves out its end point, so y2 + 1 is needed to paint the bottom right corner.
  dc.DrawLine(x2, r.y, x2, y2 + 1);
  dc.DrawLine(r.x, y2, x2, y2);
}

}  // namespace

bool CImageFrame::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Frames().push_back(this);
  Bind(wxEVT_PAINT, &CImageFrame::OnPaint, this);
  return true;
}

CImageFrame::~CImageFrame()
{
  auto& list = Frames();
  // A frame whose Create failed is not in the list; then nothing is erased.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CImageFrame::SetImage(const int* designFlag, const std::string& picture)
{
  // Only the pointer is kept and it is read at each paint, so the flag must outlive the frame.
  // Changing the flag later needs a repaint to show.
  m_designFlag = designFlag;
  m_picture = picture;
  Refresh();
}

wxRect CImageFrame::GetPictureRect() const
{
  wxRect frame(GetClientSize());
  // The same 4 pixels are left free in DrawEdges; change both together. A client area of 100 by 50
  // gives a picture 96 by 42 at (2, 6), just inside the double frame.
  frame.y += 4;
  frame.height -= 4;
  frame.Deflate(2);
  return frame;
}

void CImageFrame::DrawEdges(wxDC& dc, const wxPoint& offset) const
{
  wxRect frame(GetClientSize());
  frame.y += 4;
  frame.height -= 4;
  frame.Offset(offset);
  wxRect inner = frame;
  inner.Deflate(1);
  if (IsOn()) {
    Draw3dRect(dc, frame, wxColour(225, 225, 225), wxColour(128, 128, 128));
    Draw3dRect(dc, inner, *wxWHITE, wxColour(64, 64, 64));
  } else {
    Draw3dRect(dc, frame, wxColour(128, 128, 128), *wxWHITE);
    Draw3dRect(dc, inner, *wxWHITE, wxColour(128, 128, 128));
  }
}

void CImageFrame::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  CSkinBackground::PaintBehind(this, dc);
  if (IsOn()) m_cache.Draw(m_picture, &dc, GetPictureRect(), true);
  DrawEdges(dc, wxPoint());
}

void CImageFrame::PaintFramesBehind(wxWindow* child, wxDC& dc)
{
  if (!child) return;
  const wxRect childRect = child->GetRect();
  for (CImageFrame* f : Frames()) {
    // Positions are comparable only between windows of one parent, so other frames are passed
    // over, as are hidden ones and the child itself.
    if (f == child || f->GetParent() != child->GetParent() || !f->IsShown()) continue;
    if (!f->GetRect().Intersects(childRect)) continue;
    // A frame at (10, 10) under a child at (30, 25) gives (-20, -15): the frame begins left of and
    // above the child's own origin.
    const wxPoint offset = f->GetPosition() - child->GetPosition();
    if (f->IsOn()) {
      // The frame's picture rectangle in the child's coordinates; the tiles continue the frame's own.
      wxRect picture = f->GetPictureRect();
      picture.Offset(offset);
      if (wxRect area = picture.Intersect(wxRect(child->GetClientSize())); !area.IsEmpty())
        f->m_cache.DrawTiled(f->m_picture, &dc, area, picture.GetPosition());
    }
    // A child standing on an edge (a caption reaching over the top line) shows the line through.
    f->DrawEdges(dc, offset);
  }
}
