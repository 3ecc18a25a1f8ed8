#pragma once
// The lead types of the type keys (TYPSCHLUESSEL of application 1), read in one pass, for the left
// join of the models with them done here: SQLite's own join may scan the table once per model (a
// medium's planner statistics decide), which with many models takes minutes. A key matches as SQL's
// "=" compares the two TEXT columns: the same kind of value with the same bytes, NULL never.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CSqlDb;
class CSqlQuery;

class CLeadTypes {
public:
  // Throws CppSQLite3Exception.
  explicit CLeadTypes(CSqlDb& db);

  // The lead types of the key in the row's column, in the table's row order (NULL read as ""); none
  // when no row of the table has that key.
  const std::vector<std::string>* Of(const CSqlQuery& row, int column) const;

private:
  static std::optional<std::string> KeyOf(const CSqlQuery& row, int column);

  std::unordered_map<std::string, std::vector<std::string>> m_leads;
};
