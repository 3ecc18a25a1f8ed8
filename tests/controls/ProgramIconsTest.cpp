// The program's drawn icons: every number the windows and dialogs ask for gives an icon of its size,
// the toolbar pictures and the main window's glyphs keep the pixels they had when each was drawn
// where it was used, disabled looks are grey copies, and the resource loader falls back to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <wx/image.h>

#include "controls/ProgramIcons.h"
#include "controls/ResourceBitmaps.h"
#include "support/IconPixels.h"

namespace {

wxImage ImageOf(const wxIcon& icon) { return wxBitmap(icon).ConvertToImage(); }

struct SSize {
  int id;
  int width, height;
};

// The toolbar's, the dialogs' and the tool lists' numbers.
const std::vector<SSize> kPictures = {
    {168, 20, 20}, {148, 20, 20}, {149, 20, 20}, {147, 20, 20}, {167, 20, 20}, {160, 20, 20}, {159, 20, 20},
    {197, 20, 20}, {195, 20, 20}, {237, 20, 20}, {239, 20, 20}, {238, 20, 20}, {214, 20, 20}, {146, 20, 20},
    {192, 20, 20}, {142, 20, 20}, {236, 20, 20}, {145, 20, 20}, {219, 20, 20}, {235, 20, 20}, {218, 20, 20},
    {221, 20, 20}, {220, 20, 20}, {222, 20, 20}, {232, 20, 20}, {241, 20, 20}, {150, 11, 10}, {151, 44, 40},
    {230, 20, 20}, {242, 20, 20}, {243, 20, 20},
};

// The main window's glyphs: type states, exit and help.
const std::vector<int> kGlyphs = {170, 157, 161, 163, 196, 237, 159, 160, 158, 195, 240, 144, 142};

struct SPixel {
  int id;
  int x, y;
  int red, green, blue;
  int alpha;  // -1: not looked at
};

// Taken from the pictures as the viewer toolbar drew them before they moved here.
const std::vector<SPixel> kPicturePixels = {
    {168, 10, 10, 190, 30, 30, 255},   {168, 3, 10, 0, 0, 0, 0},          {148, 10, 10, 60, 140, 60, 255},
    {148, 15, 15, 0, 0, 0, 0},         {149, 7, 7, 60, 140, 60, 255},     {149, 4, 16, 0, 0, 0, 0},
    {147, 10, 10, 210, 40, 40, 255},   {147, 0, 0, 0, 0, 0, 0},           {167, 10, 10, 0, 0, 0, 0},
    {160, 3, 3, 250, 250, 240, 255},   {159, 3, 3, 250, 250, 240, 255},   {197, 3, 3, 250, 250, 240, 255},
    {195, 3, 3, 250, 250, 240, 255},   {237, 3, 3, 250, 250, 240, 255},   {239, 4, 16, 250, 250, 240, 255},
    {238, 10, 10, 250, 250, 240, 255}, {238, 4, 16, 0, 0, 0, 0},          {214, 7, 7, 200, 225, 250, 255},
    {214, 16, 10, 0, 0, 0, 0},         {146, 10, 10, 150, 160, 175, 255}, {146, 10, 3, 250, 250, 250, 255},
    {146, 3, 3, 0, 0, 0, 0},           {192, 10, 10, 90, 90, 100, 255},   {192, 3, 3, 0, 0, 0, 0},
    {142, 3, 10, 40, 110, 210, 255},   {236, 3, 10, 40, 110, 210, 255},
};

// Taken from the glyphs as the main window drew them before they moved here; alpha 0 means masked.
const std::vector<SPixel> kGlyphPixels = {
    {170, 10, 10, 190, 190, 190, 255}, {170, 0, 0, 0, 0, 0, 0},         {157, 3, 10, 30, 90, 190, 255},
    {161, 3, 10, 20, 120, 160, 255},   {163, 3, 10, 120, 60, 170, 255}, {196, 3, 10, 40, 140, 60, 255},
    {237, 3, 10, 150, 100, 30, 255},   {159, 3, 10, 210, 120, 20, 255}, {160, 3, 10, 200, 70, 30, 255},
    {158, 3, 10, 180, 140, 0, 255},    {195, 3, 10, 90, 90, 100, 255},  {240, 3, 10, 30, 130, 110, 255},
    {144, 3, 10, 190, 40, 40, 255},    {142, 3, 10, 40, 100, 200, 255}, {142, 0, 0, 0, 0, 0, 0},
};

void ExpectPixel(const wxImage& image, const SPixel& p, bool masked)
{
  ASSERT_TRUE(image.IsOk()) << p.id;
  const bool clear = masked ? image.IsTransparent(p.x, p.y) : image.GetAlpha(p.x, p.y) == 0;
  if (p.alpha == 0) {
    EXPECT_TRUE(clear) << p.id << " at " << p.x << "," << p.y;
    return;
  }
  EXPECT_FALSE(clear) << p.id << " at " << p.x << "," << p.y;
  EXPECT_EQ(wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)),
            wxColour(p.red, p.green, p.blue))
      << p.id << " at " << p.x << "," << p.y;
  if (!masked) {
    EXPECT_EQ(image.GetAlpha(p.x, p.y), p.alpha) << p.id << " at " << p.x << "," << p.y;
  }
}

}  // namespace

