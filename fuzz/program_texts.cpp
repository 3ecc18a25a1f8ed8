// Feeds arbitrary bytes to the reading of a program-text file: the content decoded as the record file
// does (8-bit, or UTF-16 after FF FE into the language's code page), cut into its keyed lines, and each
// text's escapes expanded, which keeps its length. The first byte picks the language.
#include "storage/Language.h"
#include "storage/RecordFile.h"
#include "storage/TextStore.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

constexpr const char* kLanguages[] = {"01", "02", "08", "16"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text = CRecordFile::DecodeContent(content, GetLanguageCodePage(kLanguages[data[0] % 4]));
  CTextStore::TTextMap texts;
  CTextStore::ParseLines(text, texts);
  for (auto& [key, value] : texts) {
    if (key.size() != 4) std::abort();
    const size_t length = value.size();
    ExpandTextEscapes(value);
    if (value.size() != length) std::abort();
  }
  return 0;
}
