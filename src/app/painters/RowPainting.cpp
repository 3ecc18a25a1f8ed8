/*
 * Gives the row painters their common steps: fonts, pictures, fill, note line, selection frame and
 * width keeping. The functions hold no state of their own; what lasts from row to row sits in the
 * painter, its widest and last width, and in the owner list's extent. Most take the draw flag, so
 * a painter can run the same sequence for measuring and for drawing. A validity row starts with
 * PreparePlainRow and ends with EndValidityRow, while a chooser row ends with KeepWidestRow.
 */
#include "app/painters/RowPainting.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/pen.h>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/ItemPainter.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/LayoutBox.h"
#include "controls/VertBox.h"
#include "storage/DataPaths.h"

namespace rowpaint {

const wxFont* FontIfOk(const wxFont& font) { return font.IsOk() ? &font : nullptr; }

// Both widths are tested so that a painter which sets just the last width also stops being fresh
// after its first measured row.
bool IsFreshFill(const CItemPainter& painter) { return painter.GetWidestWidth() == 0 && painter.GetLastWidth() == 0; }

std::string DesignPicture(const std::string& name) { return GetDataPath() + "Design/" + name; }

std::string CheckPictureName(int checkState)
{
  switch (checkState) {
    case 0: return "chkempty.bmp";
    case 1: return "chkmarked.bmp";
    case 2: return "chkgreen.bmp";
    // DrawRowPicture skips an empty name, so a row with another state simply shows no check
    // picture.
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
  DrawRowPicture(dc, line, rowLeft, CheckPictureName(checkState), kCheckPictureLeft, kCheckPictureRight,
                 kCheckPictureGap, kCheckPictureHeight, draw);
}

bool MakeArialFont(const wxFont& normal, wxFont& font, int height, bool italic)
{
  // An unusable normal font is replaced by a default description; height, slant and face are set
  // in either case.
  CFontDescription description = normal.IsOk() ? DescribeFont(normal) : CFontDescription();
  description.height = height;
  description.italic = italic;
  description.faceName = "Arial";
  return CreateLanguageFont(font, description);
}

std::string SplitHardware(const std::string& hardware)
{
  std::string split = hardware.substr(0, 2);
  // substr stops at the end of the text, so an odd length leaves a single character last: "21001"
  // becomes "21 00 1".
  for (size_t at = 2; at < hardware.size(); at += 2) split += " " + hardware.substr(at, 2);
  return split;
}

void PreparePlainRow(const CItemPainter& painter, wxDC& dc, const wxRect& rect, bool draw)
{
  if (draw) painter.FillPlainRow(dc, rect);
}

void FrameSelectedRow(const CItemPainter& painter, wxDC& dc, const wxRect& rect, int height, bool draw, bool selected)
{
  if (!draw || !selected) return;
  DrawDottedRect(dc, rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + height,
                 painter.RowTextColour());
}

void DrawNoteLine(const CItemPainter& painter, wxDC& dc, CVertBox& column, const wxFont& font, const std::string& note,
                  int indent, bool usable, bool draw)
{
  // Returning before the line box is made means an empty note takes up no height.
  if (note.empty()) return;
  const wxColour previous = dc.GetTextForeground();
  if (draw) dc.SetTextForeground(painter.RowGrey(usable ? kNoteGrey : kDisabledGrey));
  CHorzBox line(&column);
  line.Advance(indent, 0);
  line.DrawText(FontIfOk(font), note, draw);
  if (draw) dc.SetTextForeground(previous);
}

int EndValidityRow(const CItemPainter& painter, wxDC& dc, CVertBox& column, const wxRect& rect, bool draw,
                   bool selected)
{
  // The padding comes before the height is read, so the frame and the returned height both include
  // it.
  column.Advance(0, 2);
  const int height = column.GetUsed().Height();
  FrameSelectedRow(painter, dc, rect, height, draw, selected);
  return height;
}

void KeepWidestRow(CItemPainter& painter, bool draw)
{
  // The caller must have stored the row's last width first. Measured rows of 210, 340 and 280
  // leave 340 as the widest; the first drawn row sets that extent, and later ones find it equal
  // and leave the list alone.
  if (!draw) {
    painter.SetWidestWidth(std::max(painter.GetWidestWidth(), painter.GetLastWidth()));
  } else if (CKeyedListBox* list = painter.GetOwnerList();
             list && list->GetHorizontalExtent() != painter.GetWidestWidth()) {
    list->SetHorizontalExtent(painter.GetWidestWidth());
  }
}

}  // namespace rowpaint
