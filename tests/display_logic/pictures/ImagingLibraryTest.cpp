#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "display/ImagingLibrary.h"
#include "framework/Log.h"
#include "medium/BinaryCodec.h"
#include "medium/pictures/Pictures.h"
#include "storage/SqlBinary.h"
#include "storage/SqlDb.h"
#include "support/TempDir.h"

#include <sqlite3.h>

namespace {

using medium::EPictureFormat;

struct SFormat {
  const char* name;
  EPictureFormat format;
  const char* extension;
};
const SFormat kFormats[] = {{"JPEG", EPictureFormat::Jpeg, "JPG"},
                            {"TIFF", EPictureFormat::Tiff, "tif"},
                            {"BMP", EPictureFormat::Bmp, "bmp"},
                            {"PNG", EPictureFormat::Png, "png"}};

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Opens, checks the size, frees; 0 when it did not open.
bool OpensWithSize(CImagingLibrary::Handle h, int width, int height)
{
  if (!h) return false;
  int w = 0, hgt = 0;
  const bool sized = CImagingLibrary::GetSize(h, w, hgt);
  CImagingLibrary::Free(h);
  return sized && w == width && hgt == height;
}

class ImagingLibrary : public testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(CImagingLibrary::Initialise(), 1); }
  void TearDown() override
  {
    EXPECT_EQ(CImagingLibrary::GetOpenCount(), 0u) << "a picture was not freed";
    CImagingLibrary::Shutdown();
  }
};

TEST_F(ImagingLibrary, OpensEachFormatFromFileAndMemory)
{
  CTempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());  // case-insensitive lookups below the working folder
  for (const SFormat& f : kFormats) {
    SCOPED_TRACE(f.name);
    const std::string bytes = medium::MakePicture("motorcycle", 120, 80, f.format, "K 1000");
    const std::string file = dir / (std::string("Pic.") + f.extension);
    WriteFile(file, bytes);
    EXPECT_TRUE(OpensWithSize(CImagingLibrary::OpenFile(file), 120, 80));
    // Looked up without regard to case, as on the medium.
    EXPECT_TRUE(OpensWithSize(CImagingLibrary::OpenFile(dir / (std::string("PIC.") + f.extension)), 120, 80));
    EXPECT_TRUE(OpensWithSize(CImagingLibrary::OpenMemory(bytes.data(), bytes.size()), 120, 80));
    EXPECT_EQ(CImagingLibrary::GetLastErrorText(), "");
  }
  std::filesystem::current_path(before);
}

// A model picture stored encoded in the database: its bytes hold 00, 01 and 27 once decoded.
TEST_F(ImagingLibrary, OpensPictureBytesFromTheDatabase)
{
  CTempDir dir;
  wxImage image(64, 48);
  for (int i = 0; i < 64 * 48 * 3; ++i) image.GetData()[i] = static_cast<unsigned char>(i * 7);
  wxMemoryOutputStream out;
  ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_BMP));
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  ASSERT_NE(bytes.find('\x01'), std::string::npos);
  ASSERT_NE(bytes.find('\0'), std::string::npos);
  ASSERT_NE(bytes.find('\x27'), std::string::npos);
  {
    CSqlDb db;
    db.Open(dir / "pics.db3", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.ExecDml("CREATE TABLE MODELL_BILD (bildname TEXT, image BLOB)");
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.GetHandle(), "INSERT INTO MODELL_BILD VALUES ('K102.bmp', ?)", -1, &stmt, nullptr),
              SQLITE_OK);
    const std::string encoded = medium::EncodeBinary(bytes);
    sqlite3_bind_blob(stmt, 1, encoded.data(), static_cast<int>(encoded.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
  }
  CSqlDb db;
  db.Open(dir / "pics.db3", SQLITE_OPEN_READONLY);
  CSqlQuery q = db.ExecQuery("SELECT image FROM MODELL_BILD WHERE bildname = ?", {"K102.bmp"});
  ASSERT_FALSE(q.Eof());
  int count = 0;
  const unsigned char* blob = q.GetBlobField(0, count);
  CSqlBinary binary;
  binary.SetEncoded(blob, count);
  const unsigned char* decoded = binary.GetBinary();
  ASSERT_EQ(binary.GetBinaryLength(), static_cast<int>(bytes.size()));
  EXPECT_TRUE(OpensWithSize(CImagingLibrary::OpenMemory(decoded, binary.GetBinaryLength()), 64, 48));
}

