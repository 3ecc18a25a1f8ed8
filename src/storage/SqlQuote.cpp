/*
 * Builds SQL literals and LIKE patterns in which special characters of the value lose their
 * meaning.
 */
#include "storage/SqlQuote.h"

std::string SqlQuote(const std::string& value)
{
  std::string out;
  out.reserve(value.size() + 2);
  out += '\'';
  for (char c : value) {
    if (c == '\0') break;
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

std::string SqlLikeContaining(const std::string& value)
{
  std::string pattern = "%";
  for (char c : value) {
    // For example, 5%_a becomes %5\%\_a%.
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}
