// The builder's link rewriting and filter instruction on documents of very many links or sections,
// and the rewritten text compared with the former replacement where each occurrence stood.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "framework/MarkupEscape.h"

namespace {

// The former rewriting, which replaced in place: the reference for what the text must become.
void FormerReplaceInValues(std::string& text, const std::vector<std::string>& patterns, const std::string& prefix,
                           const std::string& replacement)
{
  for (const std::string& pattern : patterns) {
    for (size_t pos = text.find(pattern); pos != std::string::npos; pos = text.find(pattern, pos)) {
      text.replace(pos, pattern.size(), replacement);
      for (size_t at = pos + prefix.size(); at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') text[at] = '/';
      pos += replacement.size();
    }
  }
}

void FormerRewriteLinkPaths(std::string& text, std::string p, const std::string& brand)
{
  if (p.empty() || p.back() != '/') p += '/';
  const std::string pw = Utf8ToWorkingText(EscapeMarkup(p, "\""));
  const std::string bw = Utf8ToWorkingText(EscapeMarkup(brand, "\""));
  const std::string fileName = "FILENAME=\"";
  FormerReplaceInValues(text, {fileName + "Qor-Pelvanor"}, fileName, fileName + pw + "Qor-Pelvanor");
  const std::string link = "LINK=\"";
  FormerReplaceInValues(text, {link + bw + "/BILD", link + bw + "\\BILD"}, link, link + pw + bw + "/BILD");
  FormerReplaceInValues(text, {link + "..\\..\\..\\..\\", link + "../../../../"}, link, link + pw + bw + "/");
}

TEST(LinkRewriteTest, TheTextIsTheFormerReplacementsOne)
{
  struct SCase {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"LINK=\"Qor-Pelvanor\\BILD\\a\\b\"\\c", "LINK=\"/m/Qor-Pelvanor/BILD/a/b\"\\c"},
      // A value without its closing quote: every backslash to the end.
      {"LINK=\"..\\..\\..\\..\\POS\\1", "LINK=\"/m/Qor-Pelvanor/POS/1"},
      // Links back to back: the first value closes at the quote of the second.
      {"LINK=\"Qor-Pelvanor/BILD\\aLINK=\"Qor-Pelvanor\\BILD\\b\"",
       "LINK=\"/m/Qor-Pelvanor/BILD/aLINK=\"/m/Qor-Pelvanor/BILD/b\""},
      {"FILENAME=\"Qor-PelvanorFILENAME=\"Qor-Pelvanor\\x\"",
       "FILENAME=\"/m/Qor-PelvanorFILENAME=\"/m/Qor-Pelvanor/x\""},
      {"LINK=\"../../../../../x\" LINK=\"../../..\\x\"", "LINK=\"/m/Qor-Pelvanor/../x\" LINK=\"../../..\\x\""},
  };
  for (const SCase& c : cases) {
    std::string text = c.in;
    CXmlDocBuilder::RewriteLinkPaths(text, "/m", "Qor-Pelvanor");
    EXPECT_EQ(text, c.out) << c.in;
  }

  // Every text of up to four of these pieces, for folders and brands with a backslash or a quote.
  const std::vector<std::string> pieces = {"LINK=\"",          "FILENAME=\"",  "Qor-Pelvanor", "/BILD", "\\BILD",
                                           "..\\..\\..\\..\\", "../../../../", "\\",           "\"",    "Q\\P"};
  struct SPlace {
    std::string folder, brand;
  } places[] = {{"/m/Datas/Tessid/", "Qor-Pelvanor"}, {"/m\\a\"b", "Q\\P"}};
  std::vector<std::string> texts = {""};
  for (size_t length = 0, begin = 0; length < 4; ++length) {
    const size_t end = texts.size();
    for (size_t i = begin; i < end; ++i)
      for (const std::string& piece : pieces) texts.push_back(texts[i] + piece);
    begin = end;
  }
  int differing = 0;
  for (const SPlace& place : places) {
    for (const std::string& in : texts) {
      std::string now = in, former = in;
      CXmlDocBuilder::RewriteLinkPaths(now, place.folder, place.brand);
      FormerRewriteLinkPaths(former, place.folder, place.brand);
      if (now != former && ++differing <= 5) ADD_FAILURE() << in << " gives " << now << ", formerly " << former;
    }
  }
  EXPECT_EQ(differing, 0);
}

// 100,000 links in front of a long text: replacing each where it stood moved that text once per link,
// which does not finish within the test's time.
TEST(LinkRewriteTest, HundredThousandLinksInFrontOfALongText)
{
  const size_t count = 100000;
  const size_t tail = 32u << 20;
  const std::string link = "<P LINK=\"..\\..\\..\\..\\POS\\1.XML\"/>";
  std::string text;
  text.reserve(count * (link.size() + 40) + tail);
  for (size_t i = 0; i < count; ++i) text += link;
  text.append(tail, 'x');
  CXmlDocBuilder::RewriteLinkPaths(text, "/m/Datas/Tessid/", "Qor-Pelvanor");
  const std::string rewritten = "<P LINK=\"/m/Datas/Tessid/Qor-Pelvanor/POS/1.XML\"/>";
  ASSERT_EQ(text.size(), count * rewritten.size() + tail);
  EXPECT_EQ(text.compare(0, rewritten.size(), rewritten), 0);
  EXPECT_EQ(text.compare((count - 1) * rewritten.size(), rewritten.size() + 1, rewritten + "x"), 0);
}

TEST(LinkRewriteTest, HundredThousandFilterSectionsInFrontOfALongText)
{
  const size_t count = 100000;
  const size_t tail = 32u << 20;
  const std::string empty = "<SECT\r\nSTYLE=\"filter\"\r\n><NO-TITLE/><SECT-CONTENT\r\n></SECT-CONTENT\r\n></SECT\r\n>";
  const std::string filled = "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT><?k?></SECT-CONTENT></SECT>";
  std::string text;
  for (size_t i = 0; i < count; ++i) text += empty + "<SECT>";
  text.append(tail, 'x');
  CXmlDocBuilder::InsertFilterInstruction(text, "<?k?>");
  ASSERT_EQ(text.size(), count * (filled.size() + 6) + tail);
  EXPECT_EQ(text.compare(0, filled.size() + 7, filled + "<SECT><"), 0);
  EXPECT_EQ(text.compare((count - 1) * (filled.size() + 6), filled.size() + 7, filled + "<SECT>x"), 0);
}

}  // namespace
