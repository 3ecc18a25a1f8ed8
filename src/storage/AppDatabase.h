#pragma once
// The application's one language-database connection and the database-open flag.
// The application object forwards OpenDatabase / IsDatabaseOpen / GetBrandFolder to the one instance.
#include <string>

class CSqlDb;

class CAppDatabase {
public:
  static CAppDatabase& Instance();

  // Makes the file the one open language database (read-only, four pragmas, table APP required).
  bool OpenDatabase(const std::string& path, std::string& error);
  bool IsDatabaseOpen() const { return m_open; }
  // Closes the connection and clears the flag (tests and language switches).
  void Close();
  CSqlDb& GetDb();

  static const std::string& GetBrandFolder();

private:
  CAppDatabase();
  ~CAppDatabase();
  CSqlDb* m_db;
  bool m_open = false;
};
