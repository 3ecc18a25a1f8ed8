/*
 * Decides whether a document exists by asking the database for XML and the file system for the
 * rest. The path is cut into its folders, which become the search values of a counting query. The
 * return value says whether the database could answer and found carries the answer, so a failed
 * query falls back to the file while a plain "no" is final.
 */
#include "storage/DocumentPaths.h"

#include <vector>

#include "framework/AsciiCase.h"
#include "framework/ReplaceText.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/SqlDb.h"

namespace {

bool EndsWithXml(const std::string& path) { return EndsWithNoCase(path, ".XML"); }

// Anchor and file name are compared without regard to case, the other values exactly. The order of
// the question marks must match the value list given to ExecQuery.
const char* const kDocumentCountSql =
    "select count(*) from ADR inner join ADR_CONTENT on (ADR.app_id = ADR_CONTENT.app_id) and "
    "(ADR.adr_id = ADR_CONTENT.adr_id) where (ADR.app_id = ?) and (ADR.adr_language = ?) and "
    "(ADR.adr_infotype = ?) and (ADR.adr_hardware = ?) and (ADR.adr_variante = ?) and "
    "(upper(ADR.adr_anchor) = upper(?)) and (upper(ADR_CONTENT.file_name) = upper(?));";

}  // namespace

bool FindDocumentInDatabase(const std::string& path, bool& found)
{
  found = false;
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;
  // A NUL cannot be part of a stored name: the document is missing.
  if (path.find('\0') != std::string::npos) return true;

  std::string rest = ToForwardSlashes(path);
  std::string prefix = GetWorkingFolder() + "Datas/Tessid";
  ReplaceAll(rest, prefix, "");
  ReplaceAll(rest, UpperAscii(prefix), "");

  // Components from the end: file, anchor (only with seven separators), language, variant,
  // hardware, information type; the brand before them is not used.
  std::vector<std::string> parts;
  size_t separators = 0;
  size_t start = 0;
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '/') {
      parts.push_back(rest.substr(start, i - start));
      start = i + 1;
      if (i < rest.size()) ++separators;
    }
  }
  // A path with too few parts yields empty strings here instead of reading outside the vector.
  auto fromEnd = [&parts](size_t k) { return k < parts.size() ? parts[parts.size() - 1 - k] : std::string(); };
  const std::string fileName = fromEnd(0);
  size_t k = 1;
  std::string anchor;
  // With the prefix gone, "/brand/type/hardware/variant/language/file" has six separators and no
  // anchor. Each k++ steps one folder to the left, so these declarations must keep their order.
  if (separators != 6) anchor = fromEnd(k++);
  const std::string language = fromEnd(k++);
  const std::string variant = fromEnd(k++);
  const std::string hardware = fromEnd(k++);
  const std::string infoType = fromEnd(k++);

  try {
    CSqlQuery query =
        app.GetDb().ExecQuery(kDocumentCountSql, {1, language, infoType, hardware, variant, anchor, fileName});
    if (!query.Eof() && query.GetIntField(0, 0) > 0) found = true;
    query.Finalize();
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("looking for the document " + path, "ADR, ADR_CONTENT", e);
    // An exception may come after found was set, so it is taken back.
    found = false;
    return false;
  }
  return true;
}

bool DocumentFileExists(const std::string& path)
{
  if (EndsWithXml(path)) {
    bool found = false;
    if (FindDocumentInDatabase(path, found)) return found;
  }
  return FileExists(path);
}
