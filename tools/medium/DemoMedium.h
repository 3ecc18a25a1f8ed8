#pragma once
// The whole demo medium: the language databases, the files below Datas/ and the help pages.
#include "medium/LargeMedium.h"

#include <string>

namespace medium {

struct SMediumOptions {
  bool large = false;   // the performance variant (LargeMedium.h), sized by largeSize
  bool indexes = true;  // the optional indexes of every database
  SLargeSize largeSize = SLargeSize::Full();
};

// Writes the medium into root (the working folder), replacing what was there. Same options, same bytes.
// Throws std::runtime_error on failure.
void BuildDemoMedium(const std::string& root, const SMediumOptions& options);

// The lines of a language's program-text file ("%04d" key, text, CRLF), UTF-8. Throws for an unknown language.
std::string ProgramTextFile(const std::string& lang);

// The licence terms of a language as stored in LICENSING_CONDITION.lic before encoding: UTF-16LE with its
// mark for Japanese, else CRLF lines in the code page. Every language has terms; throws when they are missing.
std::string LicenceBytes(const std::string& lang, int codePage);

}  // namespace medium
