/*
 * Converts between hyperlink units and picture pixels: SetPictureSize derives scale and origin
 * from the frame, so the frame must be filled in before it, and both conversions then use those
 * stored values.
 */
#include "display/HyperlinkFrame.h"

#include "display/PixRound.h"

void CHyperlinkFrame::Reset(int width, int height)
{
  m_frame = {0, 0, width, height};
  m_scaleX = m_scaleY = 1.0;
  m_originX = m_originY = 0;
  m_usable = false;
}

bool CHyperlinkFrame::SetPictureSize(int width, int height)
{
  // In double: the file's numbers may span the whole int range.
  const double frameWidth = static_cast<double>(m_frame.right) - m_frame.left;
  const double frameHeight = static_cast<double>(m_frame.bottom) - m_frame.top;
  m_usable = frameWidth != 0 && frameHeight != 0 && width > 0 && height > 0;
  if (!m_usable) {
    // Scale 1 keeps the divisions in ToHyperlink off zero while the frame is unusable.
    m_scaleX = m_scaleY = 1.0;
    m_originX = m_originY = 0;
    return false;
  }
  m_scaleX = width / frameWidth;
  m_scaleY = height / frameHeight;
  m_originX = m_frame.left;
  m_originY = m_frame.top;
  return true;
}

// With a frame from 100 to 300 and a picture 400 wide the scale is 2: unit 150 becomes (150 - 100)
// * 2 = 100, and ToHyperlink leads back by 100 / 2 + 100 = 150.
SPixRect CHyperlinkFrame::ToPicture(const CHyperlinkItem& item) const
{
  auto x = [this](int v) { return PixRound((static_cast<double>(v) - m_originX) * m_scaleX); };
  auto y = [this](int v) { return PixRound((static_cast<double>(v) - m_originY) * m_scaleY); };
  return {x(item.left), y(item.top), x(item.right), y(item.bottom)};
}

void CHyperlinkFrame::ToHyperlink(int& x, int& y) const
{
  x = PixTrunc(static_cast<double>(PixRound(x / m_scaleX)) + m_originX);
  y = PixTrunc(static_cast<double>(PixRound(y / m_scaleY)) + m_originY);
}
