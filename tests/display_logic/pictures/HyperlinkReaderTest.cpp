/*
 * Checks the reading of hyperlink files and the placing of their hot spots on a picture, from
 * tagged text to window pixels. The helper functions build the text piece by piece; most reader
 * tests pass it through ReadBytes, which begins with a known frame so that values the reader left
 * alone can be recognised. Other tests put files on disk to check name lookup and which paths are
 * refused. The last tests carry read coordinates through CHyperlinkFrame, which needs its frame
 * set before SetPictureSize, and on into CHotspotMap, which adds zoom and offset.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/WxLogTarget.h"
#include "display/HotspotMap.h"
#include "display/HyperlinkFrame.h"
#include "display/HyperlinkReader.h"
#include "support/TempDir.h"

namespace {

// The logic tests have no main of their own: wx's log goes to stderr, never to a message box.
class CLogEnvironment : public testing::Environment {
public:
  void SetUp() override { CWxLogTarget::Install(); }
};
// The variable exists for its initialiser: the registration runs during static initialisation,
// before the tests start, and GoogleTest takes ownership of the object and calls its SetUp.
const testing::Environment* const g_logEnvironment = testing::AddGlobalTestEnvironment(new CLogEnvironment);

// Leaves HYPERLINKS open. Several cases never close it and still expect their links, so the end
// tag is not required.
const std::string kHead = "<!DOCTYPE HYPERLINKS><HYPERLINKS><IMAGE>K101.jpg</IMAGE>\r\n";
const std::string kFrame = "<COORDS><LEFT>0</LEFT><TOP>0</TOP><RIGHT>1000</RIGHT><BOTTOM>500</BOTTOM></COORDS>\r\n";

// Builds one link. Passing another `close`, or an empty one, damages the end of just this link,
// and `withText` false leaves out the whole TEXT element rather than writing an empty one.
std::string Link(int id, int unique, const std::string& rect, const std::string& close = "</LINK>",
                 bool withText = true)
{
  return "<LINK><ID>" + std::to_string(id) + "</ID><UNIQUE>" + std::to_string(unique) + "</UNIQUE>" +
         (withText ? "<TEXT>Teil " + std::to_string(id) + "</TEXT>" : std::string()) + "<COORDS>" + rect + "</COORDS>" +
         close + "\r\n";
}

// Gives the four edges without the COORDS tags around them, because Link adds those itself.
std::string Rect(int l, int t, int r, int b)
{
  return "<LEFT>" + std::to_string(l) + "</LEFT><TOP>" + std::to_string(t) + "</TOP><RIGHT>" + std::to_string(r) +
         "</RIGHT><BOTTOM>" + std::to_string(b) + "</BOTTOM>";
}

struct SRead {
  // Differs from the frames written in the test files, so a frame that was never read, or read
  // only in part, shows in the result.
  SPixRect frame{0, 0, 200, 100};
  std::vector<CHyperlinkItem> links;
};

// The return value of Read is not looked at: these tests judge by what reached the frame and the
// list, which for a damaged file may be a part of it.
SRead ReadBytes(const std::string& bytes)
{
  SRead r;
  CHyperlinkReader().Read(bytes, r.frame, r.links);
  return r;
}

std::vector<int> Ids(const SRead& r)
{
  std::vector<int> ids;
  for (const auto& l : r.links) ids.push_back(l.id);
  return ids;
}

TEST(HyperlinkReader, FullFileWithEveryOptionalPart)
{
  const std::string file = kHead +
                           "<BROTHERS><BROTHER>a.jpg</BROTHER><BROTHER>b.jpg</BROTHER></BROTHERS>\r\n"
                           "<FATHER>f.jpg</FATHER><FATHER-EXT>g.jpg</FATHER-EXT>\r\n" +
                           kFrame + "<LINK><ID>7</ID><UNIQUE>-1</UNIQUE><TEXT>Zylinder kopf</TEXT><COORDS>" +
                           Rect(10, 20, 30, 40) +
                           "</COORDS><CHILDREN><BTNR>11 12</BTNR><BTNR>13</BTNR></CHILDREN>"
                           "<CHILDREN-EXT><BTNR-EXT>X1</BTNR-EXT></CHILDREN-EXT></LINK>\r\n" +
                           Link(8, 3, Rect(-5, 0, 1000, 500)) + "</HYPERLINKS>\r\n";
  const SRead r = ReadBytes(file);
  EXPECT_EQ(r.frame, (SPixRect{0, 0, 1000, 500}));
  ASSERT_EQ(r.links.size(), 2u);
  const CHyperlinkItem& a = r.links[0];
  EXPECT_EQ(a.id, 7);
  EXPECT_EQ(a.unique, -1);
  EXPECT_EQ(a.text, "Zylinder kopf");
  EXPECT_EQ((SPixRect{a.left, a.top, a.right, a.bottom}), (SPixRect{10, 20, 30, 40}));
  EXPECT_EQ(a.btnr, (std::vector<std::string>{"11 12", "13"}));
  EXPECT_EQ(a.btnrExt, (std::vector<std::string>{"X1"}));
  // An edge left of the frame is kept as written, not clipped to 0.
  EXPECT_EQ(r.links[1].left, -5);
}

// The fixtures of a damaged or odd file: which links survive and what becomes of the frame.
TEST(HyperlinkReader, ForgivingReadingOfOddFiles)
{
  struct SCase {
    const char* name;
    std::string file;
    std::vector<int> ids;
    SPixRect frame;
  };
  // `untouched` must stay equal to the starting frame in SRead, or the cases that expect no frame
  // to be read would fail.
  const SPixRect untouched{0, 0, 200, 100}, read{0, 0, 1000, 500};
  std::string lower = kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4)) + "</HYPERLINKS>";
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Links read before the trouble survive; the cases differ in whether reading goes on after it. A
  // misspelt closing tag costs one link, whereas a missing one or a malformed number ends the
  // reading. Frame edges are stored one at a time: with LEFT 5, TOP 6 and RIGHT 0100 the first two
  // are taken and the third is refused, which leaves {5, 6, 200, 100}.
  const SCase cases[] = {
      {"lower-case tags", lower, {1}, read},
      {"no optional parts", kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4)) + Link(2, 2, Rect(1, 2, 3, 4)), {1, 2}, read},
      {"misspelt closing tag drops that link",
       kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4), "</LINKX>") + Link(2, 2, Rect(1, 2, 3, 4)),
       {2},
       read},
      {"no closing tag ends the reading at the next link",
       kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4), "") + Link(2, 2, Rect(1, 2, 3, 4)),
       {},
       read},
      {"second link without text",
       kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4)) + Link(2, 2, Rect(1, 2, 3, 4), "</LINK>", false) +
           Link(3, 3, Rect(1, 2, 3, 4)),
       {1},
       read},
      {"leading zeros stop the reading",
       kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4)) + "<LINK><ID>007</ID>" + Link(3, 3, Rect(1, 2, 3, 4)),
       {1},
       read},
      {"plus sign stops the reading", kHead + kFrame + "<LINK><ID>+7</ID>" + Link(3, 3, Rect(1, 2, 3, 4)), {}, read},
      {"leading zeros in the frame keep the frame's first values",
       kHead + "<COORDS><LEFT>5</LEFT><TOP>6</TOP><RIGHT>0100</RIGHT>" + Link(1, 1, Rect(1, 2, 3, 4)),
       {},
       {5, 6, 200, 100}},
      {"words and blanks between tags",
       kHead + " junk \r\n" + kFrame + "text\t" + Link(1, 1, Rect(1, 2, 3, 4)),
       {1},
       read},
      {"another tag where one is expected", kHead + "<XYZ>" + kFrame + Link(1, 1, Rect(1, 2, 3, 4)), {}, untouched},
      {"no doctype", "<HYPERLINKS><IMAGE>x</IMAGE>" + kFrame + Link(1, 1, Rect(1, 2, 3, 4)), {}, untouched},
      {"empty file", "", {}, untouched},
      {"cut short inside a link", kHead + kFrame + Link(1, 1, Rect(1, 2, 3, 4)) + "<LINK><ID>2</I", {1}, read},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SRead r = ReadBytes(c.file);
    EXPECT_EQ(Ids(r), c.ids);
    EXPECT_EQ(r.frame, c.frame);
  }
}

// Apart from blanks around it, a number counts only if printing its value gives the same text:
// "05" would print as "5" and "-0" as "0", so both are refused. One past INT32_MAX is refused too
// instead of wrapping round.
TEST(HyperlinkReader, NumbersOnlyInTheFormTheyPrintBackIn)
{
  struct SCase {
    std::string text;
    bool valid;
    int value;
  };
  const SCase cases[] = {{"0", true, 0},
                         {"17", true, 17},
                         {"-5", true, -5},
                         {" 42\r\n", true, 42},
                         {"2147483647", true, INT32_MAX},
                         {"-2147483648", true, INT32_MIN},
                         {"2147483648", false, 0},
                         {"", false, 0},
                         {"+5", false, 0},
                         {"05", false, 0},
                         {"-0", false, 0},
                         {"5x", false, 0},
                         {"1 2", false, 0},
                         {"-", false, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const std::string bytes = c.text + "</ID>";
    CHyperlinkReader reader;
    reader.Attach(bytes);
    // 99 is the value of no case, so finding it afterwards proves that nothing was stored.
    int value = 99;
    EXPECT_EQ(reader.ReadInteger(value), c.valid);
    EXPECT_EQ(value, c.valid ? c.value : 99);  // stored only when valid
    EXPECT_TRUE(reader.ReadTag("/ID"));        // the "<" stays for the next tag
  }
}

TEST(HyperlinkReader, FileNameBesideThePicture)
{
  // Only a dot in the last part of the path starts an extension, so the one in "a.b/" is left
  // alone, and of several dots the last one counts. A name ending in a dot has no extension to
  // replace and gets ".hyp" appended. An empty path stays empty instead of becoming ".hyp".
  const std::pair<std::string, std::string> cases[] = {
      {"Datas/Mod_Bild/K101.jpg", "Datas/Mod_Bild/K101.hyp"},
      {".\\Datas\\Design\\Typenschild.jpg", ".\\Datas\\Design\\Typenschild.hyp"},
      {"Datas/Mod_Bild/K101", "Datas/Mod_Bild/K101.hyp"},
      {"Datas/a.b/K101", "Datas/a.b/K101.hyp"},
      {"pic.tar.tif", "pic.tar.hyp"},
      {"name.", "name..hyp"},
      {"x", "x.hyp"},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(CHyperlinkReader::FileName(path), expected) << path;
}

TEST(HyperlinkReader, ReadsTheFileWithoutRegardToCase)
{
  CTempDir dir;
  // Names are looked up without regard to case below the working folder, as on the medium.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before ReadFile opens the file. The name is written in upper case and asked for in lower case
  // below.
  std::ofstream(dir / "K101.HYP", std::ios::binary)
      << kHead << kFrame << Link(4, 9, Rect(1, 2, 3, 4)) << "</HYPERLINKS>";
  SPixRect frame{0, 0, 10, 10};
  std::vector<CHyperlinkItem> links;
  CHyperlinkReader reader;
  EXPECT_TRUE(reader.ReadFile(dir / "k101.hyp", frame, links));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].unique, 9);
  EXPECT_FALSE(reader.ReadFile(dir / "missing.hyp", frame, links));
  EXPECT_FALSE(reader.ReadFile(dir.Path().string(), frame, links));  // a folder
  std::filesystem::current_path(before);
}

// The hot spots of a picture come from the file of its name inside the medium: "*.hyp" is a name, not
// any file of the folder, and neither a link to a file outside nor an absolute path outside is read.
TEST(HyperlinkReader, NamesAreNoPatternsAndNothingOutsideTheMediumIsRead)
{
  CTempDir dir;
  CTempDir outside;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // Valid content in both files, so a refusal below can only come from the path. Each of the three
  // patterns would match K101.hyp if it were expanded.
  const std::string file = kHead + kFrame + Link(4, 9, Rect(1, 2, 3, 4)) + "</HYPERLINKS>";
  std::ofstream(dir / "K101.hyp", std::ios::binary) << file;
  std::ofstream(outside / "secret.hyp", std::ios::binary) << file;
  std::filesystem::create_symlink(outside / "secret.hyp", dir / "Linked.hyp");
  for (const std::string& path :
       {dir / "*.hyp", dir / "?101.hyp", dir / "K10[0-9].hyp", dir / "linked.HYP", outside / "secret.hyp"}) {
    SPixRect frame{0, 0, 10, 10};
    std::vector<CHyperlinkItem> links;
    CHyperlinkReader reader;
    EXPECT_FALSE(reader.ReadFile(path, frame, links)) << path;
    EXPECT_TRUE(links.empty()) << path;
  }
  std::filesystem::current_path(before);
}

// Hot spots in picture pixels from a frame of another size, with the automatic unique numbers.
TEST(HyperlinkFrame, HotspotsScaleFromTheFrameToThePicture)
{
  // The frame is 1000 x 500 and begins at (100, 50), so both the offset and the scale of 0.4 to a
  // 400 x 200 picture matter. Link 2 starts at (600 - 100) * 0.4 = 200 and (300 - 50) * 0.4 = 100.
  const SRead r =
      ReadBytes(kHead + "<COORDS><LEFT>100</LEFT><TOP>50</TOP><RIGHT>1100</RIGHT><BOTTOM>550</BOTTOM></COORDS>" +
                Link(1, -1, Rect(100, 50, 600, 300)) + Link(2, 5, Rect(600, 300, 1100, 550)) +
                Link(3, -1, Rect(101, 51, 103, 53)) + Link(4, 3, Rect(100, 50, 100, 50)));
  ASSERT_EQ(r.links.size(), 4u);
  CHyperlinkFrame frame;
  frame.Reset(400, 200);
  frame.Frame() = r.frame;
  ASSERT_TRUE(frame.SetPictureSize(400, 200));
  EXPECT_DOUBLE_EQ(frame.GetScaleX(), 0.4);
  EXPECT_DOUBLE_EQ(frame.GetScaleY(), 0.4);

  CHotspotMap map(400, 200, 2.0, 10, -20);
  std::vector<int> uniques;
  // A unique of -1 asks for the highest number so far plus one: 1 for the first link, then 6 after
  // the explicit 5. The explicit 3 is kept and leaves the highest at 6. The map's indexes follow
  // the order of adding, and HitTest answers with these, not with the ids.
  for (const auto& item : r.links) uniques.push_back(map.AddHotspot(frame.ToPicture(item), item.id, item.unique));
  EXPECT_EQ(uniques, (std::vector<int>{1, 5, 6, 3}));
  EXPECT_EQ(map.GetHighestUnique(), 6);
  EXPECT_EQ(map.GetPictureRect(0), (SPixRect{0, 0, 200, 100}));
  EXPECT_EQ(map.GetPictureRect(1), (SPixRect{200, 100, 400, 200}));
  EXPECT_EQ(map.GetPictureRect(2), (SPixRect{0, 0, 1, 1}));  // 0.4 and 1.2 round half up
  // Window = picture * zoom + offset: 200 * 2 + 10 = 410 and 100 * 2 - 20 = 180.
  EXPECT_EQ(map.GetWindowRect(1), (SPixRect{410, 180, 810, 380}));
  // Edges belong to the hot spot; where two meet, both are hit.
  EXPECT_EQ(map.HitTest(410, 180), (std::vector<int>{0, 1}));
  EXPECT_EQ(map.HitTest(411, 181), (std::vector<int>{1}));

  // Replaces the earlier zoom and offset instead of adding to them, so window and picture
  // rectangles now agree.
  map.SetTransform(1.0, 0, 0);
  EXPECT_EQ(map.GetWindowRect(1), (SPixRect{200, 100, 400, 200}));
  // The way back from picture to frame: 300 / 0.4 + 100 = 850 and 150 / 0.4 + 50 = 425.
  int x = 300, y = 150;
  frame.ToHyperlink(x, y);
  EXPECT_EQ(x, 850);
  EXPECT_EQ(y, 425);
}

TEST(HyperlinkFrame, FrameWithoutWidthOrHeightGivesNoScale)
{
  // One frame has no width (5 to 5), the other no height (7 to 7); either alone is enough to
  // refuse the scale.
  for (const SPixRect& bad : {SPixRect{5, 0, 5, 100}, SPixRect{0, 7, 100, 7}}) {
    CHyperlinkFrame frame;
    frame.Reset(400, 200);
    frame.Frame() = bad;
    EXPECT_FALSE(frame.SetPictureSize(400, 200));
    int x = 30, y = 40;
    frame.ToHyperlink(x, y);  // picture pixels then
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
  }
  CHyperlinkFrame huge;
  // The width, INT32_MAX - INT32_MIN, does not fit in a 32-bit int, so the scaling has to be done
  // in a wider type. Left and right are swapped on purpose: each edge is converted by itself, to
  // 10 and 0, and they are not put in order.
  huge.Frame() = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  ASSERT_TRUE(huge.SetPictureSize(10, 10));
  CHyperlinkItem item;
  item.left = INT32_MAX;
  item.right = INT32_MIN;
  const SPixRect r = huge.ToPicture(item);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 0);
}

}  // namespace
