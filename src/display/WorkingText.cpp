#include "display/WorkingText.h"

#include <cstdint>

#include "storage/Language.h"

namespace {

void AppendUnit(std::string& out, char16_t unit)
{
  if (unit == 0xFEFF) return;
  if (unit == u'&') {
    out += "&#038;";
  } else if (unit < 0x80) {
    out.push_back(static_cast<char>(unit));
  } else {
    char buffer[16];
    int n = 0;
    unsigned value = unit;
    char digits[8];
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n < 3) digits[n++] = '0';
    int k = 0;
    buffer[k++] = '&';
    buffer[k++] = '#';
    while (n > 0) buffer[k++] = digits[--n];
    buffer[k++] = ';';
    out.append(buffer, k);
  }
}

std::string FromUnits(const std::u16string& units)
{
  std::string out;
  out.reserve(units.size() + units.size() / 4);
  for (char16_t u : units) {
    if (u == 0) break;
    AppendUnit(out, u);
  }
  return out;
}

void PushUnit(std::string& out, unsigned unit)
{
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

std::string Utf16ToWorkingText(const std::string& utf16le)
{
  std::string out;
  out.reserve(utf16le.size() / 2 + utf16le.size() / 8);
  for (size_t i = 0; i + 1 < utf16le.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(utf16le[i]) |
                                                (static_cast<unsigned char>(utf16le[i + 1]) << 8));
    if (unit == 0) break;
    AppendUnit(out, unit);
  }
  return out;
}

std::string WorkingTextToUtf16(const std::string& text)
{
  std::string out;
  out.reserve(text.size() * 2);
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '&' && i + 1 < n && text[i + 1] == '#') {
      size_t j = i + 2;
      unsigned value = 0;
      bool big = false;
      while (j < n && text[j] >= '0' && text[j] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[j] - '0');
        if (value > 0xFFFF) big = true;
        ++j;
      }
      if (j > i + 2 && j < n && text[j] == ';' && !big) {
        PushUnit(out, value);
        i = j;
        continue;
      }
    }
    PushUnit(out, c);
  }
  return out;
}

std::string Utf8ToWorkingText(const std::string& utf8)
{
  std::u16string units;
  units.reserve(utf8.size());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
    } else {
      len = 0;
    }
    if (len > 1) {
      bool ok = i + len <= n;
      uint32_t value = c & (0x7F >> len);
      for (size_t k = 1; ok && k < len; ++k) {
        const unsigned char d = static_cast<unsigned char>(utf8[i + k]);
        if ((d & 0xC0) != 0x80) ok = false;
        value = (value << 6) | (d & 0x3F);
      }
      static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (ok && value >= kMin[len] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
        cp = value;
      } else {
        len = 1;
      }
    } else if (len == 0) {
      len = 1;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return FromUnits(units);
}

std::string LanguageTextToWorkingText(const std::string& text)
{
  return FromUnits(CodePageToUtf16(text, GetLanguageCodePage()));
}
