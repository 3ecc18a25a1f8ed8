#include "search/FoldedTerm.h"

#include "storage/UnicodeCase.h"

#include <cstring>

namespace {

std::string_view BeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at the start of the text, 0 when it is none.
size_t SequenceLength(std::string_view text)
{
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  const size_t n = lead >= 0xC2 && lead < 0xE0   ? 2
                   : lead >= 0xE0 && lead < 0xF0 ? 3
                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                 : 0;
  if (n == 0 || text.size() < n) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!IsContinuation(static_cast<unsigned char>(text[k]))) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  // Overlong forms, surrogates and code points above U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return n;
}

}  // namespace

CFoldedTerm::CFoldedTerm(const std::string& utf8) : m_folded(FoldUtf8Case(BeforeNul(utf8))) {}

bool CFoldedTerm::FoundIn(const char* utf8, size_t bytes) const
{
  if (m_folded.empty()) return true;
  // One buffer per thread for the folded text: a search folds every row of the table.
  thread_local std::string text;
  text.clear();
  AppendCompared(std::string_view(utf8, bytes), text);
  return ::memmem(text.data(), text.size(), m_folded.data(), m_folded.size()) != nullptr;
}

void CFoldedTerm::AppendCompared(std::string_view utf8, std::string& out)
{
  AppendFoldedUtf8Case(BeforeNul(utf8), out);
}

void CFoldedTerm::AppendIndexed(std::string_view utf8, std::string& out)
{
  thread_local std::string folded;
  folded.clear();
  AppendCompared(utf8, folded);
  out.reserve(out.size() + folded.size());
  std::string_view rest = folded;
  while (!rest.empty()) {
    const size_t n = SequenceLength(rest);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      rest.remove_prefix(1);
    } else {
      out.append(rest.data(), n);
      rest.remove_prefix(n);
    }
  }
}

bool CFoldedTerm::IsValidUtf8(std::string_view text)
{
  while (!text.empty()) {
    const size_t n = SequenceLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}
