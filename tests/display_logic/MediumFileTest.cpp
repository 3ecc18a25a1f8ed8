// Files and columns of a damaged or forged medium that the display reads: a FIFO in place of a file,
// and sizes no real medium has.
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Picture.h"
#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HyperlinkReader.h"
#include "display/ImagingLibrary.h"
#include "display/XmlDocBuilder.h"
#include "display/XmlEntityCheck.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "storage/MediumLimits.h"
#include "storage/TempFolder.h"
#include "support/FifoReader.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// "PAK", the size, and the zlib stream of the bytes: the stored form of a packed document.
std::string PackedDocument(const std::string& unpacked)
{
  uLongf length = compressBound(static_cast<uLong>(unpacked.size()));
  std::string packed(length, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(unpacked.data()),
                     static_cast<uLong>(unpacked.size())),
            Z_OK);
  packed.resize(length);
  std::string size(4, '\0');
  for (int i = 0; i < 4; ++i) size[i] = static_cast<char>((unpacked.size() >> (8 * i)) & 0xFF);
  return "PAK" + size + packed;
}

}  // namespace

// Each reader gets a FIFO where the medium has its file: it answers at once with its failure, and
// the line it logs names the file.
TEST(DisplayMediumFiles, EveryReaderOfAFifoAnswersAtOnce)
{
  CDocFixture fx;
  const std::string xsl = fx.Root() + "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl";
  std::filesystem::remove(xsl);
  struct SCase {
    const char* reader;
    std::string fifo;
    std::function<bool()> fails;  // true when the reader gave its failure result
  } cases[] = {
      {"design picture", fx.Root() + "Datas/Design/skin.png",
       [&] { return !CPicture().OpenFile(fx.Root() + "Datas/Design/skin.png"); }},
      {"hyperlink file", fx.Root() + "Datas/pic.hyp",
       [&] {
         SPixRect frame{};
         std::vector<CHyperlinkItem> links;
         return !CHyperlinkReader().ReadFile(fx.Root() + "Datas/pic.hyp", frame, links);
       }},
      {"print or model picture", fx.Root() + "Datas/pic.jpg",
       [&] {
         int w = 0, h = 0;
         CImagingLibrary::DecodeFile(fx.Root() + "Datas/pic.jpg", wxSize(100, 100)).GetSize(w, h);
         return w == 0 && h == 0;
       }},
      {"document prolog", fx.Out() + "/doc.xml",
       [&] { return CXmlEntityCheck::OfFile(fx.Out() + "/doc.xml") == CXmlEntityCheck::EResult::Unreadable; }},
      {"served file", fx.Out() + "/page.png",
       [&] {
         return !CDocSchemeHandler({fx.Out()}).Answer(CDocSchemeHandler::PathToUrl(fx.Out() + "/page.png")).found;
       }},
      {"style sheet", xsl, [&] { return !CXmlDocBuilder::CopyStyleSheet(fx.Out()); }},
  };
  for (const SCase& c : cases) {
    std::filesystem::create_directories(std::filesystem::path(c.fifo).parent_path());
    ASSERT_TRUE(MakeFifo(c.fifo)) << c.fifo;
    ClearPathCache();
    CLogCapture log;
    bool failed = false;
    EXPECT_TRUE(EndsWithoutAWriter(c.fifo, [&] { failed = c.fails(); })) << c.reader << ": waited for a writer";
    EXPECT_TRUE(failed) << c.reader;
    EXPECT_LE(log.Lines().size(), 1u) << c.reader;
    for (const std::string& line : log.Lines()) EXPECT_NE(line.find(c.fifo), std::string::npos) << line;
  }
}

TEST(DisplayMediumFiles, APackedDocumentUnpacksNoFurtherThanADocumentMayHold)
{
  // A few kilobytes that unpack to more than any document of a medium.
  const std::string bomb = PackedDocument(std::string(medium_limits::kDocumentBytes + 2, 'a'));
  ASSERT_LT(bomb.size(), 100u << 10);
  CLogCapture log;
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(bomb), "");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("larger than"), std::string::npos) << log.Lines()[0];

  // A large document of a real medium still unpacks.
  const std::string large(8u << 20, 'b');
  EXPECT_EQ(CXmlDocBuilder::UnpackContent(PackedDocument(large)), large);
}

TEST(DisplayMediumFiles, PagePicturesStayWithinTheirBounds)
{
  CDocFixture fx;
  const std::string folder = fx.Root() + "pages";
  std::filesystem::create_directories(folder);
  auto& db = fx.Db();
  // Written in their order while they fit: each at most 100 bytes, all at most 200.
  const struct {
    const char* name;
    size_t size;
    bool written;
  } pictures[] = {{"a.png", 50, true},  {"big.png", 150, false}, {"c.png", 80, true},
                  {"d.png", 80, false}, {"e.png", 70, true},     {"f.png", 1, false}};
  for (const auto& p : pictures) db.AddHtmlImage(p.name, std::string(p.size, 'x'));
  fx.Open();
  CLogCapture log;
  EXPECT_EQ(CDocViewHost::WritePagePictures(CAppDatabase::Instance().GetDb(), folder, 100, 200), 3);
  for (const auto& p : pictures) EXPECT_EQ(std::filesystem::exists(folder + "/" + p.name), p.written) << p.name;
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("3 pictures"), std::string::npos) << log.Lines()[0];
}

TEST(DisplayMediumFiles, APagePictureLargerThanAnyIsNotWrittenAtThePage)
{
  CDocFixture fx;
  CEnvVar runtime("XDG_RUNTIME_DIR", fx.Root() + "run");
  std::filesystem::create_directories(fx.Root() + "run");
  SetCurrentLanguage("01");
  fx.Db().AddHtml("01", "VORWORT", "<html><body><img src=\"huge.png\"><img src=\"logo.png\"></body></html>");
  fx.Db().AddHtmlImage("huge.png", std::string(medium_limits::kPagePictureBytes + 1, 'h'));
  fx.Db().AddHtmlImage("logo.png", "\x89PNG");
  fx.Open();
  CViewerServicesRecorder services;
  CDocViewHost host(nullptr, services);
  CLogCapture log;
  ASSERT_TRUE(host.ShowNoticePage(fx.Root() + "Datas/Vorwort/Vorwort01.htm"));
  const std::string temp = GetPrivateTempFolder() + "/";
  EXPECT_FALSE(std::filesystem::exists(temp + "huge.png"));
  EXPECT_TRUE(std::filesystem::exists(temp + "logo.png"));
  EXPECT_TRUE(std::filesystem::exists(temp + "Vorwort01.htm"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("HTML_IMAGES"), std::string::npos) << log.Lines()[0];
}