TEST_F(ImagingLibrary, RefusesCutShortDamagedAndForeignData)
{
  CTempDir dir;
  for (const SFormat& f : kFormats) {
    SCOPED_TRACE(f.name);
    const std::string bytes = medium::MakePicture("part", 300, 200, f.format);
    for (std::size_t keep : {bytes.size() / 2, bytes.size() - 40, std::size_t(30), std::size_t(8)}) {
      SCOPED_TRACE(keep);
      const std::string cut = bytes.substr(0, keep);
      EXPECT_EQ(CImagingLibrary::OpenMemory(cut.data(), cut.size()), 0u);
      EXPECT_NE(CImagingLibrary::GetLastErrorText(), "");
      WriteFile(dir / "cut.pic", cut);
      EXPECT_EQ(CImagingLibrary::OpenFile(dir / "cut.pic"), 0u);
    }
  }
  const std::string text = "<html>no picture</html>";
  WriteFile(dir / "page.jpg", text);
  EXPECT_EQ(CImagingLibrary::OpenFile(dir / "page.jpg"), 0u);
  EXPECT_EQ(CImagingLibrary::OpenMemory(text.data(), text.size()), 0u);
  EXPECT_EQ(CImagingLibrary::OpenMemory(nullptr, 10), 0u);
  EXPECT_EQ(CImagingLibrary::OpenMemory(text.data(), 0), 0u);
  WriteFile(dir / "empty.bmp", "");
  EXPECT_EQ(CImagingLibrary::OpenFile(dir / "empty.bmp"), 0u);
  EXPECT_EQ(CImagingLibrary::OpenFile(dir / "missing.jpg"), 0u);
  EXPECT_EQ(CImagingLibrary::OpenFile(dir.Path().string()), 0u);
  EXPECT_EQ(CImagingLibrary::OpenFile(""), 0u);
}

