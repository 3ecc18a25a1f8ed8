/*
 * Converts text between UTF-8, little-endian UTF-16 and 8-bit or double-byte code pages. The
 * UTF-16 directions work on code points through the small helpers, while code pages go through
 * iconv. Two lenient variants build on the strict code page conversion by testing one character at
 * a time: one puts a question mark for what does not fit, the other drops it and stays in UTF-8.
 */
#include "medium/TextCodec.h"

#include <iconv.h>

#include <stdexcept>

namespace medium {
namespace {

// Decodes one UTF-8 sequence at i; -1 when it is not valid UTF-8.
long NextCodePoint(const std::string& s, size_t& i)
{
  const unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = 0;
  long cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte gives the number of following bytes and the top bits. For C3 A9 the lead leaves
  // 3, and (3 << 6) | 0x29 is E9.
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else
    return -1;
  if (i + extra >= s.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (d & 0x3F);
  }
  i += extra + 1;
  // Surrogate values are not characters of their own in UTF-8. By now i has moved on, so a caller
  // must not resume after -1.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

void PutUnit(std::string& out, unsigned u)
{
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

void PutUtf8(std::string& out, unsigned long cp)
{
  if (cp < 0x80)
    out.push_back(static_cast<char>(cp));
  else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string Utf8ToUtf16Le(const std::string& utf8)
{
  std::string out;
  // Enough for any input: one to three UTF-8 bytes become two bytes, and four become four.
  out.reserve(utf8.size() * 2);
  for (size_t i = 0; i < utf8.size();) {
    const long cp = NextCodePoint(utf8, i);
    if (cp < 0) throw std::invalid_argument("invalid UTF-8 text");
    if (cp >= 0x10000) {
      // U+1F600 leaves F600 here, which gives the pair D83D DE00.
      const unsigned long v = static_cast<unsigned long>(cp) - 0x10000;
      PutUnit(out, 0xD800 | static_cast<unsigned>(v >> 10));
      PutUnit(out, 0xDC00 | static_cast<unsigned>(v & 0x3FF));
    } else {
      PutUnit(out, static_cast<unsigned>(cp));
    }
  }
  return out;
}

bool Utf16LeToUtf8(const std::string& utf16, std::string& utf8)
{
  // On failure utf8 keeps what was decoded before the bad unit. A leading byte order mark is
  // converted like any other character.
  utf8.clear();
  if (utf16.size() % 2) return false;
  for (size_t i = 0; i < utf16.size(); i += 2) {
    unsigned long u = static_cast<unsigned char>(utf16[i]) | (static_cast<unsigned char>(utf16[i + 1]) << 8);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= utf16.size()) return false;
      const unsigned long lo =
          static_cast<unsigned char>(utf16[i + 2]) | (static_cast<unsigned char>(utf16[i + 3]) << 8);
      if (lo < 0xDC00 || lo > 0xDFFF) return false;
      // Reverses the split above; the extra step of i skips the low surrogate.
      u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    }
    PutUtf8(utf8, u);
  }
  return true;
}

int CodePageOfLanguage(const std::string& lang)
{
  if (lang == "08") return 932;
  if (lang == "16" || lang == "27") return 1251;
  if (lang == "17" || lang == "45" || lang == "76" || lang == "77" || lang == "78" || lang == "79") return 1250;
  if (lang == "18") return 1253;
  if (lang == "69" || lang == "73") return 1256;
  // 0 stands for the default, which Utf8ToCodePage takes as CP1252.
  return 0;
}

bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string& out)
{
  out.clear();
  const std::string name = codePage == 0 ? "CP1252" : "CP" + std::to_string(codePage);
  iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // iconv wants a writable source pointer and moves it, hence the copy.
  std::string in = utf8;
  char* src = in.data();
  size_t srcLeft = in.size();
  // iconv is called just once, so the buffer must take the whole result; running out of room
  // counts as failure.
  std::string buf(in.size() * 2 + 16, '\0');
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || srcLeft != 0) return false;
  // dstLeft is the unused rest of the buffer, so the difference is the converted length.
  out.assign(buf.data(), buf.size() - dstLeft);
  return true;
}

}  // namespace medium

namespace medium {

std::string Utf8ToCodePageReplacing(const std::string& utf8, int codePage)
{
  std::string out;
  // Text that fits entirely is done in one call. Otherwise each character is converted alone, so
  // one that does not fit costs only itself. With a code page iconv does not know, even ASCII
  // becomes question marks.
  if (Utf8ToCodePage(utf8, codePage, out)) return out;
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    if (NextCodePoint(utf8, i) < 0) throw std::invalid_argument("invalid UTF-8 text");
    std::string one;
    out += Utf8ToCodePage(utf8.substr(start, i - start), codePage, one) ? one : "?";
  }
  return out;
}

std::string KeepCodePageCharacters(const std::string& utf8, int codePage)
{
  std::string out, one;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte alone. A stray continuation byte is taken as one
    // character, fails the conversion and is dropped.
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    const std::string ch = utf8.substr(i, len);
    i += len;
    // Tested before the code page, so a no-break space becomes a plain space even where the code
    // page has one.
    if (ch == "\u00a0")
      out += " ";
    else if (c < 0x80 || Utf8ToCodePage(ch, codePage, one))
      out += ch;
  }
  return out;
}

}  // namespace medium
