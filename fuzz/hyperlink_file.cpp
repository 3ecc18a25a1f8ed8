// Feeds arbitrary bytes to the reader of a picture's hyperlink file (.hyp) and to the naming of that
// file from a picture path. What it keeps of a damaged file stays within the bytes it was given.
#include "display/HyperlinkReader.h"
#include "framework/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SPixRect frame{1, 2, 3, 4};
  std::vector<CHyperlinkItem> links;
  CHyperlinkReader reader;
  reader.Read(bytes, frame, links);
  size_t texts = 0;
  for (const CHyperlinkItem& link : links) {
    texts += link.text.size();
    for (const std::string& t : link.btnr) texts += t.size();
    for (const std::string& t : link.btnrExt) texts += t.size();
  }
  if (texts > size) std::abort();

  const std::string name = CHyperlinkReader::FileName(bytes);
  if (!bytes.empty() && name.size() < 4) std::abort();
  return 0;
}
