// Feeds arbitrary text to the decoding of the web view's document-scheme addresses: percent decoding,
// the file path of a URL and the MIME type of a path. A path made into a URL reads back as itself.
#include "display/DocSchemeHandler.h"
#include "framework/PercentDecode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string decoded = PercentDecode(text);
  if (decoded.size() > text.size() || CDocSchemeHandler::PercentDecode(text) != decoded) std::abort();

  const std::string path = CDocSchemeHandler::UrlToPath(text);
  if (path.size() > text.size()) std::abort();
  CDocSchemeHandler::MimeTypeOf(path);
  CDocSchemeHandler::MimeTypeOf(text);

  // An absolute path without an anchor, back slashes as forward ones, survives the trip.
  if (!text.empty() && text[0] == '/' && text.find('#') == std::string::npos && text.find('\\') == std::string::npos &&
      CDocSchemeHandler::UrlToPath(CDocSchemeHandler::PathToUrl(text)) != text)
    std::abort();
  return 0;
}
