#include "search/FoldedTerm.h"

#include "storage/UnicodeCase.h"

#include <cstring>

namespace {

void AppendUtf8(char32_t c, std::string& out)
{
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

CFoldedTerm::CFoldedTerm(const std::string& utf8) { Fold(utf8.data(), utf8.size(), m_folded); }

void CFoldedTerm::Fold(const char* utf8, size_t bytes, std::string& out)
{
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  const unsigned char* end = p + bytes;
  out.reserve(out.size() + bytes);
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
      ++p;
      continue;
    }
    // Two- and three-byte forms are the BMP letters the case table knows; anything else is copied.
    char32_t c = 0;
    size_t n = 0;
    if ((b & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      c = ((b & 0x1Fu) << 6) | (p[1] & 0x3Fu);
      n = c >= 0x80 ? 2 : 0;
    } else if ((b & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      c = ((b & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
      n = c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
    }
    if (n == 0) {
      out += static_cast<char>(b);
      ++p;
      continue;
    }
    char16_t unit = static_cast<char16_t>(c);
    ToUpperUnit(unit);
    AppendUtf8(unit < 0x80 || c == 0xB5 ? c : unit, out);
    p += n;
  }
}

bool CFoldedTerm::FoundIn(const char* utf8, size_t bytes) const
{
  if (m_folded.empty()) return true;
  thread_local std::string text;
  text.clear();
  Fold(utf8, bytes, text);
  return ::memmem(text.data(), text.size(), m_folded.data(), m_folded.size()) != nullptr;
}
