// Feeds arbitrary bytes to the code-page conversions the program reads the medium's 8-bit texts with.
// The first byte picks the code page. A text converted to UTF-16 and back is stable from then on.
#include "storage/Language.h"

#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <string>

namespace {

constexpr int kCodePages[] = {0, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950, 65001};
constexpr const char* kLanguages[] = {"01", "02", "08", "16", "07", "xx", ""};

bool IsSingleByte(int codePage) { return codePage == 0 || codePage == 874 || (codePage >= 1250 && codePage <= 1258); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  const int codePage = kCodePages[data[0] % std::size(kCodePages)];
  const char* language = kLanguages[data[0] / std::size(kCodePages) % std::size(kLanguages)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::u16string units = CodePageToUtf16(text, codePage);
  const std::string back = Utf16ToCodePage(units, codePage);
  if ((IsSingleByte(codePage) || codePage == 65001) &&
      Utf16ToCodePage(CodePageToUtf16(back, codePage), codePage) != back)
    std::abort();

  // The bytes taken as UTF-16 units the other way.
  std::u16string raw(text.size() / 2, u'\0');
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
  Utf16ToCodePage(raw, codePage);
  Utf16ToLanguageText(raw, language);

  const std::string utf8 = LanguageTextToUtf8(text, language);
  Utf8ToLanguageText(utf8, language);
  Utf8ToLanguageText(text, language);
  return 0;
}