TEST(ProgramIcons, EveryNumberAskedForHasAnIconOfItsSize)
{
  for (const SSize& s : kPictures) {
    const wxIcon icon = CProgramIcons::Get(s.id);
    ASSERT_TRUE(icon.IsOk()) << s.id;
    EXPECT_EQ(icon.GetWidth(), s.width) << s.id;
    EXPECT_EQ(icon.GetHeight(), s.height) << s.id;
    // Something is drawn, and not over the whole square.
    const wxImage image = ImageOf(icon);
    ASSERT_TRUE(image.HasAlpha()) << s.id;
    int opaque = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) opaque += image.GetAlpha(x, y) > 128;
    EXPECT_GT(opaque, image.GetWidth() * image.GetHeight() / 10) << s.id;
    EXPECT_LT(opaque, image.GetWidth() * image.GetHeight()) << s.id;
  }
  for (int id : kGlyphs) {
    const wxIcon icon = CProgramIcons::GetGlyph(id);
    ASSERT_TRUE(icon.IsOk()) << id;
    EXPECT_EQ(icon.GetWidth(), CProgramIcons::kSize) << id;
    EXPECT_EQ(icon.GetHeight(), CProgramIcons::kSize) << id;
  }
  // A number nobody draws stays without an icon, in both looks and through the resource loader.
  for (int id : {0, 4711}) {
    EXPECT_FALSE(CProgramIcons::Get(id).IsOk()) << id;
    EXPECT_FALSE(CProgramIcons::GetGlyph(id).IsOk()) << id;
    EXPECT_FALSE(LoadResourceIcon(id).IsOk()) << id;
  }
  // The program icon is a file only.
  EXPECT_FALSE(CProgramIcons::Get(kProgramIconId).IsOk());
}

TEST(ProgramIcons, PicturesAndGlyphsKeepTheirPixels)
{
  for (const SPixel& p : kPicturePixels) ExpectPixel(ImageOf(CProgramIcons::Get(p.id)), p, false);
  for (const SPixel& p : kGlyphPixels) ExpectPixel(ImageOf(CProgramIcons::GetGlyph(p.id)), p, true);
  // The numbers both draw keep both looks.
  for (int id : {237, 159, 160, 195, 142})
    EXPECT_NE(icontest::Difference(wxBitmap(CProgramIcons::Get(id)), wxBitmap(CProgramIcons::GetGlyph(id))), "") << id;
}

// The state icons beside the main window's document-type buttons read alike in every language: each
// type's glyph carries the same white mark, no initials of one language (which also doubled), and the
// types differ in their colour only.
TEST(ProgramIcons, DocumentTypeGlyphsCarryOneMarkAndNoLetters)
{
  const int types[] = {157, 161, 163, 196, 237, 159, 160, 158, 195, 240};
  auto whiteMark = [](const wxImage& image) {
    std::vector<bool> mark;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        mark.push_back((!image.HasAlpha() || image.GetAlpha(x, y) > 200) &&
                       std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) > 240);
    return mark;
  };
  const std::vector<bool> first = whiteMark(ImageOf(CProgramIcons::GetGlyph(types[0])));
  const auto size = std::count(first.begin(), first.end(), true);
  EXPECT_GT(size, 10) << "no mark";
  for (int id : types) {
    const wxImage image = ImageOf(CProgramIcons::GetGlyph(id));
    ASSERT_TRUE(image.IsOk()) << id;
    // The smoothed edge of a mark turns white at another step on each colour: a few pixels may differ.
    const std::vector<bool> mark = whiteMark(image);
    int differing = 0;
    for (size_t i = 0; i < mark.size(); ++i) differing += mark[i] != first[i];
    EXPECT_LE(differing, size / 8) << id << " carries a mark of its own";
  }
}

