#pragma once
// The frame a hyperlink file gives its picture, and the scale between its units and the
// picture's pixels. A frame of zero width or height gives no usable scale: the picture then
// gets no hot spots and clicks are told in picture pixels.
#include "display/HyperlinkItem.h"
#include "display/PixRect.h"

class CHyperlinkFrame {
public:
  // Frame 0, 0, width, height (what a picture without hyperlink file has); scale 1, origin 0.
  void Reset(int width, int height);
  // The frame the reader fills in.
  SPixRect& Frame() { return m_frame; }
  const SPixRect& Frame() const { return m_frame; }
  // Derives the scale from the frame for a picture of this size; false when it is unusable.
  bool SetPictureSize(int width, int height);
  bool IsUsable() const { return m_usable; }

  // A link's rectangle in picture pixels.
  SPixRect ToPicture(const CHyperlinkItem& item) const;
  // A picture point in hyperlink units.
  void ToHyperlink(int& x, int& y) const;

  double GetScaleX() const { return m_scaleX; }
  double GetScaleY() const { return m_scaleY; }
  int GetOriginX() const { return m_originX; }
  int GetOriginY() const { return m_originY; }

private:
  SPixRect m_frame;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  int m_originX = 0;
  int m_originY = 0;
  bool m_usable = false;
};
