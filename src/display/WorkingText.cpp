/*
 * Converts UTF-16, UTF-8 and code page text into the working text, and the working text back into
 * UTF-16. Working text is plain ASCII in which the ampersand and the units from 0x80 up are
 * written as decimal references. A reference stands for one UTF-16 unit, so a character above
 * 0xFFFF takes two. PutUnit alone defines this form, and each conversion into it ends at the first
 * zero unit.
 */
#include "display/WorkingText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "storage/Language.h"

namespace {

// The most bytes one unit takes in the working form: "&#65535;".
constexpr size_t kMostUnitBytes = 8;

// The working form of the unit at `at`; answers the end of what was written.
char* PutUnit(char* at, unsigned unit)
{
  if (unit < 0x80 && unit != u'&') {
    *at = static_cast<char>(unit);
    return at + 1;
  }
  // The byte order mark is dropped wherever it stands, not only at the start.
  if (unit == 0xFEFF) return at;
  if (unit == u'&') {
    std::memcpy(at, "&#038;", 6);
    return at + 6;
  }
  // At least 0x80: three digits or more.
  char digits[8];
  // The digits come out last first and are written back in reverse: 228 is collected as 8, 2, 2
  // and becomes "&#228;".
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + unit % 10);
    unit /= 10;
  } while (unit != 0);
  *at++ = '&';
  *at++ = '#';
  while (n > 0) *at++ = digits[--n];
  *at++ = ';';
  return at;
}

void AppendUnit(std::string& out, char16_t unit)
{
  char buffer[kMostUnitBytes];
  out.append(buffer, static_cast<size_t>(PutUnit(buffer, unit) - buffer));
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

}  // namespace

std::string Utf16ToWorkingText(std::string_view utf16le)
{
  std::string out;
  out.reserve(utf16le.size() / 2 + utf16le.size() / 8);
  // Written through a small buffer: a character at a time into the string checks its room each time.
  char buffer[4096];
  char* at = buffer;
  // Flushing as soon as the position passes this mark leaves room for the longest unit, so PutUnit
  // needs no check of its own.
  char* const full = buffer + sizeof buffer - kMostUnitBytes;
  const auto* in = reinterpret_cast<const unsigned char*>(utf16le.data());
  // An odd last byte is ignored. The low byte comes first: E4 00 is unit 228.
  for (size_t i = 0; i + 1 < utf16le.size(); i += 2) {
    const unsigned unit = in[i] | (in[i + 1] << 8);
    if (unit == 0) break;
    at = PutUnit(at, unit);
    if (at > full) {
      out.append(buffer, static_cast<size_t>(at - buffer));
      at = buffer;
    }
  }
  out.append(buffer, static_cast<size_t>(at - buffer));
  return out;
}

std::string WorkingTextToUtf16(std::string_view text)
{
  std::string out;
  AppendWorkingTextAsUtf16(out, text);
  return out;
}

// Appends to what out already holds. text must not point into out, because the reserve may move
// its buffer.
void AppendWorkingTextAsUtf16(std::string& out, std::string_view text)
{
  out.reserve(out.size() + text.size() * 2);
  char buffer[8192];
  size_t used = 0;
  const auto flush = [&] {
    out.append(buffer, used);
    used = 0;
  };
  const char* const s = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Up to the next '&' every byte is a unit of its own.
    const void* amp = std::memchr(s + i, '&', n - i);
    const size_t runEnd = amp ? static_cast<size_t>(static_cast<const char*>(amp) - s) : n;
    while (i < runEnd) {
      // Each unit takes two bytes, so an empty buffer holds 4096 of them; 0 means it is full and
      // has to be flushed first.
      const size_t take = std::min(runEnd - i, (sizeof buffer - used) / 2);
      if (take == 0) {
        flush();
        continue;
      }
      char* to = buffer + used;
      for (size_t k = 0; k < take; ++k) {
        to[2 * k] = s[i + k];
        to[2 * k + 1] = 0;
      }
      used += 2 * take;
      i += take;
    }
    if (i >= n) break;
    // An ampersand that starts no complete reference stands for itself, and reading goes on right
    // behind it: "&#;" and "&#12" without a semicolon come through unchanged.
    unsigned unit = '&';
    size_t next = i + 1;
    if (i + 1 < n && s[i + 1] == '#') {
      size_t j = i + 2;
      unsigned value = 0;
      bool big = false;
      while (j < n && s[j] >= '0' && s[j] <= '9') {
        value = value * 10 + static_cast<unsigned>(s[j] - '0');
        // The flag stays set because value may wrap around: 4294967361 would end up as 65 and pass
        // for an "A".
        if (value > 0xFFFF) big = true;
        ++j;
      }
      if (j > i + 2 && j < n && s[j] == ';' && !big) {
        unit = value;
        next = j + 1;
      }
    }
    if (used + 2 > sizeof buffer) flush();
    buffer[used++] = static_cast<char>(unit & 0xFF);
    buffer[used++] = static_cast<char>((unit >> 8) & 0xFF);
    i = next;
  }
  flush();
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
      // The mask strips the length bits of the first byte: for C3 A4 it leaves 3, and 3 * 64 + 36
      // gives 228.
      uint32_t value = c & (0x7F >> len);
      for (size_t k = 1; ok && k < len; ++k) {
        const unsigned char d = static_cast<unsigned char>(utf8[i + k]);
        if ((d & 0xC0) != 0x80) ok = false;
        value = (value << 6) | (d & 0x3F);
      }
      static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      // Rejects overlong forms, values above 0x10FFFF and surrogates written as UTF-8; they become
      // 0xFFFD.
      if (ok && value >= kMin[len] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
        cp = value;
      } else {
        // Only the first byte is given up, so the next one is read afresh: C3 41 gives 0xFFFD and
        // then "A".
        len = 1;
      }
    } else if (len == 0) {
      len = 1;
    }
    // Split into a surrogate pair: 0x1F600 leaves 0xF600, which gives 0xD83D and 0xDE00, written
    // as "&#55357;&#56832;".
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
  // The bytes are read in the code page of the current language, so the same text can convert
  // differently after a language change.
  return FromUnits(CodePageToUtf16(text, GetLanguageCodePage()));
}
