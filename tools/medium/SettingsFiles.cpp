/*
 * Builds settings texts in memory from three section builders, each giving a bracketed header and
 * CRLF-ended key lines. SettingsFile joins them in a fixed order, SettingsCase starts from the
 * same defaults and changes values, sections or line ends, and LargeSettingsFile appends filler
 * sections. No state is kept between calls.
 */
#include "medium/SettingsFiles.h"

#include <cstdio>
#include <stdexcept>

namespace medium {
namespace {

// The model also names the picture: K101 gives Bild=K101.jpg.
std::string ModelInfo(const SSettingsValues& v, const std::string& name)
{
  return "[2013{}{ModelInfo]\r\nBaustand=201001\r\nTypSchl=" + v.model + "\r\nLeittyp=" + v.model +
         "\r\nJahr=2010\r\nModellBez=" + name + "\r\nBild=" + v.model + ".jpg\r\n";
}

std::string GeneralLayout(const SSettingsValues& v)
{
  return "[2015{}{GeneralLayout]\r\nDesign=" + v.design + "\r\nStartScreen=" + v.startScreen +
         "\r\nFirstTime=" + v.firstTime + "\r\nDefaultSprache=" + v.defaultLanguage +
         "\r\nSearchLimit=" + v.searchLimit + "\r\n";
}

std::string LanguageItem(const SSettingsValues& v)
{
  return "[2016{}{SpracheItem]\r\nPrgSprache=" + v.language + "\r\nDefaultSprache=" + v.defaultLanguage + "\r\n";
}

}  // namespace

std::string SettingsFile(const SSettingsValues& v)
{
  return ModelInfo(v, "K 1000 R") + GeneralLayout(v) + LanguageItem(v);
}

std::string SettingsCase(ESettingsCase c)
{
  SSettingsValues v;
  switch (c) {
    case ESettingsCase::Standard: return SettingsFile(v);
    case ESettingsCase::DuplicateGeneralLayout: {
      // Language 02 differs from the default 01, so a test can tell whether it was applied. The
      // second layout section differs from the first only in SearchLimit, 10 against 30.
      v.language = "02";
      SSettingsValues other = v;
      other.searchLimit = "10";
      return ModelInfo(v, "K 1000 R") + GeneralLayout(v) + LanguageItem(v) + GeneralLayout(other);
    }
    case ESettingsCase::TypeIdInsideName: v.language = "02"; return SettingsFile(v) + "[92015{}{X]\r\nDesign=1\r\n";
    case ESettingsCase::ValuesWithSemicolon:
      v.searchLimit = "50;x";
      return ModelInfo(v, "K 1000 R; Sport;Notiz") + GeneralLayout(v) + LanguageItem(v);
    case ESettingsCase::KeysOutOfOrder:
      // The five keys are exactly reversed: the first line now holds 30 and the last 0, while
      // FirstTime stays third.
      return ModelInfo(v, "K 1000 R") + "[2015{}{GeneralLayout]\r\nSearchLimit=" + v.searchLimit +
             "\r\nDefaultSprache=" + v.defaultLanguage + "\r\nFirstTime=" + v.firstTime +
             "\r\nStartScreen=" + v.startScreen + "\r\nDesign=" + v.design + "\r\n" + LanguageItem(v);
    case ESettingsCase::DesignDoubleZero: v.design = "00"; return SettingsFile(v);
    case ESettingsCase::LineFeedsOnly: {
      std::string out;
      for (char ch : SettingsFile(v))
        if (ch != '\r') out += ch;
      return out;
    }
    case ESettingsCase::RightToLeft: v.language = "69"; return SettingsFile(v);
  }
  throw std::invalid_argument("unknown settings case");
}

std::string LargeSettingsFile(int sections)
{
  // The three standard sections count towards the total, so 5 adds two fillers and 3 or less adds
  // none. Filler 2 has id 3002 and the values 21 to 25.
  std::string out = SettingsFile(SSettingsValues());
  // Filler sections "3001{}{Bereich001" ...: no name holds 2013, 2015 or 2016.
  for (int i = 1; i <= sections - 3; ++i) {
    char head[48];
    std::snprintf(head, sizeof head, "[%d{}{Bereich%03d]\r\n", 3000 + i % 900, i);
    out += head;
    for (int k = 1; k <= 5; ++k) out += "Wert" + std::to_string(k) + "=" + std::to_string(i * 10 + k) + "\r\n";
  }
  return out;
}

}  // namespace medium
