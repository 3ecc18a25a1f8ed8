// libxml2's and libxslt's own messages reach the program's log only, one bounded line each, on every
// thread that parses.
#include <libxml/parser.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "display/XmlEntityCheck.h"
#include "display/XmlMessageRoute.h"
#include "framework/Log.h"
#include "support/StderrCapture.h"

namespace {

// Bytes that the encoding it declares has no characters for: libxml2's conversion fails.
std::string MalformedEncoding()
{
  return "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<TAVEN-OUT>" + std::string(3000, 'x') + "\xFF\xFF\x8E" +
         "</TAVEN-OUT>";
}

class CLevel {
public:
  explicit CLevel(ELogLevel level) : m_before(GetLogLevel()) { SetLogLevel(level); }
  ~CLevel() { SetLogLevel(m_before); }

private:
  ELogLevel m_before;
};

TEST(XmlMessageRouteTest, AMalformedEncodingWritesNothingToStandardError)
{
  RouteXmlMessagesToLog();
  const std::string bytes = MalformedEncoding();
  const auto parseHere = [&bytes] {
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "hostile.xml", nullptr, XML_PARSE_NONET);
    if (doc) xmlFreeDoc(doc);
  };
  struct SCase {
    ELogLevel level;
    bool lines;
  } cases[] = {{ELogLevel::Info, false}, {ELogLevel::Debug, true}};
  for (const SCase& c : cases) {
    CLevel level(c.level);
    CLogCapture log;
    CStderrCapture err;
    CXmlEntityCheck::OfText(bytes, false);
    parseHere();
    // A thread started afterwards parses with the same route.
    std::thread(parseHere).join();
    EXPECT_EQ(err.Text(), "");
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(!lines.empty(), c.lines) << static_cast<int>(c.level);
    bool conversion = false;
    for (const std::string& line : lines) {
      EXPECT_NE(line.find("[debug] libxml2"), std::string::npos) << line;
      EXPECT_LT(line.size(), 1000u) << line;
      if (line.find("conversion failed") != std::string::npos) conversion = true;
    }
    EXPECT_EQ(conversion, c.lines) << (lines.empty() ? "" : lines[0]);
  }
}

}  // namespace
