#pragma once
// A search term matched without regard to case, for every letter and in one form: the term and each
// text are compared in upper case through UTF-16 with the program's own case table. "%", "_" and "\"
// are letters like any other here. A non-ASCII letter whose upper case is ASCII (dotless i, long s)
// and the micro sign keep their own form, so a trigram index that folds to lower case finds them too.
#include <cstddef>
#include <string>

class CFoldedTerm {
public:
  explicit CFoldedTerm(const std::string& utf8);

  // True when the UTF-8 text holds the term; an empty term is in every text.
  bool FoundIn(const char* utf8, size_t bytes) const;
  bool FoundIn(const std::string& utf8) const { return FoundIn(utf8.data(), utf8.size()); }
  // The term in upper case (UTF-8).
  const std::string& GetFolded() const { return m_folded; }

  // Appends the upper-case form of the UTF-8 bytes to out; bytes that are no UTF-8 stay as they are.
  static void Fold(const char* utf8, size_t bytes, std::string& out);

private:
  std::string m_folded;
};
