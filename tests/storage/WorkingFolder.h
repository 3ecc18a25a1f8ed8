#pragma once
// Test helpers: a temporary working folder that the test changes into, and small fixture files.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

// Changes into a fresh folder for the test's lifetime and back again afterwards.
class CWorkingFolder {
public:
  CWorkingFolder() : m_previous(std::filesystem::current_path())
  {
    std::filesystem::current_path(m_dir.Path());
    // The real path, as getcwd reports it (the temporary folder may sit behind a symlink).
    m_root = std::filesystem::current_path().string() + "/";
  }
  ~CWorkingFolder()
  {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
  }
  // <working folder>/ with a trailing "/".
  const std::string& Root() const { return m_root; }
  std::string operator/(const std::string& relative) const { return m_root + relative; }

  // Writes a file below the working folder, creating its folders.
  std::string Write(const std::string& relative, const std::string& bytes) const
  {
    const std::filesystem::path path = m_root + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

private:
  CTempDir m_dir;
  std::filesystem::path m_previous;
  std::string m_root;
};

// Sets an environment variable for the test's lifetime.
class CEnvVar {
public:
  CEnvVar(const char* name, const std::string& value) : m_name(name)
  {
    if (const char* old = std::getenv(name)) {
      m_had = true;
      m_old = old;
    }
    setenv(name, value.c_str(), 1);
  }
  ~CEnvVar()
  {
    if (m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

private:
  std::string m_name;
  std::string m_old;
  bool m_had = false;
};

// A small language database written with the sqlite3 C API: table APP always, plus whatever the
// test executes.
inline bool WriteFixtureDatabase(const std::string& path, const std::vector<std::string>& statements)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  bool ok = sqlite3_exec(db,
                         "CREATE TABLE APP(app_id INTEGER, app_title TEXT, app_publication_date TEXT, "
                         "app_version TEXT);"
                         "CREATE TABLE TEXT_PRG(app_id INTEGER, language TEXT, prg_text_id TEXT, prg_text TEXT);"
                         "CREATE TABLE ADR(app_id INTEGER, adr_id TEXT, adr_infotype TEXT, adr_hardware TEXT, "
                         "adr_variante TEXT, adr_language TEXT, adr_anchor TEXT);"
                         "CREATE TABLE ADR_CONTENT(app_id INTEGER, adr_id TEXT, file_name TEXT, xml BLOB);"
                         "INSERT INTO APP VALUES(1, 'Fixture', '2024', '1');",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const std::string& sql : statements)
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Rows of TEXT_PRG through bound values: (language, id, UTF-8 text).
inline bool InsertProgramTexts(const std::string& path,
                               const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& rows)
{
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, "INSERT INTO TEXT_PRG VALUES(1, ?, ?, ?);", -1, &stmt, nullptr) == SQLITE_OK;
  for (const auto& row : rows) {
    if (!ok) break;
    sqlite3_bind_text(stmt, 1, row.first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, row.second.first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, row.second.second.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ok;
}
