#include "print/PrinterMetrics.h"

#include <algorithm>

SPrinterMetrics SPrinterMetrics::ForPaper(int widthTenthMm, int heightTenthMm)
{
  SPrinterMetrics m;
  if (widthTenthMm <= 0 || heightTenthMm <= 0) return m;
  // Rounded to the nearest pixel: A4 is 4961 x 7016 at 600 dpi.
  const auto pixels = [](int tenthMm) { return (tenthMm * kResolution * 2 + 254) / (254 * 2); };
  const int paperX = pixels(widthTenthMm), paperY = pixels(heightTenthMm);
  m.logPixelsX = m.logPixelsY = kResolution;
  // A paper too small for the margins keeps a printable area of at least one pixel.
  m.offsetX = std::min(kMargin, (paperX - 1) / 2);
  m.offsetY = std::min(kMargin, (paperY - 1) / 2);
  m.horzRes = paperX - 2 * m.offsetX;
  m.vertRes = paperY - 2 * m.offsetY;
  return m;
}

void SPrinterMetrics::GetPageArea(int& left, int& top, int& right, int& bottom) const
{
  left = TenthMmX(offsetX);
  top = TenthMmY(offsetY);
  right = left + TenthMmX(horzRes);
  bottom = top + TenthMmY(vertRes);
}
