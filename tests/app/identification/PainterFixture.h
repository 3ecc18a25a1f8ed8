#pragma once
// Row painters drawn into a memory bitmap: a working folder with the design pictures, program
// texts, a fixed font, and where the ink of a drawing lies.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "controls/ItemPainter.h"
#include "medium/pictures/Pictures.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace paintertest {

// The bounding box of the pixels a test counts as ink; empty when there are none.
struct SInk {
  int left = -1, top = -1, right = -1, bottom = -1, count = 0;
  bool Empty() const { return count == 0; }
};

inline int Luminance(const unsigned char* p) { return (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100; }

inline SInk FindInk(const wxImage& image, const wxRect& area, const std::function<bool(const unsigned char*)>& ink)
{
  SInk found;
  const wxRect r = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  for (int y = r.GetTop(); y <= r.GetBottom(); ++y) {
    for (int x = r.GetLeft(); x <= r.GetRight(); ++x) {
      const unsigned char* p = image.GetData() + 3 * (y * image.GetWidth() + x);
      if (!ink(p)) continue;
      if (found.count++ == 0) {
        found.left = found.right = x;
        found.top = found.bottom = y;
      }
      found.left = std::min(found.left, x);
      found.right = std::max(found.right, x);
      found.top = std::min(found.top, y);
      found.bottom = std::max(found.bottom, y);
    }
  }
  return found;
}

// Text drawn black: clearly dark pixels.
inline bool IsDark(const unsigned char* p) { return Luminance(p) < 110; }
// Anything not white.
inline bool IsInk(const unsigned char* p) { return Luminance(p) < 245; }
// Near a colour of the check pictures.
inline std::function<bool(const unsigned char*)> Near(unsigned rgb, int tolerance = 40)
{
  return [rgb, tolerance](const unsigned char* p) {
    return std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xFF)) < tolerance &&
           std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)) < tolerance &&
           std::abs(p[2] - static_cast<int>(rgb & 0xFF)) < tolerance;
  };
}
constexpr unsigned kTickedBlue = 0x1F5F8B;
constexpr unsigned kImpliedGreen = 0x3C8D40;

class PainterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_previous = std::filesystem::current_path();
    m_artefacts = windowtest::ArtefactFolder();
    ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
    std::filesystem::current_path(m_dir.Path());
    SetCurrentLanguage("01");
    CTextStore::Instance().SetCurrentLanguage("01");
    CTextStore::Instance().Replace(
        {{"2054", "Alle Baust\xE4nde"}, {"3052", "ab"}, {"4007", "bis"}, {"3159", "Serienstand"}});
    m_normal = wxFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    m_bold = wxFont(wxFontInfo(9).FaceName("DejaVu Sans").Bold());
  }
  void TearDown() override
  {
    std::filesystem::current_path(m_previous);
    CTextStore::Instance().Clear();
  }

  // Measures the row (draw off), then draws it on a white bitmap of that height; answers the height.
  int Draw(CItemPainter& painter, CKeyedItem* item, bool selected = false, int width = 700)
  {
    wxBitmap scratch(width, 10, 24);
    int height = 0;
    {
      wxMemoryDC dc(scratch);
      height = painter.Paint(dc, item, wxRect(0, 0, width, 400), false, false);
    }
    m_bitmap = wxBitmap(width, std::max(height, 1), 24);
    wxMemoryDC dc(m_bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    painter.Paint(dc, item, wxRect(0, 0, width, height), true, selected);
    dc.SelectObject(wxNullBitmap);
    m_image = m_bitmap.ConvertToImage();
    return height;
  }

  // The height of one line of text in the font, as the layout boxes measure it.
  int LineHeight(const wxFont& font)
  {
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent("Ag").y;
  }

  SInk Ink(const wxRect& area, const std::function<bool(const unsigned char*)>& ink = IsDark) const
  {
    return FindInk(m_image, area, ink);
  }

  CTempDir m_dir;
  std::filesystem::path m_previous;
  std::filesystem::path m_artefacts;  // found before the test leaves the build folder
  wxFont m_normal;
  wxFont m_bold;
  wxBitmap m_bitmap;
  wxImage m_image;
};

}  // namespace paintertest
