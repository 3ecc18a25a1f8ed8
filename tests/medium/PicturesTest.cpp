// Pictures of the demo medium: drawn without a display, encoded through wx, always the same bytes.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "medium/pictures/Pictures.h"
#include "support/TempDir.h"

namespace {

using medium::EPictureFormat;

// The format is detected from the bytes, not told. Undecodable bytes give an image whose IsOk is
// false, so callers test that first.
wxImage Decode(const std::string& bytes)
{
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxImage image;
  image.LoadFile(in, wxBITMAP_TYPE_ANY);
  return image;
}

// Binary mode keeps the bytes untranslated. A missing file reads as an empty string, which then
// fails to decode in the tests below.
std::string ReadFile(const std::filesystem::path& path)
{
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// wxImage keeps three bytes per pixel in the order red, green, blue; each triple is packed into
// one number so that the set counts different colours.
int DistinctColours(const wxImage& image)
{
  std::set<unsigned> colours;
  const unsigned char* d = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
    colours.insert((unsigned(d[i * 3]) << 16) | (unsigned(d[i * 3 + 1]) << 8) | d[i * 3 + 2]);
  return static_cast<int>(colours.size());
}

struct SFormat {
  EPictureFormat format;
  const char* name;
  const char* magic;
};
// The magics are the first bytes of each format. "GIF8" fits both GIF87a and GIF89a, and "II*" is
// the little-endian kind of TIFF. The escape \x89 ends before the P because P is no hex digit.
const SFormat kFormats[] = {{EPictureFormat::Png, "PNG", "\x89PNG"},
                            {EPictureFormat::Jpeg, "JPEG", "\xFF\xD8\xFF"},
                            {EPictureFormat::Bmp, "BMP", "BM"},
                            {EPictureFormat::Gif, "GIF", "GIF8"},
                            {EPictureFormat::Tiff, "TIFF", "II*"}};

TEST(Pictures, EveryFormatDecodesBackAtItsSize)
{
  // The last motif is a name without a meaning of its own: an unknown motif must still give a
  // drawn picture and not an empty one.
  for (const SFormat& f : kFormats)
    for (const char* motif : {"motorcycle", "part", "tool", "symbol-warn", "symbol-info", "typeplate", "splash", "logo",
                              "something-else"}) {
      SCOPED_TRACE(std::string(f.name) + " " + motif);
      const std::string bytes = medium::MakePicture(motif, 161, 97, f.format, "Bild 0042");
      ASSERT_FALSE(bytes.empty());
      EXPECT_EQ(bytes.compare(0, std::string(f.magic).size(), f.magic), 0);
      const wxImage image = Decode(bytes);
      ASSERT_TRUE(image.IsOk());
      EXPECT_EQ(image.GetWidth(), 161);
      EXPECT_EQ(image.GetHeight(), 97);
      EXPECT_GT(DistinctColours(image), 4);  // something was drawn
    }
}

TEST(Pictures, SameArgumentsGiveTheSameBytes)
{
  for (const SFormat& f : kFormats) {
    SCOPED_TRACE(f.name);
    // Only one argument changes at a time below, so both the caption and the motif are shown to
    // reach the pixels.
    const std::string a = medium::MakePicture("motorcycle", 200, 150, f.format, "K 1000 R");
    EXPECT_EQ(a, medium::MakePicture("motorcycle", 200, 150, f.format, "K 1000 R"));
    EXPECT_NE(a, medium::MakePicture("motorcycle", 200, 150, f.format, "K 1200 GT"));
    EXPECT_NE(a, medium::MakePicture("tool", 200, 150, f.format, "K 1000 R"));
  }
}

TEST(Pictures, LosslessFormatsKeepThePixels)
{
  const wxImage png = Decode(medium::MakePicture("part", 120, 90, EPictureFormat::Png));
  for (EPictureFormat f : {EPictureFormat::Bmp, EPictureFormat::Tiff}) {
    const wxImage other = Decode(medium::MakePicture("part", 120, 90, f));
    ASSERT_TRUE(other.IsOk());
    // 120 * 90 pixels of three bytes are 32,400 bytes that must agree. JPEG is lossy and GIF is
    // limited to a palette, so neither is compared.
    EXPECT_EQ(0, memcmp(png.GetData(), other.GetData(), 120 * 90 * 3));
  }
}

TEST(Pictures, UndrawableSizesGiveNothing)
{
  // 100000 x 100000 is 10,000,000,000 pixels, more than a 32-bit int can hold, so the limit must
  // not rest on an int product.
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 10}, std::pair{100000, 100000}})
    EXPECT_TRUE(medium::MakePicture("tool", w, h, EPictureFormat::Png).empty()) << w << "x" << h;
  // A picture far smaller than its caption still works.
  const wxImage tiny = Decode(medium::MakePicture("logo", 3, 2, EPictureFormat::Png, "a long caption text"));
  ASSERT_TRUE(tiny.IsOk());
  EXPECT_EQ(tiny.GetWidth(), 3);
}

