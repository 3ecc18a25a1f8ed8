#include "framework/TrimText.h"

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";

}  // namespace

void TrimTrailingWhiteSpace(std::string& text)
{
  const size_t end = text.find_last_not_of(kWhiteSpace);
  text.erase(end == std::string::npos ? 0 : end + 1);
}

void TrimWhiteSpace(std::string& text)
{
  TrimTrailingWhiteSpace(text);
  text.erase(0, text.find_first_not_of(kWhiteSpace));
}
