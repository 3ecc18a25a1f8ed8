/*
 * Helpers that list row painters share for picture paths, check pictures, derived fonts and the
 * ground and frame of a row. The functions that draw take the painter's draw flag and return at
 * once when it is false, so a painter can call them unconditionally in a pass that draws nothing.
 * PrepareWhiteRow has to run before a row's texts and pictures, because it fills the whole
 * rectangle.
 */
#include "app/RowPainting.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "controls/DrawingHelpers.h"
#include "controls/LanguageFont.h"
#include "controls/LayoutBox.h"
#include "framework/TrimText.h"
#include "storage/DataPaths.h"

namespace rowpaint {

std::string Trimmed(std::string text)
{
  TrimTrailingWhiteSpace(text);
  return text;
}

std::string DesignPicture(const std::string& name) { return GetDataPath() + "Design/" + name; }

std::string CheckPictureName(int checkState)
{
  switch (checkState) {
  case 0: return "chkempty.bmp";
  case 1: return "chkmarked.bmp";
  case 2: return "chkgreen.bmp";
  // An unknown state gives an empty name, which DrawRowPicture skips.
  default: return std::string();
  }
}

void DrawRowPicture(wxDC& dc, const CLayoutBox& line, int rowLeft, const std::string& name, int left, int right,
                    int gap, int height, bool draw)
{
  if (!draw || name.empty()) return;
  DrawPictureFitted(dc, line, DesignPicture(name), rowLeft + left, rowLeft + right, gap, height);
}

void DrawCheckPicture(wxDC& dc, const CLayoutBox& line, int rowLeft, int checkState, bool draw)
{
  // For a row starting at x = 100 the picture lies between 105 and 115.
  DrawRowPicture(dc, line, rowLeft, CheckPictureName(checkState), 5, 15, 2, 12, draw);
}

bool MakeArialFont(const wxFont& normal, wxFont& font, int height, bool italic)
{
  // An unset normal font is replaced by a default description; height, slant and face are
  // overwritten in both cases.
  CFontDescription description = normal.IsOk() ? DescribeFont(normal) : CFontDescription();
  description.height = height;
  description.italic = italic;
  description.faceName = "Arial";
  return CreateLanguageFont(font, description);
}

std::string SplitHardware(const std::string& hardware)
{
  // "2100" becomes "21 00" and "21" stays as it is; characters after the fourth are dropped.
  if (hardware.size() <= 2) return hardware;
  return hardware.substr(0, 2) + " " + hardware.substr(2, 2);
}

void PrepareWhiteRow(wxDC& dc, const wxRect& rect, bool draw)
{
  if (!draw) return;
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void FrameSelectedRow(wxDC& dc, const wxRect& rect, int height, bool draw, bool selected)
{
  if (!draw || !selected) return;
  DrawDottedRect(dc, rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + height,
                 *wxBLACK);
}

} // namespace rowpaint
