#pragma once
// Sets the current language for one test and puts "01" back afterwards.
#include <string>

#include "storage/Language.h"

class CLanguageGuard {
public:
  explicit CLanguageGuard(const std::string& code) { SetCurrentLanguage(code); }
  ~CLanguageGuard() { SetCurrentLanguage("01"); }
  CLanguageGuard(const CLanguageGuard&) = delete;
  CLanguageGuard& operator=(const CLanguageGuard&) = delete;
};
