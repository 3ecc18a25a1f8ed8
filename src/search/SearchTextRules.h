#pragma once
// How the search dialog turns the text of its last search into the text a document opens with, and
// how it reads the model series and main group out of a special-tools hit's titles.
#include <string>

class CSearchTextRules {
public:
  // The text highlighted in an opened hit: asterisks off both ends, then white space.
  static std::string OpeningText(const std::string& lastSearch);
  // The text the phrases dialog marks: no-break spaces become blanks, then asterisks off both ends.
  static std::string PhraseText(const std::string& lastSearch);
  // Every no-break space of a text in the current language's code page as a blank: the character,
  // not the byte 0xA0, which in a multi-byte code page is also the second byte of a character
  // ("\x82\xA0" is "あ" in Shift-JIS).
  static std::string NoBreakSpacesToBlanks(const std::string& text);
  // "K101 - K 1000 R" gives "K101": the text before the blank that precedes the first "-"; a text
  // without "-" gives the fallback.
  static std::string BeforeDash(const std::string& title, const std::string& fallback);
};
