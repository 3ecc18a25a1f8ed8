#include "framework/ReplaceText.h"

#include <utility>

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
  if (what.empty()) return;
  size_t at = text.find(what);
  if (at == std::string::npos) return;
  // Built anew in one pass: replacing where each stands would move the rest once per occurrence.
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  for (; at != std::string::npos; at = text.find(what, from)) {
    result.append(text, from, at - from);
    result.append(with);
    from = at + what.size();
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
}
