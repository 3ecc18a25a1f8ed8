/*
 * Reads the table of type keys once into a hash map and answers look-ups from it. The constructor
 * and Of both turn a column value into a map key through KeyOf, so the two sides match only while
 * they share that encoding. A NULL has no key: it is neither stored nor found.
 */
#include "model/LeadTypes.h"

#include <cmath>
#include <cstdio>

#include "storage/SqlDb.h"

namespace {

const char* const kLeadTypesSql = "select typschl, leittyp from TYPSCHLUESSEL where app_id = 1 order by rowid;";

enum EColumnType { kInteger = 1, kFloat = 2, kText = 3, kBlob = 4 };

}  // namespace

CLeadTypes::CLeadTypes(CSqlDb& db)
{
  for (CSqlQuery q = db.ExecQuery(kLeadTypesSql); !q.Eof(); q.NextRow())
    if (std::optional<std::string> key = KeyOf(q, 0)) m_leads[*key].emplace_back(q.GetStringField(1, ""));
}

const std::vector<std::string>* CLeadTypes::Of(const CSqlQuery& row, int column) const
{
  const std::optional<std::string> key = KeyOf(row, column);
  if (!key) return nullptr;
  const auto found = m_leads.find(*key);
  return found == m_leads.end() ? nullptr : &found->second;
}

std::optional<std::string> CLeadTypes::KeyOf(const CSqlQuery& row, int column)
{
  const int type = row.FieldDataType(column);
  if (type == kText || type == kBlob) {
    int count = 0;
    const unsigned char* bytes = row.GetBlobField(column, count);
    // The prefix keeps kinds apart: text "1" becomes "t1", a blob of the same byte "b1", the
    // integer 1 "n1".
    std::string key(1, type == kText ? 't' : 'b');
    if (bytes) key.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    return key;
  }
  // Numbers compare by value, 1 and 1.0 alike.
  if (type == kInteger) return "n" + std::to_string(row.GetInt64Field(column));
  if (type == kFloat) {
    const double value = std::strtod(row.GetStringField(column, "0"), nullptr);
    // Whole values share the integers' form, 2.0 giving "n2" and 2.5 "r2.5"; the bound keeps the
    // cast within long long.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e18)
      return "n" + std::to_string(static_cast<long long>(value));
    char text[40];
    std::snprintf(text, sizeof text, "r%.17g", value);
    return std::string(text);
  }
  return std::nullopt;
}
