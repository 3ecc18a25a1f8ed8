#pragma once
// Flow layout on a DC: a box hands out the rectangle where the next element goes, the element (a
// text or a bitmap resource) is drawn or only measured there, and the box grows by its size.
// Boxes nest; an inner box reports its size to its outer box when it ends. The same code measures
// (drawing off) and draws. Rectangles run from top towards bottom in the DC's y direction, so on
// a DC whose y grows upwards a bottom lies below its top with a smaller y.
#include <wx/dc.h>
#include <wx/font.h>

#include <string>

struct SBoxRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const SBoxRect&) const = default;
};

class CLayoutBox {
public:
  virtual ~CLayoutBox();
  CLayoutBox(const CLayoutBox&) = delete;
  CLayoutBox& operator=(const CLayoutBox&) = delete;

  // Resets the box: available rectangle, DC, parent (a child takes the parent's y direction), flags.
  void Init(int left, int top, int right, int bottom, wxDC* dc, CLayoutBox* parent);

  virtual SBoxRect GetNextRect() const = 0;
  virtual SBoxRect Place(int left, int top, int right, int bottom);
  virtual SBoxRect Advance(int width, int height) = 0;
  // Text in the code page of the current language; width or height other than 0 fix the size.
  virtual SBoxRect DrawText(const wxFont* font, const std::string& text, bool draw, int width = 0, int height = 0);
  virtual SBoxRect DrawBitmap(int resourceId, int width, int height, bool draw, int fixedWidth = 0,
                              int fixedHeight = 0);

  // Starts a new line: the parent grows by the finished line and this box restarts at the parent's
  // next rectangle, at the column mark when one is set. Nothing for a top-level box.
  void Reflow();

  const SBoxRect& GetUsed() const { return m_used; }
  const SBoxRect& GetAvailable() const { return m_available; }
  int GetYDirection() const { return m_ydir; }
  wxDC* GetDC() const { return m_dc; }
  CLayoutBox* GetParent() const { return m_parent; }

  // Set by callers right after making the box.
  bool m_wordBreak = false;
  bool m_leftAligned = true;  // false right-aligns texts
  bool m_centred = false;
  bool m_keepColumn = false;  // false: column mark and indent are cleared after every element
  int m_columnMark = 0;       // x where a new line starts (0: none)
  int m_indent = 0;

protected:
  CLayoutBox() = default;
  void FinishElement();

  CLayoutBox* m_parent = nullptr;
  wxDC* m_dc = nullptr;
  int m_ydir = 1;
  SBoxRect m_available;
  SBoxRect m_used;
};
