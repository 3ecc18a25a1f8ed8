#pragma once
// Picture sheets: one picture section per A4 landscape page, its title as the heading, its picture
// fitted into the 285 x 170 mm picture area keeping its proportions (the area's top moved down where
// the heading reaches into it), and a footer inside the printable area with the publication date
// and, with the option, "page/pages".
#include <wx/bitmap.h>

#include <string>

#include "print/PrintPageSource.h"

class CKeyedList;
class CDocEntry;

class CPicturePageSource : public CPrintPageSource {
public:
  explicit CPicturePageSource(const std::string& footerText);
  ~CPicturePageSource() override;

  // The entries (CDocEntry records) to print, one a page; not owned, not changed.
  void SetEntries(const CKeyedList* entries) { m_entries = entries; }
  const CKeyedList* GetEntries() const { return m_entries; }

  int GetPageCount() const override;
  void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int pageNumberOption) override;

  // Where the picture goes on a page (tenths of a millimetre from the sheet's corner), within the
  // page rectangle, starting no higher than below and ending no lower than above (the heading's and
  // the footer's edges, with their gap).
  static wxRect PictureArea(int left, int top, int right, int bottom, int below, int above);
  // The picture's width and height fitted into the area, centred, proportions kept.
  static wxRect FitPicture(const wxRect& area, int width, int height);

private:
  const CDocEntry* EntryAt(int page) const;
  void DrawPicture(wxDC& dc, const std::string& path, const wxRect& area);

  const CKeyedList* m_entries = nullptr;
  std::string m_footerText;
  bool m_imagingStarted = false;
  // The last picture drawn, scaled to its place: the preview repaints one page many times.
  std::string m_cachedPath;
  wxRect m_cachedArea;
  wxRect m_cachedPlace;
  wxBitmap m_cachedBitmap;
};
