#pragma once
// The one query of a full-text search on the language database's content table: the rows whose
// content holds the search term, regardless of case, optionally narrowed to one model series and to
// a main group, in the table's order.
#include <functional>
#include <string>

class CSqlDb;

// One row as stored (UTF-8).
struct SContentSearchRow {
  std::string content;
  std::string infoType;
  std::string mainGroup;
  std::string variant;
  std::string anchor;
  std::string fileName;
  long long rowId = 0;
  std::string docTitle;
};

class CContentSearchQuery {
public:
  // db: the open language database (not owned).
  explicit CContentSearchQuery(CSqlDb& db);
  ~CContentSearchQuery();
  CContentSearchQuery(const CContentSearchQuery&) = delete;
  CContentSearchQuery& operator=(const CContentSearchQuery&) = delete;

  // term: UTF-8; "%", "_" and "\" in it stand for themselves. variant: the lead type of a model
  // series, mainGroup: a main-group id whose sub-groups count too; both "" for no restriction.
  // onRow is called for each row until it answers false. A database error is thrown as
  // CppSQLite3Exception after the rows read before it.
  void Run(const std::string& term, const std::string& variant, const std::string& mainGroup,
           const std::function<bool(const SContentSearchRow&)>& onRow);

private:
  CSqlDb& m_db;
};
