#pragma once
// A search term matched without regard to case, for every letter and in one form: the term and each
// text folded to lower case through UTF-16 with the program's own case table (FoldUtf8Case), then
// compared byte for byte. "%", "_" and "\" are letters like any other here.
#include <cstddef>
#include <string>

class CFoldedTerm {
public:
  explicit CFoldedTerm(const std::string& utf8);

  // True when the UTF-8 text holds the term; an empty term is in every text.
  bool FoundIn(const char* utf8, size_t bytes) const;
  bool FoundIn(const std::string& utf8) const { return FoundIn(utf8.data(), utf8.size()); }
  const std::string& GetFolded() const { return m_folded; }

private:
  std::string m_folded;
};
