/*
 * Reads the single publication row into three texts, at construction and again on each Load.
 */
#include "model/PublicationInfo.h"

#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"

CPublicationInfo::CPublicationInfo() { Load(); }

bool CPublicationInfo::Load()
{
  // Cleared before any early return, so a reload without a database or row leaves no texts of the
  // previous one.
  m_date.clear();
  m_version.clear();
  m_title.clear();
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;
  try {
    CSqlQuery q = app.GetDb().ExecQuery(
        "select APP.app_title, APP.app_publication_date, APP.app_version from APP where (APP.app_id = 1) "
        "order by APP.rowid;");
    // An empty table counts as not loaded, without a log entry.
    if (q.Eof()) return false;
    m_title = q.GetStringField(0, "");
    m_date = q.GetStringField(1, "");
    m_version = q.GetStringField(2, "");
    return true;
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the publication data", "APP", e);
    return false;
  }
}
