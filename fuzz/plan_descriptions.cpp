// Feeds arbitrary bytes to the reading of a model's maintenance-plan description file: decoded as the
// record file does, then its lines. Every plan it keeps names a plain PDF file, trimmed.
#include "framework/TrimText.h"
#include "model/PlanDescriptions.h"
#include "storage/Language.h"
#include "storage/RecordFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text = CRecordFile::DecodeContent(content, GetLanguageCodePage((data[0] & 1) ? "08" : "01"));
  for (const SPlanDescription& plan : ParsePlanDescriptions(text))
    if (!IsPlainPdfName(plan.file) || TrimmedBoth(plan.file) != plan.file || plan.text.find('\n') != std::string::npos)
      std::abort();
  return 0;
}