// The header's size is refused before any pixel memory is asked for.
TEST_F(ImagingLibrary, RefusesHugeOrEmptyHeaderSizesBeforeDecoding)
{
  std::string png = medium::MakePicture("part", 16, 16, EPictureFormat::Png);
  auto setBe32 = [&png](std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  setBe32(16, 100000);
  setBe32(20, 100000);
  EXPECT_EQ(CImagingLibrary::OpenMemory(png.data(), png.size()), 0u);
  EXPECT_EQ(CImagingLibrary::GetLastErrorText(), "Picture too large");
  setBe32(16, 0);
  EXPECT_EQ(CImagingLibrary::OpenMemory(png.data(), png.size()), 0u);
  // A header that disagrees with the data (the CRC no longer fits either).
  setBe32(16, 17);
  setBe32(20, 16);
  EXPECT_EQ(CImagingLibrary::OpenMemory(png.data(), png.size()), 0u);
}

// wx's GIF decoder reads out of its buffers on damaged frames, and the medium's pictures are
// JPEG, TIFF and BMP: a GIF, sound or not, is refused before any decoder sees it.
TEST_F(ImagingLibrary, RefusesGifPictures)
{
  const std::string sound = medium::MakePicture("part", 24, 16, EPictureFormat::Gif);
  std::string damaged = sound;
  damaged[damaged.size() / 2] = '\xFF';
  for (const std::string* gif : {&sound, static_cast<const std::string*>(&damaged)}) {
    EXPECT_EQ(CImagingLibrary::OpenMemory(gif->data(), gif->size()), 0u);
    EXPECT_EQ(CImagingLibrary::GetLastErrorText(), "GIF pictures are not opened");
  }
}

TEST_F(ImagingLibrary, ResamplesAreasAndRejectsEmptySizes)
{
  const std::string bytes = medium::MakePicture("motorcycle", 200, 100, EPictureFormat::Png);
  const CImagingLibrary::Handle h = CImagingLibrary::OpenMemory(bytes.data(), bytes.size());
  ASSERT_NE(h, 0u);
  const CImagingLibrary::Handle whole = CImagingLibrary::Resample(h, 50, 25);
  EXPECT_TRUE(OpensWithSize(whole, 50, 25));
  const SPixRect area{100, 50, 200, 100};
  const wxImage part = CImagingLibrary::ScaledImage(h, 400, 200, &area);
  ASSERT_TRUE(part.IsOk());
  EXPECT_EQ(part.GetWidth(), 400);
  const SPixRect outside{300, 300, 400, 400};
  EXPECT_FALSE(CImagingLibrary::ScaledImage(h, 10, 10, &outside).IsOk());
  EXPECT_EQ(CImagingLibrary::Resample(h, 0, 10), 0u);
  EXPECT_EQ(CImagingLibrary::Resample(h, -3, 10), 0u);
  EXPECT_EQ(CImagingLibrary::Resample(h, 100000, 100000), 0u);
  EXPECT_EQ(CImagingLibrary::Resample(12345678, 10, 10), 0u);  // unknown handle
  CImagingLibrary::Free(h);
  CImagingLibrary::Free(h);  // twice: nothing happens
}

// A 2400 x 1800 JPEG: colour ramps under a checkerboard of 100-pixel squares in blue.
std::string LargeJpeg()
{
  wxImage image(2400, 1800);
  unsigned char* d = image.GetData();
  for (int y = 0; y < 1800; ++y)
    for (int x = 0; x < 2400; ++x, d += 3) {
      d[0] = static_cast<unsigned char>(x);
      d[1] = static_cast<unsigned char>(y);
      d[2] = ((x / 100 + y / 100) & 1) ? 230 : 20;
    }
  wxMemoryOutputStream out;
  if (!image.SaveFile(out, wxBITMAP_TYPE_JPEG)) return std::string();
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// The largest difference of a colour channel between two images of one size.
int LargestDifference(const wxImage& a, const wxImage& b)
{
  int largest = 0;
  const unsigned char *pa = a.GetData(), *pb = b.GetData();
  for (long i = 0; i < 3L * a.GetWidth() * a.GetHeight(); ++i) largest = std::max(largest, std::abs(pa[i] - pb[i]));
  return largest;
}

// A large JPEG opens on a reduced decoding; an area at full resolution decodes it all.
TEST_F(ImagingLibrary, LargeJpegServesFittedAndFullResolution)
{
  const std::string bytes = LargeJpeg();
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(CImagingLibrary::IsJpegComplete(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  const CImagingLibrary::Handle h = CImagingLibrary::OpenMemory(bytes.data(), bytes.size());
  ASSERT_NE(h, 0u);
  int w = 0, hgt = 0;
  ASSERT_TRUE(CImagingLibrary::GetSize(h, w, hgt));
  EXPECT_EQ(w, 2400);
  EXPECT_EQ(hgt, 1800);
  EXPECT_TRUE(CImagingLibrary::ScaledImage(h, 800, 600).IsOk());
  // Only a resampling the preview cannot serve decodes the full resolution (the control then
  // shows a busy cursor); once decoded, nothing is slow any more.
  const SPixRect area{90, 10, 110, 20};
  EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, 800, 600));
  EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, 1200, 900));
  EXPECT_TRUE(CImagingLibrary::WillDecodeFull(h, 2400, 1800));
  EXPECT_TRUE(CImagingLibrary::WillDecodeFull(h, 20, 10, &area));
  EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, 0, 10, &area));
  EXPECT_FALSE(CImagingLibrary::WillDecodeFull(12345678, 20, 10));
  // One picture pixel per window pixel: the checkerboard edge at x = 100 stays sharp.
  const wxImage sharp = CImagingLibrary::ScaledImage(h, 20, 10, &area);
  ASSERT_TRUE(sharp.IsOk());
  EXPECT_LT(sharp.GetBlue(8, 5), 60);
  EXPECT_GT(sharp.GetBlue(11, 5), 180);
  EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, 2400, 1800));
  CImagingLibrary::Free(h);
}

