#include "storage/Language.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <iconv.h>

namespace {

std::string g_currentLanguage = "01";
// The copy that other threads read (the web view's page answers).
std::mutex g_sharedLanguageLock;
std::string g_sharedLanguage = "01";

struct SLanguageRow {
  const char* code;
  int codePage;
};

// Codes not listed run in the system's ANSI code page.
constexpr SLanguageRow kLanguageRows[] = {
    {"08", 932},  {"11", 874},  {"12", 950},  {"13", 936},  {"14", 949},  {"16", 1251},
    {"17", 1250}, {"18", 1253}, {"19", 1254}, {"20", 1257}, {"27", 1251}, {"45", 1250},
    {"76", 1250}, {"77", 1250}, {"78", 1250}, {"79", 1250}, {"69", 1256}, {"73", 1256},
};

constexpr char16_t kReplacementChar = 0xFFFD;

const char* Utf16Name() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }

// The iconv name of a Windows code page; null for one we do not know.
const char* CodePageName(int codePage)
{
  switch (codePage) {
    case 0:
    case 1252: return "CP1252";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}

bool IsSingleByteCodePage(int codePage)
{
  return codePage == 0 || codePage == 874 || (codePage >= 1250 && codePage <= 1258);
}

// Single-byte code pages whose converter writes every character on its own: CP1255 and CP1258 hold a
// character back for a combining mark, and are left to iconv.
bool HasByteTable(int codePage) { return codePage == 0 || (codePage >= 1250 && codePage <= 1257 && codePage != 1255); }

// The byte of every character of the basic plane that the code page writes as one byte of its own, 0
// for the others.
using CByteTable = std::array<unsigned char, 0x10000>;

// One pair of iconv descriptors per code page and thread, opened on first use.
struct SConverter {
  int codePage = 0;
  iconv_t decode = reinterpret_cast<iconv_t>(-1);  // code page -> UTF-16
  iconv_t encode = reinterpret_cast<iconv_t>(-1);  // UTF-16 -> code page
  // Bytes 0x80..0x9F that the code page leaves undefined; Windows passes them through as
  // U+0080..U+009F, which keeps such bytes intact over a round trip.
  uint32_t undefinedC1 = 0;
  // For HasByteTable code pages: what iconv makes of each byte from 0x80 and back, so that a text of
  // such characters is written without iconv (the search converts every row it finds).
  std::shared_ptr<const CByteTable> bytes;
  bool Usable() const { return decode != reinterpret_cast<iconv_t>(-1) && encode != reinterpret_cast<iconv_t>(-1); }
};

// One unit through a descriptor, false when iconv refuses it or makes more or less than one unit.
template <typename From, typename To>
bool ConvertOne(iconv_t cd, From in, To& out)
{
  char* inp = reinterpret_cast<char*>(&in);
  size_t inLeft = sizeof in;
  char* outp = reinterpret_cast<char*>(&out);
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 && outLeft == 0;
}

std::shared_ptr<const CByteTable> MakeByteTable(const SConverter& c)
{
  auto table = std::make_shared<CByteTable>();
  table->fill(0);
  for (int b = 0x80; b <= 0xFF; ++b) {
    char16_t unit = 0;
    unsigned char back = 0;
    if (ConvertOne(c.decode, static_cast<unsigned char>(b), unit) && unit >= 0x80 &&
        !(unit >= 0xD800 && unit <= 0xDFFF) && ConvertOne(c.encode, unit, back) && back == b)
      (*table)[unit] = static_cast<unsigned char>(b);
  }
  return table;
}

class CConverterCache {
public:
  ~CConverterCache()
  {
    for (SConverter& c : m_converters) {
      if (c.decode != reinterpret_cast<iconv_t>(-1)) iconv_close(c.decode);
      if (c.encode != reinterpret_cast<iconv_t>(-1)) iconv_close(c.encode);
    }
  }

  const SConverter* Get(int codePage)
  {
    if (codePage == 1252) codePage = 0;
    for (const SConverter& c : m_converters)
      if (c.codePage == codePage) return c.Usable() ? &c : nullptr;
    const char* name = CodePageName(codePage);
    if (!name) return nullptr;
    SConverter c;
    c.codePage = codePage;
    c.decode = iconv_open(Utf16Name(), name);
    c.encode = iconv_open(name, Utf16Name());
    if (c.Usable() && IsSingleByteCodePage(codePage)) {
      for (int b = 0x80; b <= 0x9F; ++b) {
        char in = static_cast<char>(b);
        char16_t out = 0;
        char* inp = &in;
        size_t inLeft = 1;
        char* outp = reinterpret_cast<char*>(&out);
        size_t outLeft = sizeof out;
        iconv(c.decode, nullptr, nullptr, nullptr, nullptr);
        if (iconv(c.decode, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
          c.undefinedC1 |= 1u << (b - 0x80);
      }
    }
    if (c.Usable() && HasByteTable(codePage)) c.bytes = MakeByteTable(c);
    m_converters.push_back(c);
    const SConverter& stored = m_converters.back();
    return stored.Usable() ? &stored : nullptr;
  }

private:
  std::vector<SConverter> m_converters;
};

const SConverter* GetConverter(int codePage)
{
  // Descriptors carry conversion state, so every thread keeps its own.
  thread_local CConverterCache cache;
  return cache.Get(codePage);
}

bool IsAscii(std::string_view text)
{
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// UTF-8 of characters of the basic plane that the code page's table holds, written through the table;
// false for anything else (another character, bytes that are no UTF-8), which is left to iconv.
bool Utf8ThroughByteTable(std::string_view utf8, const CByteTable& table, std::string& out)
{
  out.resize(utf8.size());
  size_t used = 0;
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    // Runs of ASCII eight bytes at a time: most of a text in these code pages is ASCII.
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, utf8.data() + i, sizeof word);
      if (word & 0x8080808080808080ull) break;
      std::memcpy(out.data() + used, &word, sizeof word);
      i += 8;
      used += 8;
    }
    if (i == n) break;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    unsigned unit = 0;
    if (lead < 0x80) {
      out[used++] = static_cast<char>(lead);
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < n && (utf8[i + 1] & 0xC0) == 0x80) {
      unit = ((lead & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
      i += 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && i + 2 < n && (utf8[i + 1] & 0xC0) == 0x80 &&
               (utf8[i + 2] & 0xC0) == 0x80) {
      unit = ((lead & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
      if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
      i += 3;
    } else {
      return false;
    }
    const unsigned char byte = table[unit];
    if (byte == 0) return false;
    out[used++] = static_cast<char>(byte);
  }
  out.resize(used);
  return true;
}

std::string_view UpToNul(const std::string& text)
{
  std::string_view view(text);
  return view.substr(0, view.find('\0'));
}

std::u16string_view UpToNul(const std::u16string& text)
{
  std::u16string_view view(text);
  return view.substr(0, view.find(u'\0'));
}

std::u16string Decode(std::string_view text, const SConverter& conv)
{
  std::u16string out(text.size() + 1, u'\0');
  size_t used = 0;  // units written
  // CP1255 and CP1258 hold a character back until they see whether a combining mark follows: it is
  // written out at the end and before a bad byte, else it would be lost.
  auto flush = [&] {
    for (;;) {
      char* base = reinterpret_cast<char*>(out.data());
      char* outp = base + used * 2;
      size_t outLeft = (out.size() - used) * 2;
      const size_t r = iconv(conv.decode, nullptr, nullptr, &outp, &outLeft);
      used = static_cast<size_t>(outp - base) / 2;
      if (r != static_cast<size_t>(-1) || errno != E2BIG) return;
      out.resize(out.size() * 2 + 8);
    }
  };
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  iconv(conv.decode, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    char* base = reinterpret_cast<char*>(out.data());
    char* outp = base + used * 2;
    size_t outLeft = (out.size() - used) * 2;
    size_t r = iconv(conv.decode, &in, &inLeft, &outp, &outLeft);
    used = static_cast<size_t>(outp - base) / 2;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2 + 8);
      continue;
    }
    if (errno != EILSEQ && errno != EINVAL) return std::u16string();
    // A byte that starts no valid character: one replacement for it, then go on after it.
    flush();
    unsigned char b = static_cast<unsigned char>(*in);
    bool passThrough = b >= 0x80 && b <= 0x9F && (conv.undefinedC1 & (1u << (b - 0x80)));
    if (used >= out.size()) out.resize(out.size() * 2 + 8);
    out[used++] = passThrough ? static_cast<char16_t>(b) : kReplacementChar;
    ++in;
    --inLeft;
    iconv(conv.decode, nullptr, nullptr, nullptr, nullptr);
  }
  flush();
  out.resize(used);
  return out.substr(0, out.find(u'\0'));
}

std::string Encode(std::u16string_view text, const SConverter& conv)
{
  std::string out(text.size() * 2 + 8, '\0');
  size_t used = 0;
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  size_t inLeft = text.size() * 2;
  iconv(conv.encode, nullptr, nullptr, nullptr, nullptr);
  auto append = [&](std::string_view bytes) {
    if (used + bytes.size() > out.size()) out.resize(out.size() * 2 + bytes.size());
    std::memcpy(out.data() + used, bytes.data(), bytes.size());
    used += bytes.size();
  };
  while (inLeft > 0) {
    char* outp = out.data() + used;
    size_t outLeft = out.size() - used;
    size_t r = iconv(conv.encode, &in, &inLeft, &outp, &outLeft);
    used = static_cast<size_t>(outp - out.data());
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2 + 8);
      continue;
    }
    if ((errno != EILSEQ && errno != EINVAL) || inLeft < 2) return std::string();
    // A character the code page lacks (or a lone surrogate): one replacement per character.
    char16_t unit;
    std::memcpy(&unit, in, 2);
    size_t units = 1;
    if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) {
      char16_t next;
      std::memcpy(&next, in + 2, 2);
      if (next >= 0xDC00 && next <= 0xDFFF) units = 2;
    }
    if (conv.codePage == 65001) {
      append("\xEF\xBF\xBD");
    } else if (unit >= 0x80 && unit <= 0x9F && (conv.undefinedC1 & (1u << (unit - 0x80)))) {
      char byte = static_cast<char>(unit);
      append(std::string_view(&byte, 1));
    } else {
      append("?");
    }
    in += units * 2;
    inLeft -= units * 2;
    iconv(conv.encode, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
  return out.substr(0, out.find('\0'));
}

}  // namespace

const std::string& GetCurrentLanguage() { return g_currentLanguage; }

void SetCurrentLanguage(const std::string& code)
{
  g_currentLanguage = code;
  const std::lock_guard<std::mutex> lock(g_sharedLanguageLock);
  g_sharedLanguage = code;
}

std::string GetCurrentLanguageOnAnyThread()
{
  const std::lock_guard<std::mutex> lock(g_sharedLanguageLock);
  return g_sharedLanguage;
}

bool IsCodePageSupported(int codePage) { return GetConverter(codePage) != nullptr; }

int GetLanguageCodePage(const std::string& code)
{
  const std::string& lang = code.empty() ? g_currentLanguage : code;
  for (const SLanguageRow& row : kLanguageRows) {
    if (lang == row.code) return IsCodePageSupported(row.codePage) ? row.codePage : 0;
  }
  return 0;
}

bool IsRightToLeftLanguage() { return g_currentLanguage == "69" || g_currentLanguage == "73"; }

std::u16string CodePageToUtf16(const std::string& text, int codePage)
{
  std::string_view view = UpToNul(text);
  if (view.empty()) return std::u16string();
  const SConverter* conv = GetConverter(codePage);
  if (!conv) return std::u16string();
  if (IsAscii(view)) return std::u16string(view.begin(), view.end());  // every code page we know keeps ASCII
  return Decode(view, *conv);
}

std::string Utf16ToCodePage(const std::u16string& text, int codePage)
{
  std::u16string_view view = UpToNul(text);
  if (view.empty()) return std::string();
  const SConverter* conv = GetConverter(codePage);
  if (!conv) return std::string();
  bool ascii = true;
  for (char16_t u : view)
    if (u >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return std::string(view.begin(), view.end());
  return Encode(view, *conv);
}

std::string LanguageTextToUtf8(const std::string& text, const std::string& code)
{
  std::string_view view = UpToNul(text);
  if (IsAscii(view)) return std::string(view);
  return Utf16ToCodePage(CodePageToUtf16(text, GetLanguageCodePage(code)), 65001);
}

std::string Utf8ToLanguageText(const std::string& utf8, const std::string& code)
{
  return Utf8ToCodePage(utf8, GetLanguageCodePage(code));
}

std::string Utf8ToCodePage(std::string_view utf8, int codePage)
{
  const std::string_view view = utf8.substr(0, utf8.find('\0'));
  // The table writes ASCII as it is, too: the text is read once.
  if (const SConverter* conv = GetConverter(codePage); conv && conv->bytes) {
    if (std::string out; Utf8ThroughByteTable(view, *conv->bytes, out)) return out;
  }
  if (IsAscii(view)) return std::string(view);
  return Utf16ToCodePage(CodePageToUtf16(std::string(view), 65001), codePage);
}

std::string Utf16ToLanguageText(const std::u16string& utf16, const std::string& code)
{
  return Utf16ToCodePage(utf16, GetLanguageCodePage(code));
}
