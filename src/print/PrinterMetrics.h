#pragma once
// The six figures a print job lays its pages out by: printable width and height in device pixels,
// pixels per inch across and down, and the unprintable margin at the left and top. GTK gives no
// printer device outside a print job, so they are made from the paper and orientation at a fixed
// resolution with a fixed printable-area margin; preview and print use the same figures.

struct SPrinterMetrics {
  // The resolution and the unprintable margin (1/6 inch, what laser printers commonly keep free).
  static constexpr int kResolution = 600;
  static constexpr int kMargin = 100;

  int horzRes = 0;
  int vertRes = 0;
  int logPixelsX = 0;
  int logPixelsY = 0;
  int offsetX = 0;
  int offsetY = 0;

  // Paper size in tenths of a millimetre as it stands on the table (already turned for landscape).
  static SPrinterMetrics ForPaper(int widthTenthMm, int heightTenthMm);

  // Every figure a division or a fitting needs is there.
  bool IsUsable() const { return horzRes > 0 && vertRes > 0 && logPixelsX > 0 && logPixelsY > 0; }
  // Device pixels across and down as tenths of a millimetre (multiplication first, integers);
  // 0 without a resolution.
  int TenthMmX(int pixels) const { return logPixelsX > 0 ? pixels * 254 / logPixelsX : 0; }
  int TenthMmY(int pixels) const { return logPixelsY > 0 ? pixels * 254 / logPixelsY : 0; }
  // The printable area in tenths of a millimetre, measured from the sheet's physical corner: the page
  // rectangle every page source draws into, on paper and in the preview.
  void GetPageArea(int& left, int& top, int& right, int& bottom) const;
  bool operator==(const SPrinterMetrics&) const = default;
};
