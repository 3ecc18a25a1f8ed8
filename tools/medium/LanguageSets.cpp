/*
 * Fills a folder with small language databases, one per code of a chosen set, and writes single
 * databases whose program texts deviate from the usual rows. WriteLanguageSet clears old
 * databases, then calls WriteLanguageDatabase per code. That function and WriteProgramTextCase
 * share AddContent for the common rows and differ just in the program texts they add before
 * closing the database.
 */
#include "medium/LanguageSets.h"

#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/MediumDb.h"

#include <filesystem>
#include <stdexcept>

namespace medium {
namespace {

namespace fs = std::filesystem;

// The document refers to node 11, which hangs under KG, and to model K101, so these keys must be
// changed together.
void AddContent(CMediumDb& db, const std::string& code)
{
  db.AddApp("Tessid " + code, "05/2024", "1.0." + code);
  db.AddModel(code, "MODELLE", "ALLE", "Alle Modelle", "");
  db.AddLeadType("MODELLE", "ALLE");
  db.AddModel(code, "K101", "K1", "K 1000 R", "");
  db.AddLeadType("K101", "K101");
  db.AddTreeNode("KG", "Qor", "ALLE", "0", "Gesamtfahrzeug");
  db.AddTreeNode("11", "KG", "HG", "100", "Motor");
  CDocXml doc("TD", code);
  doc.AddSection("daten", "S1", "Technische Daten", CDocXml::Para("Schraube M 8"));
  db.AddDocument({"TD", "11", "K101", code, ""}, "TD.XML", StoreDocumentXml(doc.Text(), EContentForm::PlainUtf16Bom));
}

}  // namespace

std::vector<std::string> LanguageSetCodes(ELanguageSet set)
{
  switch (set) {
    case ELanguageSet::Demo: return {"01", "02", "08", "16"};
    case ELanguageSet::Without01: return {"03", "05"};
    case ELanguageSet::AboveNinetyNine: return {"A1"};
    case ELanguageSet::None: return {};
    case ELanguageSet::RightToLeft69: return {"01", "69"};
    case ELanguageSet::RightToLeft73: return {"01", "73"};
  }
  throw std::invalid_argument("unknown language set");
}

void WriteLanguageDatabase(const std::string& path, const std::string& code)
{
  CMediumDb db(path);
  AddContent(db, code);
  db.AddProgramText(code, "0153", "Tessid " + code);
  for (int n = 1000; n <= 1017; ++n) db.AddProgramText(code, std::to_string(n), "Sprache " + std::to_string(n - 1000));
  db.Close();
}

void WriteLanguageSet(const std::string& root, ELanguageSet set)
{
  const fs::path dir = fs::path(root) / "Datas" / "Tessid";
  fs::create_directories(dir);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // Twelve characters are "Tessid", a two character code and ".db3", as in Tessid01.db3; other
    // names survive. A failed removal goes into ec and does not stop the run.
    if (name.size() == 12 && name.rfind("Tessid", 0) == 0 && name.compare(8, 4, ".db3") == 0) fs::remove(e.path(), ec);
  }
  for (const auto& code : LanguageSetCodes(set))
    WriteLanguageDatabase((dir / ("Tessid" + code + ".db3")).string(), code);
}

void WriteProgramTextCase(const std::string& path, const std::string& code, EProgramTextCase c)
{
  CMediumDb db(path);
  AddContent(db, code);
  switch (c) {
    // The rows carry 01 whatever code is, so a database for 03 holds no text under its own code.
    case EProgramTextCase::FallbackRowsOnly:
      db.AddProgramText("01", "0153", "Tessid Dokumentation");
      db.AddProgramText("01", "1000", "Neutral");
      break;
    case EProgramTextCase::UnpaddedIds:
      db.AddProgramText(code, "153", "Tessid " + code);
      db.AddProgramText(code, "1000", "Sprache 0");
      break;
  }
  db.Close();
}

}  // namespace medium
