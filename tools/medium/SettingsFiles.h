#pragma once
// Settings files (TessidDB.ini) for tests: the program's own layout and the odd ones a user's file may
// be. 8-bit, CRLF unless the case says otherwise. The tests write them into their settings folder.
#include <string>

namespace medium {

// The values of the three sections, in the order the program reads them (by line position).
struct SSettingsValues {
  std::string design = "0", startScreen = "1", firstTime = "0", defaultLanguage = "01", searchLimit = "30";
  std::string language = "01";  // [2016{}{SpracheItem] PrgSprache
  std::string model = "K101";   // [2013{}{ModelInfo] TypSchl and Leittyp
};

// A file as the program writes it: ModelInfo, GeneralLayout, SpracheItem.
std::string SettingsFile(const SSettingsValues& values);

enum class ESettingsCase {
  Standard,                // the file above with the default values
  DuplicateGeneralLayout,  // two [2015{}{GeneralLayout] sections: the stored language is not applied
  TypeIdInsideName,        // an extra [92015{}{X] also counts as a 2015 section
  ValuesWithSemicolon,     // "ModellBez=K 1000 R; Sport;Notiz" (cut before the last ";"), "SearchLimit=50;x"
  KeysOutOfOrder,          // GeneralLayout's keys in another order: values still taken by line position
  DesignDoubleZero,        // "Design=00": not "0", so on
  LineFeedsOnly,           // the standard file with LF line ends
  RightToLeft,             // PrgSprache=69 (only applies when Tessid69.db3 exists)
};
std::string SettingsCase(ESettingsCase c);

// A file of the given number of sections: the three of the program first, then filler sections whose
// names hold none of the program's type ids.
std::string LargeSettingsFile(int sections);

}  // namespace medium
