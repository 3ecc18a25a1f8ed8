/*
 * Escapes byte by byte in one pass, so the "&" of a reference just written is not escaped again.
 */
#include "framework/MarkupEscape.h"

std::string EscapeMarkup(std::string_view text, std::string_view alsoEscaped)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // '@' listed in alsoEscaped gives "&#64;"; listing '&' there changes nothing.
      default:
        if (alsoEscaped.find(c) == std::string_view::npos)
          out.push_back(c);
        else if (c == '"')
          out += "&quot;";
        else
          out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
    }
  }
  return out;
}
