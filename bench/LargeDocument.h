#pragma once
// The 2 MB position document of the document benchmarks, added to a demo medium's database: sections
// of text, tables and pictures, stored packed like the medium's own.
#include <cstdlib>
#include <string>

#include <sqlite3.h>

#include "medium/ContentForm.h"
#include "medium/DocXml.h"

namespace benchdoc {

// Its place below the brand folder.
inline const char kLargeDocument[] = "POS/9990/K101/01/0001/POS.XML";

// Adds the document (address BENCH1) to the database; answers its XML size in bytes (UTF-16).
inline size_t AddLargeDocument(const std::string& dbPath)
{
  medium::CDocXml doc("POS");
  size_t units = 0;
  for (int i = 1; units < 1000000; ++i) {
    std::string content;
    for (int j = 0; j < 6; ++j)
      content += medium::CDocXml::Para("Arbeitsschritt " + std::to_string(i) + "." + std::to_string(j) +
                                       ": Schrauben l\xC3\xB6sen, Dichtung pr\xC3\xBC"
                                       "fen, neue Schrauben mit 25 Nm anziehen.");
    content += medium::CDocXml::Table({{"Schraube M 8", "25 Nm"}, {"Schraube M 10", "45 Nm"}});
    if (i % 10 == 0) content += medium::CDocXml::Para(medium::CDocXml::Picture("0042.jpg", "Bild 0042"));
    doc.AddSection("text", "S" + std::to_string(i), "Abschnitt " + std::to_string(i), content);
    units = doc.Text().size();
  }
  const std::string stored = medium::StoreDocumentXml(doc.Text(), medium::EContentForm::PlusPak);
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) std::exit(1);
  sqlite3_exec(db,
               "insert into ADR values (1, 'BENCH1', 'POS', '9990', 'K101', '01', '0001');"
               "insert into NAV_DAT values (1, 'BENCH1', 'POS.XML');",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "insert into ADR_CONTENT values (1, 'BENCH1', 'POS.XML', ?)", -1, &stmt, nullptr);
  sqlite3_bind_blob(stmt, 1, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (!ok) std::exit(1);
  return units * 2;
}

}  // namespace benchdoc
