#pragma once
// The texts the program says itself where the medium's program texts have nothing that fits: one
// table of translations for German, English, Japanese and Russian, English for every other language.
#include <string>
#include <vector>

enum class EOwnText {
  NoPrinter,       // the print preview without a printer
  PrintCancelled,  // the print dialog was left without printing
  PrintFailed,     // a print that failed
  NoPageChosen,    // a page list that names no page of the job
  Yes,             // the buttons of the program's questions
  No,
  PageNotFound,       // the viewer's page for a file that is not there, before its name
  DocumentNotShown,   // a document the viewer cannot show
  SettingsReadOnly,   // a settings folder that cannot be written, before its name
  SettingsNotSaved,   // a settings file whose save at the end failed, before its name
  SettingsNoHome,     // no home folder to keep the settings in, before the one named
  OutsideAddress,     // a link to an address outside the medium, before the address
  DataFolderOutside,  // the medium's Datas folder leads out of it, before where it leads
};

class COwnTexts {
public:
  // The text in the current language's code page (GetProgramText's form).
  static std::string Get(EOwnText id);
  // The text of a language in its code page ("07" reads as "01"); characters the code page lacks
  // become "?".
  static std::string Get(EOwnText id, const std::string& language);
  // The same as UTF-8, for pages; safe on any thread.
  static std::string Utf8(EOwnText id, const std::string& language);
  // Every id, for whoever lists or checks the table.
  static std::vector<EOwnText> All();
  // The languages the table translates; every other one reads English.
  static std::vector<std::string> Languages();
};
