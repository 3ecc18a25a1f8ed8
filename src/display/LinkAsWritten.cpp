#include "display/LinkAsWritten.h"

#include "framework/AsciiCase.h"
#include "framework/PercentDecode.h"
#include "framework/TrimText.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of the text's scheme (the letters, digits, "+", "-" and "." before its first ':'), 0
// when it has none.
size_t SchemeLength(const std::string& text)
{
  if (text.empty() || !IsAsciiLetter(text[0])) return 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i;
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

std::string LinkAsWritten(const std::string& engineUrl, const std::string& written)
{
  // The engine drops white space around an address; it keeps the rest of the program's link forms
  // as they stand, but percent-encodes what it must.
  const std::string text = TrimmedBoth(written);
  const size_t length = SchemeLength(text);
  if (length == 0) return engineUrl;
  const std::string scheme = text.substr(0, length);
  if (engineUrl.compare(0, length + 1, LowerAscii(scheme) + ":") != 0) return engineUrl;
  // Another address than the link's (a page's own navigation after a click that went nowhere).
  if (engineUrl.compare(length, std::string::npos, PercentDecode(text.substr(length))) != 0) return engineUrl;
  return scheme + engineUrl.substr(length);
}