TEST(ProgramIcons, GlyphEdgesCarryNoKeyColour)
{
  // Laid over white as a button shows them, the smoothed edges blend the glyph's colour with white
  // only. A key colour (magenta) left in them pulls green below both red and blue; the purple glyph
  // (163) is like that itself and is left out.
  for (int id : kGlyphs) {
    if (id == 163) continue;
    const wxImage image = ImageOf(CProgramIcons::GetGlyph(id));
    ASSERT_TRUE(image.IsOk()) << id;
    int tinted = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        const int alpha = image.HasAlpha() ? image.GetAlpha(x, y) : (image.IsTransparent(x, y) ? 0 : 255);
        auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
        const int red = over(image.GetRed(x, y)), green = over(image.GetGreen(x, y)), blue = over(image.GetBlue(x, y));
        tinted += green + 3 < std::min(red, blue);
      }
    EXPECT_EQ(tinted, 0) << id;
  }
}

TEST(ProgramIcons, NoTwoNumbersShareAPictureButTheTwoHelps)
{
  std::vector<int> ids;
  for (const SSize& s : kPictures)
    if (s.width == CProgramIcons::kSize && s.id != 236) ids.push_back(s.id);
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j)
      EXPECT_NE(icontest::Difference(wxBitmap(CProgramIcons::Get(ids[i])), wxBitmap(CProgramIcons::Get(ids[j]))), "")
          << ids[i] << " and " << ids[j];
  EXPECT_EQ(icontest::Difference(wxBitmap(CProgramIcons::Get(142)), wxBitmap(CProgramIcons::Get(236))), "");
}

TEST(ProgramIcons, DisabledLooksAreGreyCopiesAndThePaperIndicatorALargerOne)
{
  for (const auto& [disabled, enabled] : {std::pair{232, 222}, std::pair{241, 195}, std::pair{230, 214}}) {
    const wxImage grey = ImageOf(CProgramIcons::Get(disabled));
    const wxImage colour = ImageOf(CProgramIcons::Get(enabled));
    bool coloured = false;
    for (int y = 0; y < grey.GetHeight(); ++y)
      for (int x = 0; x < grey.GetWidth(); ++x) {
        EXPECT_EQ(grey.GetAlpha(x, y), colour.GetAlpha(x, y)) << disabled << " at " << x << "," << y;
        EXPECT_TRUE(grey.GetRed(x, y) == grey.GetGreen(x, y) && grey.GetGreen(x, y) == grey.GetBlue(x, y))
            << disabled << " at " << x << "," << y;
        coloured = coloured || colour.GetRed(x, y) != colour.GetBlue(x, y);
      }
    EXPECT_TRUE(coloured) << enabled;
  }
  // The paper indicator scaled down is the screen one, up to the edges' shading.
  wxImage paper = ImageOf(CProgramIcons::Get(CProgramIcons::kPaperIndicator));
  const wxImage screen = ImageOf(CProgramIcons::Get(CProgramIcons::kScreenIndicator));
  paper.Rescale(screen.GetWidth(), screen.GetHeight(), wxIMAGE_QUALITY_BOX_AVERAGE);
  int far = 0;
  for (int y = 0; y < screen.GetHeight(); ++y)
    for (int x = 0; x < screen.GetWidth(); ++x) far += std::abs(paper.GetAlpha(x, y) - screen.GetAlpha(x, y)) > 128;
  EXPECT_LE(far, 4);
}

TEST(ProgramIcons, ResourceLoaderAndButtonsFallBackToTheDrawings)
{
  // An embedded file wins: the program icon is the 128 file.
  EXPECT_TRUE(LoadResourceIcon(kProgramIconId).IsOk());
  EXPECT_EQ(
      icontest::Difference(wxBitmap(LoadResourceIcon(kProgramIconId)), wxBitmap(LoadEmbeddedIcon(kProgramIconId))), "");
  EXPECT_EQ(icontest::Difference(wxBitmap(CProgramIcons::GetGlyph(kProgramIconId)),
                                 wxBitmap(LoadEmbeddedIcon(kProgramIconId))),
            "");
  for (int id : {145, 146, 219, 235, 142, 150}) {
    EXPECT_FALSE(LoadEmbeddedIcon(id).IsOk()) << id;
    EXPECT_EQ(icontest::Difference(wxBitmap(LoadResourceIcon(id)), wxBitmap(CProgramIcons::Get(id))), "") << id;
  }
  // A number with only a glyph gives the glyph.
  EXPECT_EQ(icontest::Difference(wxBitmap(LoadResourceIcon(157)), wxBitmap(CProgramIcons::GetGlyph(157))), "");
  EXPECT_EQ(LoadResourceIconBundle(145).GetIconCount(), 1u);
}
