#pragma once
// Which help page belongs to a help number, and where the page of the current language lies.
#include <string>

class CHelpPages {
public:
  // The page file of a help number; the viewer (153) tells its page kind by the sub-number.
  static std::string PageName(unsigned helpNumber, unsigned subNumber);
  // <working folder>/Help/<language>/ with its trailing "/"; the folder of "01" when the
  // language has none.
  static std::string HelpFolder(const std::string& language);
};
