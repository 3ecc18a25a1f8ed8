/*
 * Fills a list with the models of a language, or with those whose documents link to a special
 * tool, and supplies their sort texts. Both loads clear the list, query the database, take lead
 * types from CLeadTypes and pass each row through MakeModel and Append. Load makes one model per
 * lead type, while LoadSpecialToolModels takes at most one model per variant. A database exception
 * is logged and ends the load with false, and models added before it stay.
 */
#include "model/ModelList.h"

#include "framework/TrimText.h"
#include "model/LeadTypes.h"
#include "model/ModelInfo.h"
#include "model/OwnedItems.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"

#include <optional>

namespace {

// The models of the language in their row order; their lead types come from CLeadTypes (the designed
// statement's left join of MODELL with TYPSCHLUESSEL, same rows, one pass over each table).
const char* const kAllModelsSql =
    "select modell_reihe, typschl, modell_bezeichnung, modell_bild from MODELL where (app_id = 1) and (language = "
    "?) order by rowid;";

// The first half finds the documents that link to the tool's address. The second goes one step
// further: it takes the address of each such document and finds the documents that link to that.
// The union drops variants that both halves return.
const char* const kToolVariantsSql =
    "Select A.adr_variante FROM ADR_LINK as L inner join ADR as A on L.adr_id = A.adr_id and L.app_id = "
    "A.app_id where L.app_id = 1 and L.lnk_infotype = ? and L.lnk_hardware = ? and L.lnk_language = ? and "
    "L.lnk_anchor = ? union Select A2.adr_variante FROM ((ADR_LINK as L inner join ADR as A on L.app_id = "
    "A.app_id and L.adr_id = A.adr_id) inner join ADR_LINK as L2 on A.app_id = L2.app_id and L2.lnk_infotype "
    "= A.adr_infotype and L2.lnk_hardware = A.adr_hardware and L2.lnk_language = A.adr_language and "
    "L2.lnk_anchor = A.adr_anchor and L2.lnk_variante = A.adr_variante)  inner join ADR as A2 on L2.adr_id = "
    "A2.adr_id and L2.app_id = A2.app_id where L.app_id = 1 and L.lnk_infotype = ? and L.lnk_hardware = ? "
    "and L.lnk_language = ? and L.lnk_anchor = ? order by 1;";

// The first model of the language with the type key (its first lead type is taken, as above).
const char* const kOneModelSql =
    "select modell_reihe, typschl, modell_bezeichnung, modell_bild from MODELL where (app_id = 1) and (language = "
    "?) and (typschl = ?) order by rowid limit 1;";

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Columns: series, type key, name, picture; lead: the lead type (NULL read as "").
CModelInfo* MakeModel(const CSqlQuery& q, const std::string& lead, bool replaceAllModelsKey)
{
  auto* model = new CModelInfo();
  // A model without a lead type shows its series in that place.
  model->SetLeittyp(lead.empty() ? q.GetStringField(0, "") : lead);
  std::string key = q.GetStringField(1, "");
  // Any key containing "MODE" gets one fixed spelling, on which the all-models tests in Load and
  // DisplayText rely.
  if (replaceAllModelsKey && Has(key, "MODE")) key = "MODELLE";
  model->SetTypSchl(key);
  model->SetModellBez(Utf8ToLanguageText(q.GetStringField(2, ""), std::string()));
  model->SetBild(q.GetStringField(3, ""));
  return model;
}

void Append(CKeyedList& list, int index, CModelInfo* model)
{
  // A model the list did not accept still belongs to this function, so it is deleted here.
  if (!list.InsertAt(index, model, false)) delete model;
}

}  // namespace

// Cleared here because a virtual call made from the base destructor would no longer reach this
// class's DeleteAll.
CModelList::~CModelList() { Clear(); }

bool CModelList::DeleteAll() { return DeleteItemsOffTheEnd(*this); }

CModelInfo* CModelList::GetModelAt(int index) const { return dynamic_cast<CModelInfo*>(GetAt(index)); }

