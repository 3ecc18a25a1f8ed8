#pragma once
// A content search table that fails part way, as a damaged one would.
#include <string>

#include "medium/MediumDb.h"

// Puts a view in place of ADR_CONTENT_SEARCH over the table SEARCH_ROWS (its columns and doctitle); reading a
// row for which the SQL condition holds fails with an integer overflow.
inline void ReplaceContentSearchFailingWhere(medium::CMediumDb& db, const std::string& condition)
{
  db.Exec("DROP TABLE ADR_CONTENT_SEARCH");
  db.Exec(
      "CREATE TABLE SEARCH_ROWS(content TEXT, adr_infotype TEXT, adr_hardware TEXT, adr_variante TEXT, "
      "adr_anchor TEXT, filename TEXT, doctitle TEXT)");
  db.Exec("CREATE VIEW ADR_CONTENT_SEARCH AS SELECT CASE WHEN " + condition +
          " THEN abs(-9223372036854775807 - 1 + 0 * length(content)) ELSE content END AS content, "
          "adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, rowid AS rowid, doctitle FROM SEARCH_ROWS");
}
