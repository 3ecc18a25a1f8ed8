/*
 * Checks how skin pictures are found, cut up and drawn. The first tests need no files: they
 * compare the state picture paths and the source and target rectangles that TileSlices and
 * FaceSlices work out. The later ones make pictures in memory or in a temporary folder, run them
 * through CPicture and CSkinImageCache, and cover damaged, missing and oversized input as well as
 * pixels read back from a bitmap.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <filesystem>
#include <fstream>

#include "controls/Picture.h"
#include "controls/SkinButton.h"
#include "controls/SkinImageCache.h"
#include "medium/pictures/Pictures.h"
#include "support/TempDir.h"

namespace {

TEST(SkinStatePaths, LettersGoBetweenNameAndExtension)
{
  // The state letters go in before the extension, and a path without one gets them at its end.
  // Focused and pressed together give FP, in that order.
  const auto with = CSkinButton::MakeStatePaths("/m/Datas/Design/Taste2.bmp");
  EXPECT_EQ(with[CSkinButton::kNormal], "/m/Datas/Design/Taste2.bmp");
  EXPECT_EQ(with[CSkinButton::kDisabled], "/m/Datas/Design/Taste2D.bmp");
  EXPECT_EQ(with[CSkinButton::kFocused], "/m/Datas/Design/Taste2F.bmp");
  EXPECT_EQ(with[CSkinButton::kPressed], "/m/Datas/Design/Taste2P.bmp");
  EXPECT_EQ(with[CSkinButton::kFocusedPressed], "/m/Datas/Design/Taste2FP.bmp");
  const auto without = CSkinButton::MakeStatePaths("Design/Exit");
  EXPECT_EQ(without[CSkinButton::kFocusedPressed], "Design/ExitFP");
  EXPECT_EQ(without[CSkinButton::kDisabled], "Design/ExitD");
}

TEST(SkinStatePaths, DisabledWinsThenPressedAndFocused)
{
  struct {
    bool pressed, focused, disabled;
    CSkinButton::EState state;
  } cases[] = {
      {false, false, false, CSkinButton::kNormal}, {false, true, false, CSkinButton::kFocused},
      {true, false, false, CSkinButton::kPressed}, {true, true, false, CSkinButton::kFocusedPressed},
      {true, true, true, CSkinButton::kDisabled},  {false, false, true, CSkinButton::kDisabled},
  };
  // Disabled overrides the other two flags, even when both are set; pressed and focused together
  // have a state of their own.
  for (const auto& c : cases) EXPECT_EQ(CSkinButton::ChooseState(c.pressed, c.focused, c.disabled), c.state);
}

TEST(SkinTiles, TenPixelPictureOnTwentyFiveGivesNineTilesCutAtTheEdges)
{
  // 25 pixels need three tiles of 10 each way, the last cut to 5. Tiles come row by row, so index
  // 2 ends the first row and index 8 is the bottom right corner.
  const auto tiles = CSkinImageCache::TileSlices(wxRect(0, 0, 25, 25), wxSize(10, 10), wxPoint(0, 0));
  ASSERT_EQ(tiles.size(), 9u);
  EXPECT_EQ(tiles[2].target, wxRect(20, 0, 5, 10));
  EXPECT_EQ(tiles[2].source, wxRect(0, 0, 5, 10));
  EXPECT_EQ(tiles[8].target, wxRect(20, 20, 5, 5));
  int covered = 0;
  for (const auto& t : tiles) covered += t.target.width * t.target.height;
  // Together with the count, the summed area shows that the cut tiles add up to the whole 625
  // pixels.
  EXPECT_EQ(covered, 25 * 25);
}

TEST(SkinTiles, ChildAreaContinuesTheParentsPattern)
{
  // A child at (13, 7) in its parent: its own tiles start 3 and 7 pixels into a parent tile.
  const auto tiles = CSkinImageCache::TileSlices(wxRect(0, 0, 12, 5), wxSize(10, 10), wxPoint(-13, -7));
  // The negative origin puts the pattern's start at the parent's corner. Across, 13 % 10 = 3
  // leaves 7 pixels of the first tile and 5 of the next to fill 12; down, 7 leaves 3 and then 2 to
  // fill 5. That makes two columns by two rows.
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0].source, wxRect(3, 7, 7, 3));
  EXPECT_EQ(tiles[0].target, wxRect(0, 0, 7, 3));
  EXPECT_EQ(tiles[3].source, wxRect(0, 0, 5, 2));
  EXPECT_EQ(tiles[3].target, wxRect(7, 3, 5, 2));
  // A picture without width cannot fill anything, so the answer is an empty list.
  EXPECT_TRUE(CSkinImageCache::TileSlices(wxRect(0, 0, 10, 10), wxSize(0, 10), wxPoint()).empty());
}

TEST(SkinFace, WideButtonRepeatsTheMiddleStripBetweenTheSquares)
{
  const auto slices = CSkinImageCache::FaceSlices(wxSize(60, 20), wxRect(0, 0, 200, 20));
  // The end squares have the picture's height as their side, here 20, and come first in the list.
  // They leave 200 - 40 = 160 pixels, which takes eight strips of the 20 pixel middle.
  ASSERT_EQ(slices.size(), 2u + 8u);
  EXPECT_EQ(slices[0].source, wxRect(0, 0, 20, 20));
  EXPECT_EQ(slices[0].target, wxRect(0, 0, 20, 20));
  EXPECT_EQ(slices[1].source, wxRect(40, 0, 20, 20));
  EXPECT_EQ(slices[1].target, wxRect(180, 0, 20, 20));
  for (size_t i = 2; i < slices.size(); ++i) {
    EXPECT_EQ(slices[i].source, wxRect(20, 0, 20, 20));
    EXPECT_EQ(slices[i].target.x, 20 + 20 * static_cast<int>(i - 2));
  }
  // A width that does not divide evenly: the last strip is cut at the right square.
  const auto odd = CSkinImageCache::FaceSlices(wxSize(60, 20), wxRect(0, 0, 75, 20));
  // Between the squares lie 75 - 40 = 35 pixels: one full strip at 20, then 15 pixels at 40,
  // ending at 55 where the right square begins.
  EXPECT_EQ(odd.back().target, wxRect(40, 0, 15, 20));
}

TEST(SkinFace, NarrowPictureIsStretchedWhole)
{
  // A picture no wider than twice its height has no middle left between two end squares. 40 x 20
  // is the limit case, and it already becomes a single stretched slice.
  for (const wxSize picture : {wxSize(40, 20), wxSize(20, 20), wxSize(10, 20)}) {
    const auto slices = CSkinImageCache::FaceSlices(picture, wxRect(5, 5, 100, 20));
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].source, wxRect(wxPoint(0, 0), picture));
    EXPECT_EQ(slices[0].target, wxRect(5, 5, 100, 20));
  }
  EXPECT_TRUE(CSkinImageCache::FaceSlices(wxSize(60, 0), wxRect(0, 0, 100, 20)).empty());
}

TEST(PictureProbe, ReadsSizesAndRefusesDamagedHeaders)
{
  for (auto format : {medium::EPictureFormat::Png, medium::EPictureFormat::Jpeg, medium::EPictureFormat::Bmp,
                      medium::EPictureFormat::Tiff}) {
    const std::string bytes = medium::MakePicture("part", 37, 21, format);
    int w = 0, h = 0;
    ASSERT_TRUE(CPicture::ProbeSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);
    CPicture picture;
    ASSERT_TRUE(picture.OpenMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(picture.GetWidth(), 37);
    // Cut short: refused, never a crash.
    EXPECT_FALSE(picture.OpenMemory(bytes.data(), 9));
    // The same object held a good picture just before; a failed open must not leave that one
    // behind.
    EXPECT_FALSE(picture.IsOk());
  }
  // A PNG header that declares a huge picture is refused before decoding.
  std::string png = medium::MakePicture("part", 4, 4, medium::EPictureFormat::Png);
  // Bytes 16 and 20 are the high bytes of the big-endian width and height in a PNG header, so each
  // 4 turns into 0x7F000004, over two thousand million pixels.
  png[16] = 0x7F;
  png[20] = 0x7F;
  CPicture huge;
  EXPECT_FALSE(huge.OpenMemory(png.data(), png.size()));
  // A zero-height BMP header.
  std::string bmp = medium::MakePicture("part", 4, 4, medium::EPictureFormat::Bmp);
  // The height in a BMP header takes the four bytes from offset 22.
  bmp[22] = bmp[23] = bmp[24] = bmp[25] = 0;
  EXPECT_FALSE(huge.OpenMemory(bmp.data(), bmp.size()));
  EXPECT_FALSE(huge.OpenMemory("garbage!", 8));
  // A GIF's size is read, but no decoder is given its bytes.
  const std::string gif = medium::MakePicture("part", 37, 21, medium::EPictureFormat::Gif);
  const auto* gifBytes = reinterpret_cast<const unsigned char*>(gif.data());
  int gw = 0, gh = 0;
  EXPECT_TRUE(CPicture::ProbeSize(gifBytes, gif.size(), gw, gh));
  // Probing and decoding are separate decisions: the size is known, but an invalid type keeps
  // OpenMemory from going on.
  EXPECT_EQ(CPicture::DecoderType(gifBytes, gif.size()), wxBITMAP_TYPE_INVALID);
  EXPECT_FALSE(huge.OpenMemory(gif.data(), gif.size()));
  EXPECT_FALSE(huge.OpenFile(""));
}

TEST(SkinCache, LoadsNaturalAndFittedSizesAndRemembersMissingFiles)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  ASSERT_TRUE(medium::WriteDesignPictures(dir.Path().string()));
  const std::string taste = dir / "Datas/Design/Taste2.bmp";
  CSkinImageCache cache;
  const SSkinEntry* natural = cache.GetOrLoad(taste, wxRect());
  ASSERT_NE(natural, nullptr);
  const wxSize size = natural->bitmapRect.GetSize();
  // The fitted case below needs a picture wider than its two end squares.
  ASSERT_GT(size.x, 2 * size.y);
  const SSkinEntry* fitted = cache.GetOrLoad(taste, wxRect(0, 0, 300, size.y * 2));
  ASSERT_NE(fitted, nullptr);
  // Fitting scales to the height asked for and keeps the proportions: twice the height gives twice
  // the width, and the 300 asked for does not appear in the result.
  EXPECT_EQ(fitted->bitmapRect, wxRect(0, 0, size.x * 2, size.y * 2));
  // Case does not matter on the medium (below the working folder).
  const auto previous = std::filesystem::current_path();
  // The relative path below is looked up from here. The check after it does not end the test on
  // failure, so the old folder is put back either way.
  std::filesystem::current_path(dir.Path());
  EXPECT_NE(cache.GetOrLoad("datas/design/TASTE2D.BMP", wxRect()), nullptr);
  std::filesystem::current_path(previous);
  EXPECT_EQ(cache.GetOrLoad(dir / "Datas/Design/None.bmp", wxRect()), nullptr);
  EXPECT_EQ(cache.GetOrLoad(dir / "Datas/Design/None.bmp", wxRect(0, 0, 10, 10)), nullptr);

  // A damaged picture gives no picture; drawing it reports failure.
  std::ofstream(dir / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
  EXPECT_EQ(cache.GetOrLoad(dir / "broken.png", wxRect()), nullptr);
  wxBitmap target(50, 20);
  wxMemoryDC dc(target);
  EXPECT_FALSE(cache.DrawFitted(dir / "broken.png", &dc, wxRect(0, 0, 50, 20)));
  // A missing DC is reported as a failure, even for a picture that loads.
  EXPECT_FALSE(cache.DrawFitted(taste, nullptr, wxRect(0, 0, 50, 20)));
  EXPECT_TRUE(cache.DrawFitted(taste, &dc, wxRect(0, 0, 50, 20)));
  EXPECT_TRUE(cache.Draw(dir / "Datas/Design/BkPattrn.bmp", &dc, wxRect(0, 0, 50, 20), true));
}

TEST(SkinCache, TiledDrawingRepeatsThePicturePixels)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  // Saving as PNG needs its image handler registered first.
  wxInitAllImageHandlers();
  // A 2 x 2 picture: red, green / blue, white.
  wxImage image(2, 2);
  image.SetRGB(0, 0, 255, 0, 0);
  image.SetRGB(1, 0, 0, 255, 0);
  image.SetRGB(0, 1, 0, 0, 255);
  image.SetRGB(1, 1, 255, 255, 255);
  ASSERT_TRUE(image.SaveFile(dir / "p.png", wxBITMAP_TYPE_PNG));
  CSkinImageCache cache;
  wxBitmap target(7, 5);
  {
    // The DC has to be gone before the bitmap is read, since it holds the bitmap selected while it
    // lives.
    wxMemoryDC dc(target);
    ASSERT_TRUE(cache.Draw(dir / "p.png", &dc, wxRect(0, 0, 7, 5), true));
  }
  const wxImage out = target.ConvertToImage();
  // 7 x 5 is no multiple of 2 x 2, so the last column and row show half a tile: x = 6 repeats
  // column 0. Red and blue alone tell the four colours apart.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(out.GetRed(x, y), image.GetRed(x % 2, y % 2)) << x << "," << y;
      EXPECT_EQ(out.GetBlue(x, y), image.GetBlue(x % 2, y % 2)) << x << "," << y;
    }
}

}  // namespace