std::string CModelList::DisplayText(int index) const
{
  const CModelInfo* model = GetModelAt(index);
  if (!model) return std::string();
  // Two letters go before the name, the outer one for the United States: "X 100" sorts as "ABX
  // 100", "X 100 US" as "BBX 100 US", and the all-models entry begins with "AA".
  std::string t = (Has(model->GetLeittyp() + model->GetTypSchl(), "ALLEMODELLE") ? "A" : "B") + model->GetModellBez();
  // "USA" counts anywhere in the text but "US" only at its end, so that a name merely containing
  // those two letters is not taken for one.
  const bool us = Has(t, "USA") || (t.size() >= 2 && t.compare(t.size() - 2, 2, "US") == 0);
  return (us ? "B" : "A") + t;
}

bool CModelList::Load(std::vector<std::string>& /*parameters*/)
{
  Clear();
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;
  try {
    const CLeadTypes leads(app.GetDb());
    // One empty lead type, so that a model without any still passes through the loop once, as a
    // left join would keep its row.
    static const std::vector<std::string> kNoLead{std::string()};
    for (CSqlQuery q = app.GetDb().ExecQuery(kAllModelsSql, {GetCurrentLanguage()}); !q.Eof(); q.NextRow()) {
      // A key with several lead types is a model for each, as the join gives it; one without any, one.
      const std::vector<std::string>* found = leads.Of(q, 1);
      for (const std::string& lead : found ? *found : kNoLead) {
        CModelInfo* model = MakeModel(q, lead, true);
        const bool allModels = Has(model->GetLeittyp(), "ALLE") && Has(model->GetTypSchl(), "MODELLE");
        // The all-models entry goes to the front whenever its row comes; the others keep the row
        // order.
        Append(*this, allModels ? 0 : GetCount(), model);
      }
    }
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the model list", "MODELL, TYPSCHLUESSEL", e);
    return false;
  }
  return true;
}

bool CModelList::LoadSpecialToolModels(std::vector<std::string>& parameters)
{
  Clear();
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen() || parameters.size() != 5) return false;
  // The trimming works on a copy: the queries get bare values and the caller's parameters stay as
  // they were.
  std::vector<std::string> p = parameters;
  for (std::string& text : p) TrimTrailingWhiteSpace(text);
  const std::string type = p[1] == "WSATZ-SPEZW" ? "SPEZW" : p[1];
  const std::string& hardware = p[2];
  const std::string& language = p[3];
  const std::string& anchor = p[4];

  bool added = false;
  try {
    std::vector<std::string> variants;
    // The four values are bound twice, once for each half of the union.
    for (CSqlQuery q = app.GetDb().ExecQuery(kToolVariantsSql,
                                             {type, hardware, language, anchor, type, hardware, language, anchor});
         !q.Eof(); q.NextRow()) {
      std::string variant = q.GetStringField(0, "");
      TrimTrailingWhiteSpace(variant);
      variants.push_back(variant);
    }
    // Built when the first model is found, so a tool without models costs no pass over the lead
    // types, and then kept for the remaining variants.
    std::optional<CLeadTypes> leads;
    for (const std::string& variant : variants) {
      CSqlQuery q = app.GetDb().ExecQuery(kOneModelSql, {language, variant});
      // Skips a variant that has no model in this language, and the all-models entry, whose key
      // contains "MODE".
      if (q.Eof() || Has(q.GetStringField(1, ""), "MODE")) continue;
      if (!leads) leads.emplace(app.GetDb());
      const std::vector<std::string>* found = leads->Of(q, 1);
      // A key that is found has at least one lead type, because the map entry is made by adding
      // one.
      Append(*this, GetCount(), MakeModel(q, found ? found->front() : std::string(), false));
      added = true;
    }
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the models of the special tool " + anchor, "ADR_LINK, ADR, MODELL", e);
    return false;
  }
  return added;
}
