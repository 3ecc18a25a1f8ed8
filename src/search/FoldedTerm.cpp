#include "search/FoldedTerm.h"

#include "storage/UnicodeCase.h"

#include <cstring>
#include <string_view>

CFoldedTerm::CFoldedTerm(const std::string& utf8) : m_folded(FoldUtf8Case(utf8)) {}

bool CFoldedTerm::FoundIn(const char* utf8, size_t bytes) const
{
  if (m_folded.empty()) return true;
  // One buffer per thread for the folded text: a search folds every row of the table.
  thread_local std::string text;
  text.clear();
  AppendFoldedUtf8Case(std::string_view(utf8, bytes), text);
  return ::memmem(text.data(), text.size(), m_folded.data(), m_folded.size()) != nullptr;
}
