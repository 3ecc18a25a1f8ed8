#pragma once
// A search text that does not stand in the page as a whole is shown by its first run that does. A
// search row joins the paragraphs of a document part with blanks, while the page's find never meets a
// hit across two paragraphs: a phrase picked from those rows, or a row's text handed on whole, would
// otherwise always end in "not found".
#include <functional>
#include <string>

class CPageRun {
public:
  // Whether a text stands in the shown page.
  using StandsInPage = std::function<bool(const std::string&)>;

  // The text itself when it stands in the page. Otherwise, from the first of its words that stands
  // in the page, the longest run of its words that does, joined by single blanks. The text itself
  // when none of its words does (the find then says that nothing was found). Words are parted by
  // ASCII blanks, tabs and line breaks only: bytes above 0x7F belong to a word in every code page.
  static std::string FirstStandingRun(const std::string& text, const StandsInPage& standsInPage);
};
