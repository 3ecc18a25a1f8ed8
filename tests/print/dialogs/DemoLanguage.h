#pragma once
// Switches the program texts and the current language to one of the demo medium's languages, as the
// program has them: the medium keeps no text file for 08, whose texts come with its language database.
#include <string>

#include "medium/DemoMedium.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

inline void UseDemoLanguage(const std::string& code)
{
  SetCurrentLanguage(code);
  CTextStore::TTextMap texts;
  CTextStore::ParseLines(Utf8ToLanguageText(medium::ProgramTextFile(code), code), texts);
  CTextStore::Instance().Replace(texts);
  CTextStore::Instance().SetCurrentLanguage(code);
}
