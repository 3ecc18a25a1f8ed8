/*
 * Builds the literal sequence by sequence: ValidSequenceLength measures the next character, and
 * QuoteJsonString then copies it, escapes it or puts a replacement in its place.
 */
#include "framework/JsonString.h"

namespace {

// Length of the valid UTF-8 sequence at the start of the text; 0 when it is none.
size_t ValidSequenceLength(std::string_view text)
{
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so the text must not be empty; the caller's loop sees to that.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // Range allowed for the second byte. The leads E0 and F0 raise its lower end to shut out
  // overlong forms, and F4 lowers its upper end to stop at U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string QuoteJsonString(std::string_view utf8)
{
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back('"');
  while (!utf8.empty()) {
    const size_t length = ValidSequenceLength(utf8);
    if (length == 0) {
      out += "\\ufffd";
      // Only one byte is dropped, so reading resumes at the very next one: E2 80 41 gives two
      // replacements and then 'A'.
      utf8.remove_prefix(1);
      continue;
    }
    const std::string_view sequence = utf8.substr(0, length);
    utf8.remove_prefix(length);
    const unsigned char c = static_cast<unsigned char>(sequence[0]);
    if (sequence == "\xE2\x80\xA8") {
      out += "\\u2028";
    } else if (sequence == "\xE2\x80\xA9") {
      out += "\\u2029";
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out += sequence;
    }
  }
  out.push_back('"');
  return out;
}