// Opened for the area it is shown in, a large JPEG is decoded only as far as the fitted picture
// needs; that picture is the one the usual preview gives, and larger ones are decoded on need.
TEST_F(ImagingLibrary, LargeJpegOpenedForAnAreaDecodesWhatTheFitNeeds)
{
  const std::string bytes = LargeJpeg();
  ASSERT_FALSE(bytes.empty());
  const CImagingLibrary::Handle usual = CImagingLibrary::OpenMemory(bytes.data(), bytes.size());
  ASSERT_NE(usual, 0u);
  struct Case {
    wxSize area;
    wxSize fitted;
    wxSize larger;  // not served by what the opening decoded
  };
  const Case cases[] = {
      {wxSize(300, 300), wxSize(299, 224), wxSize(800, 600)},
      {wxSize(640, 400), wxSize(532, 399), wxSize(1000, 750)},
      {wxSize(0, 0), wxSize(800, 600), wxSize(1300, 975)},  // not known: the usual preview
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area.x) + " x " + std::to_string(c.area.y));
    const CImagingLibrary::Handle h = CImagingLibrary::OpenMemory(bytes.data(), bytes.size(), c.area);
    ASSERT_NE(h, 0u);
    int w = 0, hgt = 0;
    ASSERT_TRUE(CImagingLibrary::GetSize(h, w, hgt));
    EXPECT_EQ(wxSize(w, hgt), wxSize(2400, 1800));
    EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, c.fitted.x, c.fitted.y));
    const wxImage fitted = CImagingLibrary::ScaledImage(h, c.fitted.x, c.fitted.y);
    const wxImage reference = CImagingLibrary::ScaledImage(usual, c.fitted.x, c.fitted.y);
    ASSERT_TRUE(fitted.IsOk());
    ASSERT_TRUE(reference.IsOk());
    EXPECT_LE(LargestDifference(fitted, reference), 24);
    // A larger picture decodes once more, and after that the fitted one is served as before.
    EXPECT_TRUE(CImagingLibrary::WillDecodeFull(h, c.larger.x, c.larger.y));
    EXPECT_TRUE(CImagingLibrary::ScaledImage(h, c.larger.x, c.larger.y).IsOk());
    EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, c.larger.x, c.larger.y));
    EXPECT_EQ(LargestDifference(CImagingLibrary::ScaledImage(h, c.fitted.x, c.fitted.y), fitted), 0);
    CImagingLibrary::Free(h);
  }
  CImagingLibrary::Free(usual);
}

// Decoded on another thread and adopted on this one, a picture is the one OpenMemory gives; the
// whole picture scaled ahead answers the first resampling of that size, and a failure is logged once,
// at the adoption, as OpenMemory logs it.
TEST_F(ImagingLibrary, DecodedOnAnotherThreadIsAdoptedHere)
{
  const std::string bytes = LargeJpeg();
  ASSERT_FALSE(bytes.empty());
  const std::string text = "<html>no picture</html>";
  CImagingLibrary::CDecoded picture, failed, unused;
  const wxSize area(640, 400), fitted(532, 399);
  std::thread worker([&] {
    picture = CImagingLibrary::DecodeMemory(bytes.data(), bytes.size(), area);
    picture.ScaleAhead(fitted.x, fitted.y);
    failed = CImagingLibrary::DecodeMemory(text.data(), text.size());
    // Never adopted: dropped with its images, as a result that came too late is.
    unused = CImagingLibrary::DecodeMemory(bytes.data(), bytes.size(), area);
  });
  worker.join();
  int w = 0, hgt = 0;
  ASSERT_TRUE(picture.GetSize(w, hgt));
  EXPECT_EQ(wxSize(w, hgt), wxSize(2400, 1800));
  EXPECT_FALSE(failed.IsOk());
  EXPECT_FALSE(failed.GetSize(w, hgt));
  EXPECT_EQ(CImagingLibrary::GetOpenCount(), 0u) << "nothing is the library's before it is adopted";
  // A decoding nobody waits for any more stops before the pixels.
  const std::atomic<bool> stopped{true};
  EXPECT_FALSE(CImagingLibrary::DecodeMemory(bytes.data(), bytes.size(), area, &stopped).IsOk());

  const CImagingLibrary::Handle reference = CImagingLibrary::OpenMemory(bytes.data(), bytes.size(), area);
  const CImagingLibrary::Handle h = CImagingLibrary::Adopt(std::move(picture));
  ASSERT_NE(h, 0u);
  EXPECT_FALSE(picture.IsOk());
  EXPECT_FALSE(CImagingLibrary::WillDecodeFull(h, fitted.x, fitted.y));
  const wxImage ahead = CImagingLibrary::ScaledImage(h, fitted.x, fitted.y);
  ASSERT_TRUE(ahead.IsOk());
  EXPECT_EQ(LargestDifference(ahead, CImagingLibrary::ScaledImage(reference, fitted.x, fitted.y)), 0);
  // Taken once; the same size again is scaled anew, to the same pixels.
  EXPECT_EQ(LargestDifference(CImagingLibrary::ScaledImage(h, fitted.x, fitted.y), ahead), 0);
  CImagingLibrary::Free(h);
  CImagingLibrary::Free(reference);

  CLogCapture log;
  EXPECT_EQ(CImagingLibrary::Adopt(std::move(failed)), 0u);
  EXPECT_EQ(CImagingLibrary::GetLastErrorText(), "Unknown or damaged picture format");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("opening a picture of 23 bytes failed: Unknown or damaged picture format"),
            std::string::npos);
}

}  // namespace
