#include "search/SearchHitList.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "framework/ReplaceText.h"
#include "framework/TrimText.h"
#include "search/ContentSearchQuery.h"
#include "search/FoldedTerm.h"
#include "search/SearchHit.h"
#include "search/SearchHitTexts.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"
#include "storage/SqlQuote.h"

namespace {

const char* const kModelNameSql =
    "select MODELL.modell_bezeichnung from MODELL where (MODELL.app_id = 1) and (MODELL.language = ?) and "
    "(MODELL.typschl = ?);";

// Both selects read the linking document's type, group, variant and anchor and the tool's number,
// description, order number and plate. ?1 the language, ?2 the pattern, ?3 the term (the description
// holds it without regard to case, for every letter as the content search does); %1 stands for the linking
// document's alias, %2 for the conditions on it. A document that is itself a set or a tool opens
// nothing, so it is no hit.
const char* const kToolCondition =
    "ADR1.adr_language = ?1 AND ADR1.adr_infotype IN ('WSATZ', 'SPEZW') AND W.app_id = 1 AND "
    "%1.adr_infotype NOT IN ('WSATZ', 'SPEZW') AND (W.wsatz_nr LIKE ?2 ESCAPE '\\' OR "
    "tessid_holds(W.wsatz_description, ?3) OR (W.wsatz_bestellnr LIKE ?2 ESCAPE '\\' AND "
    "W.wsatz_bestellnr NOT IN ('!', '>', '!>', '>!')) OR W.wsatz_tafel LIKE ?2 ESCAPE '\\')%2";
const char* const kColumns =
    "SELECT DISTINCT %1.adr_infotype, %1.adr_hardware, %1.adr_variante, %1.adr_anchor, W.wsatz_nr, "
    "W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel FROM ADR_WSATZ AS W INNER JOIN ADR AS ADR1 ON "
    "ADR1.adr_id = W.adr_id ";
// The link from an address A to the documents that link it, as alias L and linking address D.
const char* const kLinkJoin =
    "INNER JOIN ADR_LINK AS %L ON %A.adr_language = %L.lnk_language AND %A.adr_infotype = %L.lnk_infotype AND "
    "%A.adr_hardware = %L.lnk_hardware AND %A.adr_variante = %L.lnk_variante AND %A.adr_anchor = %L.lnk_anchor "
    "INNER JOIN ADR AS %D ON %L.adr_id = %D.adr_id ";

std::string Replaced(std::string text, std::string_view mark, std::string_view by)
{
  ReplaceAll(text, mark, by);
  return text;
}

std::string LinkJoin(const char* from, const char* link, const char* to)
{
  return Replaced(Replaced(Replaced(kLinkJoin, "%A", from), "%L", link), "%D", to);
}

std::string SelectOf(const char* document, const std::string& joins, const std::string& documentConditions)
{
  return Replaced(kColumns, "%1", document) + joins + "WHERE " +
         Replaced(Replaced(kToolCondition, "%1", document), "%2", documentConditions);
}

// The tool number, description, order number (unless empty or marked "!" or ">") and plate.
std::string ToolText(const std::string& number, const std::string& description, const std::string& order,
                     const std::string& plate)
{
  std::string text = number + " - " + description;
  if (!order.empty() && order.find_first_of("!>") == std::string::npos) text += " - " + order;
  if (!plate.empty()) text += " - " + plate;
  return text;
}

}  // namespace

CSearchHitList::~CSearchHitList() { Clear(); }

std::string CSearchHitList::DisplayText(int index) const
{
  const CSearchHit* hit = GetHitAt(index);
  if (!hit) return std::string();
  if (hit->IsHeader()) return "A";
  return "B" + hit->GetLineText();
}

bool CSearchHitList::DeleteAll()
{
  // Called again by the Clear below, which only empties the list then.
  if (m_emptying) return true;
  // Every row taken out at once (a search after one of 50,000 hits empties them all): unlinking them
  // one by one would cost a key lookup each.
  std::vector<std::unique_ptr<CKeyedItem>> rows;
  rows.reserve(static_cast<size_t>(GetCount()));
  for (int i = 0; i < GetCount(); ++i) rows.emplace_back(GetAt(i));
  m_emptying = true;
  Clear();
  m_emptying = false;
  // The texts go with the last hit of the list that keeps them (or its last copy).
  m_texts.reset();
  return true;
}

CSearchHit* CSearchHitList::GetHitAt(int index) const { return dynamic_cast<CSearchHit*>(GetAt(index)); }

const std::shared_ptr<CSearchHitTexts>& CSearchHitList::GetTexts()
{
  if (!m_texts) m_texts = std::make_shared<CSearchHitTexts>();
  return m_texts;
}

int CSearchHitList::SearchSpecialTools(const std::string& term, const std::string& mainGroup,
                                       const std::string& variant, int allSeries, int groupColumn, int limit,
                                       int hitCount, bool* rowsLeftOver)
{
  // A failure keeps the hits made before it, and the count stays theirs.
  RunSpecialToolsQuery(term, mainGroup, variant, allSeries, groupColumn, limit, hitCount, rowsLeftOver);
  return hitCount;
}