class DesignPictures : public ::testing::Test {
protected:
  CTempDir m_dir;
  // WriteDesignPictures is given the root and creates this subfolder itself.
  std::filesystem::path Folder() const { return m_dir.Path() / "Datas" / "Design"; }
};

TEST_F(DesignPictures, TheSkinSetIsCompleteAndFitsThePainters)
{
  ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));

  // Seven sets in five states make 35 buttons. With 6 icons, 5 other pictures and Typenschild.hyp
  // that gives the 47 files expected below; whoever adds a picture has to raise that number and
  // extend a list here.
  std::vector<std::string> buttons;
  for (const char* set : {"Taste1", "Taste2", "Taste3", "Exit", "MHelp", "Help", "StepBk"})
    for (const char* v : {"", "D", "F", "P", "FP"}) buttons.push_back(std::string(set) + v + ".bmp");
  const std::vector<std::string> icons = {"chkmarked.bmp", "chkempty.bmp", "chkgreen.bmp",
                                          "NoDoc.bmp",     "gul.bmp",      "dyn.bmp"};
  const std::vector<std::string> others = {"BkPattrn.bmp", "MainBack.bmp", "Startpic.jpg", "StartpicD.jpg",
                                           "Typenschild.jpg"};

  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(Folder())) files += e.is_regular_file();
  EXPECT_EQ(files, 47);
  EXPECT_EQ(medium::DesignPictureFiles().size(), 47u);

  for (const std::string& name : buttons) {
    SCOPED_TRACE(name);
    const wxImage b = Decode(ReadFile(Folder() / name));
    ASSERT_TRUE(b.IsOk());
    const int w = b.GetWidth(), h = b.GetHeight();
    // A button must be wider than two heights, otherwise no middle is left between the two ends.
    // For 60 x 20 the loop compares columns 21 to 39 with column 20.
    EXPECT_GT(w, 2 * h);
    // The painter repeats columns h .. w-h: they must all be alike or the face shows seams.
    for (int y = 0; y < h; ++y)
      for (int x = h + 1; x < w - h; ++x) {
        ASSERT_EQ(b.GetRed(x, y), b.GetRed(h, y)) << x << "," << y;
        ASSERT_EQ(b.GetBlue(x, y), b.GetBlue(h, y)) << x << "," << y;
      }
  }
  // The states differ from one another.
  const std::string normal = ReadFile(Folder() / "Taste2.bmp");
  for (const char* v : {"Taste2D.bmp", "Taste2F.bmp", "Taste2P.bmp", "Taste2FP.bmp"})
    EXPECT_NE(normal, ReadFile(Folder() / v)) << v;

  for (const std::string& name : icons) {
    const wxImage i = Decode(ReadFile(Folder() / name));
    ASSERT_TRUE(i.IsOk()) << name;
    EXPECT_GE(i.GetHeight(), 10) << name;
    EXPECT_LE(i.GetHeight(), 12) << name;
    EXPECT_GE(i.GetWidth(), 10) << name;
    EXPECT_LE(i.GetWidth(), 12) << name;
  }
  for (const std::string& name : others) EXPECT_TRUE(Decode(ReadFile(Folder() / name)).IsOk()) << name;
  // Both names must exist, but they carry one and the same picture.
  EXPECT_EQ(ReadFile(Folder() / "Startpic.jpg"), ReadFile(Folder() / "StartpicD.jpg"));

  const std::string hyp = ReadFile(Folder() / "Typenschild.hyp");
  // The text has to begin at the very first byte, without a blank or a byte order mark before it.
  EXPECT_EQ(hyp.rfind("<!DOCTYPE HYPERLINKS><HYPERLINKS><IMAGE>", 0), 0u);
  EXPECT_NE(hyp.find("</HYPERLINKS>"), std::string::npos);
}

TEST_F(DesignPictures, WritingTwiceGivesTheSameFiles)
{
  ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
  std::vector<std::string> first;
  // The contents are gathered in the order of DesignPictureFiles, so that index i below means the
  // same file in both folders.
  for (const std::string& n : medium::DesignPictureFiles()) first.push_back(ReadFile(Folder() / n));
  // A second folder with another path shows that nothing of the path gets into the files.
  CTempDir other;
  ASSERT_TRUE(medium::WriteDesignPictures(other.Path().string()));
  const auto names = medium::DesignPictureFiles();
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(first[i], ReadFile(other.Path() / "Datas" / "Design" / names[i])) << names[i];
}

TEST_F(DesignPictures, UnwritableRootFails)
{
  const std::filesystem::path file = m_dir.Path() / "plain-file";
  // The root is a regular file, so no folder can be created below it; this fails whatever rights
  // the user has. The temporary stream is closed at the end of the statement.
  std::ofstream(file) << "x";
  EXPECT_FALSE(medium::WriteDesignPictures(file.string()));
}

}  // namespace
