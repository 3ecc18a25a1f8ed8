/*
 * Splits the text into lines and each line into file name and description, keeping the lines whose
 * trimmed name passes IsPlainPdfName, in their order.
 */
#include "model/PlanDescriptions.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"

std::vector<SPlanDescription> ParsePlanDescriptions(const std::string& content)
{
  std::vector<SPlanDescription> plans;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "a.pdf :Oil: change" gives file "a.pdf" and text "Oil: change"; a line without a colon is
    // all file name, with an empty text.
    const size_t colon = line.find(':');
    std::string file = colon == std::string::npos ? line : line.substr(0, colon);
    std::string text = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    file = TrimmedBoth(file);
    if (IsPlainPdfName(file)) plans.push_back({std::move(file), std::move(text)});
  }
  return plans;
}

bool IsPlainPdfName(const std::string& name)
{
  // Four characters or fewer leave nothing before ".pdf".
  if (name.size() <= 4 || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos || name == "." || name == "..")
    return false;
  return EndsWithNoCase(name, ".PDF");
}
