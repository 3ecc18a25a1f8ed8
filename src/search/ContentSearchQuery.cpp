#include "search/ContentSearchQuery.h"

#include <sqlite3.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "framework/TrimText.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"
#include "storage/SqlQuote.h"
#include "storage/UnicodeCase.h"

namespace {

const char* const kFoldFunction = "tessid_fold";

const char* const kSelect =
    "SELECT content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, rowid, doctitle "
    "FROM ADR_CONTENT_SEARCH WHERE ";
const char* const kIndexCondition = "ADR_CONTENT_SEARCH MATCH ? AND ";
const char* const kContentCondition = "tessid_fold(content) LIKE ? ESCAPE '\\'";

void FoldFunction(sqlite3_context* context, int /*argc*/, sqlite3_value** argv)
{
  const unsigned char* text = sqlite3_value_text(argv[0]);
  if (!text) {
    sqlite3_result_null(context);
    return;
  }
  // No exception may cross SQLite's C frames: a failed allocation becomes SQLite's own error.
  try {
    const std::string folded = FoldUtf8Case(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text64(context, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  }
}

// The function lives on the connection, which a language switch opens anew, so each run registers it.
// Redefining it while another statement of the connection runs is refused with SQLITE_BUSY: it is there.
void RegisterFold(CSqlDb& db)
{
  const int rc = sqlite3_create_function_v2(db.GetHandle(), kFoldFunction, 1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                            FoldFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) throw CppSQLite3Exception(rc, sqlite3_errmsg(db.GetHandle()));
}

// The words of a value as the table's simple tokenizer cuts them: runs of ASCII letters and digits
// and of bytes from 0x80. Nothing else reaches the expression, so no operator or quote can.
std::vector<std::string> IndexTokens(const std::string& value)
{
  std::vector<std::string> tokens;
  std::string token;
  for (char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
      token += c;
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// FTS3 takes a column filter only before a single term and a prefix "*" only inside the quotes of a
// phrase ("11*"), not after them: each word of a criterion is its own filtered term, the group's last
// one a prefix. False when a criterion holds no word: the index can then match no row.
bool AppendIndexTerms(std::string& expression, const char* column, const std::string& value, bool prefix)
{
  const std::vector<std::string> tokens = IndexTokens(value);
  if (tokens.empty()) return false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!expression.empty()) expression += ' ';
    expression += std::string(column) + ":" + tokens[i];
    if (prefix && i + 1 == tokens.size()) expression += '*';
  }
  return true;
}

SContentSearchRow ReadRow(const CSqlQuery& q)
{
  SContentSearchRow row;
  row.content = q.GetStringField(0);
  row.infoType = q.GetStringField(1);
  row.mainGroup = q.GetStringField(2);
  row.variant = q.GetStringField(3);
  row.anchor = q.GetStringField(4);
  row.fileName = q.GetStringField(5);
  row.rowId = std::strtoll(q.GetStringField(6), nullptr, 10);
  row.docTitle = q.GetStringField(7);
  return row;
}

}  // namespace

CContentSearchQuery::CContentSearchQuery(CSqlDb& db) : m_db(db) {}

CContentSearchQuery::~CContentSearchQuery() = default;

void CContentSearchQuery::Run(const std::string& term, const std::string& variant, const std::string& mainGroup,
                              const std::function<bool(const SContentSearchRow&)>& onRow)
{
  const std::string v = TrimmedBoth(variant);
  const std::string g = TrimmedBoth(mainGroup);
  std::string expression;
  if (!v.empty() && !AppendIndexTerms(expression, "adr_variante", v, false)) return;
  if (!g.empty() && !AppendIndexTerms(expression, "adr_hardware", g, true)) return;

  RegisterFold(m_db);
  std::string sql = kSelect;
  std::vector<CSqlParam> params;
  if (!expression.empty()) {
    sql += kIndexCondition;
    params.emplace_back(expression);
  }
  sql += kContentCondition;
  params.emplace_back(SqlLikeContaining(FoldUtf8Case(term)));
  for (CSqlQuery q = m_db.ExecQuery(sql, params); !q.Eof(); q.NextRow())
    if (!onRow(ReadRow(q))) return;
}
