#pragma once
// The medium's files that are not drawn and not in a database: the style sheet, help pages, the disk hint
// and preface pages and the tool-units page. All made from templates compiled into the generator.
#include <string>
#include <vector>

namespace medium {

struct SStaticFileOptions {
  // Languages that get a help folder Help/<lang>/.
  std::vector<std::string> helpLanguages{"01", "02", "08", "16"};
  // Help pages left out on purpose, as "<lang>/<page>" (e.g. "02/tesd_TD.htm" for the missing-page message).
  std::vector<std::string> omittedHelpPages;
};

// The demo languages: 01 German, 02 English, 08 Japanese, 16 Russian.
const std::vector<std::string>& DemoLanguages();

// Every help page the program can ask for, Inhalt.htm first.
const std::vector<std::string>& HelpPageNames();

// One help page of a language (UTF-8, charset declared); false for an unknown language or page.
bool MakeHelpPage(const std::string& lang, const std::string& page, std::string& out);

// The hint ("Hinweis") or preface ("Vorwort") page of a language, as written to disk; the database's HTML
// rows may carry the same page.
bool MakeNoticePage(const std::string& kind, const std::string& lang, std::string& out);

// Writes all static files below root (the medium's working folder). False when a file cannot be written.
bool WriteStaticFiles(const std::string& root);
bool WriteStaticFiles(const std::string& root, const SStaticFileOptions& options);

}  // namespace medium
