#pragma once
// Pieces shared by the row painters of the chooser and the identification lists: trimmed texts,
// the pictures of the design folder, the note and small fonts, the grey of unavailable rows.
#include <string>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

class CItemPainter;
class CLayoutBox;
class CVertBox;

namespace rowpaint {

// The greys as shares of the way from a row's text colour to its fill (CItemPainter::RowGrey): on
// white with black text 192 for the texts and notes of unavailable rows, 128 for notes of rows that
// can be chosen.
constexpr double kDisabledGrey = 192.0 / 255.0;
constexpr double kNoteGrey = 128.0 / 255.0;

// The font when it was made, else null (the box's default font).
const wxFont* FontIfOk(const wxFont& font);
// A fresh fill of the owner list (both widths back at 0): the painter lines its columns up afresh.
bool IsFreshFill(const CItemPainter& painter);
// <data folder>/Design/<name>.
std::string DesignPicture(const std::string& name);
// "chkempty.bmp", "chkmarked.bmp" or "chkgreen.bmp" for check state 0, 1 or 2 (others: empty).
std::string CheckPictureName(int checkState);

// A picture of the design folder fitted to height, centred between left and right (row
// coordinates: the row's left is added), gap pixels below the box's used bottom (the top of a line
// that is still empty); only when drawing.
void DrawRowPicture(wxDC& dc, const CLayoutBox& line, int rowLeft, const std::string& name, int left, int right,
                    int gap, int height, bool draw);
// The check box of the validity rows: left 5, right 15, 2 px down, 12 px high. Its left is the rows'
// inner margin, clear of the selection frame on the row's edge.
constexpr int kCheckPictureLeft = 5;
constexpr int kCheckPictureRight = 15;
constexpr int kCheckPictureGap = 2;
constexpr int kCheckPictureHeight = 12;
void DrawCheckPicture(wxDC& dc, const CLayoutBox& line, int rowLeft, int checkState, bool draw);

// The normal font's description with another height and face "Arial", italic when asked.
bool MakeArialFont(const wxFont& normal, wxFont& font, int height, bool italic);

// "21 00" for "2100", "11 10 10" for "111010"; the hardware unchanged when it has at most two characters.
std::string SplitHardware(const std::string& hardware);

// Fills the row in the painter's row colour (white on the design's lists) and sets its text colour
// (black there) on a transparent background.
void PreparePlainRow(const CItemPainter& painter, wxDC& dc, const wxRect& rect, bool draw);
// The dotted frame of the selected row, in the row text colour.
void FrameSelectedRow(const CItemPainter& painter, wxDC& dc, const wxRect& rect, int height, bool draw, bool selected);

// The note line of a validity row, indented, in note grey (light grey when the row cannot be
// chosen); the text colour is put back afterwards. Nothing for an empty note.
void DrawNoteLine(const CItemPainter& painter, wxDC& dc, CVertBox& column, const wxFont& font, const std::string& note,
                  int indent, bool usable, bool draw);
// The end of a validity row: 2 px below it and the frame when selected; answers the row's height.
int EndValidityRow(const CItemPainter& painter, wxDC& dc, CVertBox& column, const wxRect& rect, bool draw,
                   bool selected);
// After a chooser row: a measured row may widen the widest width; a drawn one sets the owner list's
// horizontal extent to it.
void KeepWidestRow(CItemPainter& painter, bool draw);

}  // namespace rowpaint
