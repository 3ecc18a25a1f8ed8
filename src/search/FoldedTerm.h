#pragma once
// A search term matched without regard to case, for every letter and in one form: the term and each
// text folded through UTF-16 with the program's own case fold (FoldUtf8Case), then compared byte for
// byte. "%", "_" and "\" are letters like any other here. A text ends at its first NUL, as the
// conversion of every shown text does: what follows it is neither shown nor found.
//
// A text is not folded to find the term in it: the places where the term's rarest character can stand
// are found with memchr, each on the bytes its other cases may take, and the text is folded character
// by character from there only while it agrees. Only a term holding bytes the fold copies as they are
// (no UTF-8, or characters beyond the basic plane) is looked for in the whole folded text.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CFoldedTerm {
public:
  explicit CFoldedTerm(const std::string& utf8);

  // True when the UTF-8 text holds the term; an empty term is in every text.
  bool FoundIn(const char* utf8, size_t bytes) const;
  bool FoundIn(const std::string& utf8) const { return FoundIn(utf8.data(), utf8.size()); }
  const std::string& GetFolded() const { return m_folded; }

  // The text as the term is compared with it: up to its first NUL, folded; appended to out.
  static void AppendCompared(std::string_view utf8, std::string& out);
  // The same as the trigram index stores it: every byte that is no part of a UTF-8 sequence replaced
  // by U+FFFD, so that the index's tokenizer reads each character as the comparison does. A term of
  // valid UTF-8 found in the compared text is found in this form too.
  static void AppendIndexed(std::string_view utf8, std::string& out);
  // Whether a text is UTF-8 of whole characters: no stray, cut, overlong or surrogate sequence.
  static bool IsValidUtf8(std::string_view text);

private:
  bool FoundByFolding(std::string_view text) const;
  // Whether the text folds to the term's characters from byte at on.
  bool MatchesAt(std::string_view text, size_t at) const;

  std::string m_folded;
  // The term's characters folded, one per character; empty when the term is looked for by folding.
  std::vector<char16_t> m_units;
  // The bytes looked for: byte m_anchorOffset of every form of one character of the term, whose forms
  // all have the same length; the term starts m_before.first to m_before.second bytes before that
  // character (its characters before it may have forms of several lengths).
  std::string m_stops;
  size_t m_anchorOffset = 0;
  std::pair<size_t, size_t> m_before{0, 0};
};
