#pragma once
// Files below the working folder with one oddity each: hot-spot (.hyp) files, maintenance-plan folders
// and working folders whose path trips the program's path handling.
#include <string>
#include <vector>

namespace medium {

enum class EHypCase {
  Complete,         // every optional part: brothers, father, father-ext, children, children-ext
  LowerCaseTags,    // the same tags in lower case (matched without regard to case)
  NoOptionalParts,  // image, frame and links only
  MisspeltClosing,  // the first link closes with </LINKX>: that link is dropped, the next one read
  MissingText,      // the second link has no <TEXT>
  LeadingZeros,     // "<LEFT>007</LEFT>": not canonical, reading stops there
};
// The file's bytes (8-bit). Frame 0,0-480,320; links 1 "Motor" and 2 "Bremse".
std::string HypCase(EHypCase c);

enum class EPlanCase {
  DescribedPlans,      // a.pdf, b.pdf with <typschl>.dat lines
  EmptyDescription,    // an empty .dat beside a.pdf: one empty row
  NoFinalLineEnd,      // .dat whose last line has no CRLF
  ColonInDescription,  // "a.pdf:Inspektion: 1000 km" (split at the first ":" only)
  WithoutDescription,  // C.pdf, a.pdf, b.PDF and no .dat: all plans, sorted by bytes
  SinglePlan,          // exactly one PDF (opens directly)
  FolderOnly,          // the language folder, nothing in it
  BadNames,            // files that are no plans: "a.pdf.txt", "pdf", ".pdf", "liesmich.txt", plus one "x.pdf"
};
// Writes the plan folder root/Datas/Tessid/Qor-Pelvanor/W-PLAN/<typschl>/<lang>/ (replacing it); returns its path.
std::string WritePlanCase(const std::string& root, const std::string& typschl, const std::string& lang, EPlanCase c);

enum class EWorkingFolderCase {
  ContainsTessid,  // <base>/Tessid/Werkstatt: "Tessid/" before the product data folder's own
  NonAscii,        // <base>/Prüfstand (UTF-8)
};
// Makes the folder below base and returns its path (the caller builds a medium there).
std::string MakeWorkingFolder(const std::string& base, EWorkingFolderCase c);

}  // namespace medium
