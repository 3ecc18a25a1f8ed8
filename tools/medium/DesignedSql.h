#pragma once
// The designed statements the program's readers are measured and compared against, with bound values.

namespace medium {

// The model list's statement: the lead type of every model of the language by a left join, in rowid order.
// The program joins in one pass over each table instead; its rows are these.
inline constexpr const char* kModelListSql =
    "select TYPSCHLUESSEL.leittyp, MODELL.modell_reihe, MODELL.typschl, MODELL.modell_bezeichnung, "
    "MODELL.modell_bild, MODELL.rowid from MODELL left join TYPSCHLUESSEL on (MODELL.app_id = "
    "TYPSCHLUESSEL.app_id) and (MODELL.typschl = TYPSCHLUESSEL.typschl) where (MODELL.app_id = 1) and "
    "(MODELL.language = ?) order by 6;";

}  // namespace medium
