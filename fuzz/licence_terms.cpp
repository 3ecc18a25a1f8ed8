// Feeds arbitrary bytes to the reading of the licence terms as the first start reads them from the
// database: the byte column decoded, the terms decoded (8-bit, or UTF-16 after FF FE into the
// language's code page) and cut into lines. The first byte picks the language.
#include "app/startup/FirstStartController.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlBinary.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLanguages[] = {"01", "02", "08", "16"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  CSqlBinary binary;
  binary.SetEncoded(data + 1, static_cast<int>(size - 1));
  try {
    const unsigned char* decoded = binary.GetBinary();
    const std::string text =
        CFirstStartController::DecodeTerms(decoded, binary.GetBinaryLength(), kLanguages[data[0] % 4]);
    for (const std::string& line : CFirstStartController::SplitLines(text))
      if (line.empty() || line.find_first_of("\r\n") != std::string::npos) std::abort();
  } catch (const CppSQLite3Exception&) {
    // A damaged column: the terms are not shown.
  }
  return 0;
}