bool CSearchHitList::RunSpecialToolsQuery(const std::string& term, const std::string& mainGroup,
                                          const std::string& variant, int allSeries, int groupColumn, int limit,
                                          int& hitCount, bool* rowsLeftOver)
{
  if (rowsLeftOver) *rowsLeftOver = false;
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;

  std::string bare = term;
  while (!bare.empty() && bare.back() == '*') bare.pop_back();
  bare.erase(0, std::min(bare.size(), bare.find_first_not_of('*')));
  const std::string language = GetCurrentLanguage();
  const std::string group = TrimmedRight(mainGroup);
  const std::string series = TrimmedRight(variant);

  const std::string utf8Term = LanguageTextToUtf8(bare, std::string());
  std::vector<CSqlParam> params{language, SqlLikeContaining(utf8Term), utf8Term};
  std::string direct, twoStep;
  if (!group.empty()) {
    params.emplace_back(group.substr(0, 2));
    const std::string n = std::to_string(params.size());
    direct += " AND ADR2.adr_hardware = ?" + n;
    twoStep += " AND ADR3.adr_hardware = ?" + n;
  }
  if (!series.empty()) {
    params.emplace_back(series);
    const std::string n = std::to_string(params.size());
    direct += " AND ADR2.adr_variante = ?" + n;
    twoStep += " AND ADR3.adr_variante = ?" + n;
  }
  const std::string sql = SelectOf("ADR2", LinkJoin("ADR1", "L", "ADR2"), direct) + " UNION " +
                          SelectOf("ADR3", LinkJoin("ADR1", "L1", "ADR2") + LinkJoin("ADR2", "L2", "ADR3"), twoStep) +
                          " ORDER BY 3, 2, 5, 6, 7, 8;";

  // The field that holds the term, folded as the query's description test folds it.
  const CFoldedTerm folded(utf8Term);
  std::map<std::string, std::string> names;
  try {
    CContentSearchQuery::RegisterFunctions(app.GetDb());
    for (CSqlQuery q = app.GetDb().ExecQuery(sql, params); !q.Eof(); q.NextRow()) {
      const std::string type = q.GetStringField(0);
      const std::string hardware = q.GetStringField(1);
      const std::string rowVariant = TrimmedRight(q.GetStringField(2));
      const std::string number = q.GetStringField(4);
      const std::string descriptionUtf8 = q.GetStringField(5);
      const std::string description = Utf8ToLanguageText(descriptionUtf8, std::string());
      const std::string order = q.GetStringField(6);
      const std::string plate = q.GetStringField(7);
      const std::string text = ToolText(number, description, order, plate);
      auto name = names.find(rowVariant);
      if (name == names.end()) name = names.emplace(rowVariant, TrimmedRight(GetModelNameOf(rowVariant))).first;
      const std::string label = rowVariant + " - " + name->second;
      auto hit = std::make_unique<CSearchHit>(CAppDatabase::GetBrandFolder(), type, hardware, rowVariant, language,
                                              std::string(), std::string(), text, label, std::string(), std::string(),
                                              std::string(), allSeries, groupColumn, GetTexts());
      std::string field;
      if (folded.FoundIn(number))
        field = number;
      else if (folded.FoundIn(descriptionUtf8))
        field = description;
      else if (folded.FoundIn(order))
        field = order;
      else if (folded.FoundIn(plate))
        field = plate;
      // Once the limit is reached the reading looks only for a row left over: rows of the hits shown
      // are passed over without being merged, and the first that would make a new hit ends it.
      const bool full = hitCount >= limit;
      if (auto* found = dynamic_cast<CSearchHit*>(Find(hit->GetKey()))) {
        if (full) continue;
        found->AddMatchedField(field);
        found->AddMatchedContent(text);
        found->IncrementHitCount();
        continue;
      }
      if (full) {
        if (rowsLeftOver) *rowsLeftOver = true;
        break;
      }
      hit->AddMatchedField(field);
      hit->AddMatchedContent(text);
      if (InsertAt(GetCount(), hit.get(), true)) {
        hit.release();  // the list owns it now
        ++hitCount;
      }
    }
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("searching the special tools for \"" + bare + "\"", e);
    return false;
  }
  return true;
}

bool CSearchHitList::GetModelName(const std::string& typeKey, std::string& name)
{
  name.clear();
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;
  try {
    CSqlQuery q = app.GetDb().ExecQuery(kModelNameSql, {GetCurrentLanguage(), typeKey});
    if (!q.Eof()) name = Utf8ToLanguageText(q.GetStringField(0), std::string());
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the name of the model " + typeKey, e);
    return false;
  }
  return true;
}

std::string CSearchHitList::GetModelNameOf(const std::string& typeKey)
{
  std::string name;
  GetModelName(typeKey, name);
  return name;
}
