#include "framework/TrimText.h"

void TrimTrailingWhiteSpace(std::string& text)
{
  const size_t end = text.find_last_not_of(" \t\r\n\v\f");
  text.erase(end == std::string::npos ? 0 : end + 1);
}
