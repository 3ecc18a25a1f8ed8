#pragma once
// Sets of language databases below a working folder, for the default language, the language combo box
// and the open failures: which Tessid<lang>.db3 files exist decides what the program offers.
#include <string>
#include <vector>

namespace medium {

enum class ELanguageSet {
  Demo,             // 01, 02, 08, 16 (as the demo medium)
  Without01,        // 03 and 05: the default is the lowest code, "03"
  AboveNinetyNine,  // only A1: sorts above "99", the default stays "99"
  None,             // no database: all twelve offered, every text "???"
  RightToLeft69,    // 01 and 69 (reachable only through a stored PrgSprache=69)
  RightToLeft73,    // 01 and 73
};

// The language codes of the set, sorted.
std::vector<std::string> LanguageSetCodes(ELanguageSet set);

// Writes a small valid database for each code of the set into root/Datas/Tessid/ (other Tessid??.db3
// files there are removed first).
void WriteLanguageSet(const std::string& root, ELanguageSet set);

// One small valid language database: APP, the models K101 and MODELLE, a node, a document, and the program
// texts 0153 ("Tessid <code>") and 1000-1017 (language names).
void WriteLanguageDatabase(const std::string& path, const std::string& code);

enum class EProgramTextCase {
  FallbackRowsOnly,  // TEXT_PRG rows only in '01' (inside a database of another language)
  UnpaddedIds,       // ids written "153" instead of "0153": looked up as "???"
};
// A language database of code whose program texts have the fault.
void WriteProgramTextCase(const std::string& path, const std::string& code, EProgramTextCase c);

}  // namespace medium
