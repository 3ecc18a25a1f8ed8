#include "search/SearchController.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/LineText.h"
#include "framework/Log.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/ModelInfo.h"
#include "model/NavTreeModel.h"
#include "search/ContentSearchQuery.h"
#include "search/SearchHit.h"
#include "search/SearchHitTexts.h"
#include "search/SearchTextRules.h"
#include "search/SearchView.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/KeyValueItem.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

namespace {

constexpr int kDefaultHitLimit = 30;

// Program texts: the header row's columns, the whole-vehicle group, the limit message.
constexpr int kSeriesTitle = 3137;
constexpr int kGroupTitle = 3138;
constexpr int kTypeTitle = 3140;
constexpr int kPlaceTitle = 3141;
constexpr int kWholeVehicle = 3146;
constexpr int kLimitBefore = 4020;
constexpr int kLimitAfter = 4021;
// A search that a database error ended: the hits read before it are shown.
constexpr int kSearchFailed = 4033;

constexpr size_t kCriterionWidth = 32;
constexpr size_t kFileNameWidth = 75;
constexpr size_t kLeadTypeLength = 4;

const char* const kModelNamesSql =
    "select MODELL.typschl, MODELL.modell_bezeichnung from MODELL where (MODELL.app_id = 1) and "
    "(MODELL.language = ?);";

enum EType { kHints, kPos, kWorkshopPos, kIPos, kRepairSheet, kTechData, kTorque, kServiceData, kTools };

// The order in which the types are collected, with the box that ticks each.
struct STypeName {
  EType box;
  const char* name;
};
const STypeName kTypeOrder[] = {
    {kTorque, "AD"},      {kServiceData, "SERVICEDAT"}, {kTools, "SW"},           {kTechData, "TD"},
    {kPos, "POS"},        {kWorkshopPos, "WRKST-POS"},  {kHints, "R-W-HINWEISE"}, {kIPos, "I-POS"},
    {kIPos, "DYN-I-POS"}, {kRepairSheet, "REPSCH"},
};

std::string Padded(std::string text, size_t width)
{
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A no-break space becomes a blank, then asterisks and white space go off both ends.
std::string CleanTerm(const std::string& text)
{
  const std::string term = CSearchTextRules::NoBreakSpacesToBlanks(text);
  // TrimText's white space and the asterisk.
  static constexpr std::string_view kEnds = " \t\r\n\v\f*";
  const size_t first = term.find_first_not_of(kEnds);
  if (first == std::string::npos) return std::string();
  return term.substr(first, term.find_last_not_of(kEnds) - first + 1);
}

// A file name's part before its last ".", "" without one.
std::string FileBase(const std::string& fileName)
{
  const size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? std::string() : fileName.substr(0, dot);
}

}  // namespace

struct CSearchController::SRowsRead {
  std::set<std::string> types;
  std::unordered_map<std::string, std::string> modelNames;
  int allSeries = 0;
  int limit = INT_MAX;
  int made = 0;
  bool limited = false;
};

CSearchController::CSearchController(CAppSettings* settings) : m_settings(settings) {}

CSearchController::~CSearchController() { SetContentIndex(nullptr); }

void CSearchController::SetContentIndex(CContentIndex* index)
{
  if (index == m_contentIndex) return;
  // The searches kept the old index's file attached; the new one is attached by its first search.
  if (m_contentIndex && CAppDatabase::Instance().IsDatabaseOpen())
    CContentSearchQuery::ReleaseIndex(CAppDatabase::Instance().GetDb());
  m_contentIndex = index;
}

void CSearchController::FillGroupList(const CNavTreeModel& tree)
{
  m_groups.Clear();
  auto add = [&](const CTreeNode* node) {
    if (!node->GetItem()) return;
    auto item = std::make_unique<CKeyValueItem>(tree.KeyOf(node), tree.DisplayText(node));
    if (m_groups.InsertAt(0, item.get(), true)) item.release();  // the list owns it now
  };
  // Depth first: a node's descendants before the node; the order is the combo box's business.
  auto addBelow = [&](const CTreeNode* node, auto& self) -> void {
    for (int i = 0; i < node->GetChildCount(); ++i) {
      const CTreeNode* child = node->GetChild(i);
      self(child, self);
      add(child);
    }
  };
  const CTreeNode* root = tree.GetRoot();
  if (!root) return;
  addBelow(root, addBelow);
  add(root);
}

void CSearchController::SetModels(const CModelList& models, const CModelInfo* selected)
{
  m_currentModel = selected;
  m_models.Clear();
  for (int i = 0; i < models.GetCount(); ++i) {
    const CModelInfo* model = models.GetModelAt(i);
    if (!model || TrimmedRight(model->GetTypSchl()) == "MODELLE") continue;
    auto copy = std::make_unique<CModelInfo>(*model);
    if (m_models.InsertAt(i, copy.get(), true)) copy.release();  // the list owns it now
  }
}

void CSearchController::SetFonts(const wxFont* normal, const wxFont* bold)
{
  m_groupPainter.SetFonts(normal, bold);
  if (normal) m_seriesPainter.SetFont(*normal);
  m_hitPainter.SetFonts(normal, bold);
}

void CSearchController::InitDialogControls()
{
  if (!m_view) return;
  if (CKeyedComboBox* series = m_view->GetSeriesCombo()) {
    series->SetList(&m_models);
    series->SetPainter(&m_seriesPainter);
    m_seriesPainter.InitFonts();
  }
  if (CKeyedComboBox* groups = m_view->GetGroupCombo()) {
    groups->SetList(&m_groups);
    groups->SetPainter(&m_groupPainter);
    m_groupPainter.InitFonts();
  }
  if (m_currentModel) {
    ApplyTypeChecks();
    InitGroupChoice();
    InitSeriesChoice();
  }
  if (CKeyedListBox* results = m_view->GetResultList()) {
    results->SetList(&m_hits);
    results->SetPainter(&m_hitPainter);
    m_hitPainter.InitFonts();
  }
  m_hits.Clear();
  FillResultList();
  m_view->RefillResultList();
}

void CSearchController::ApplyTypeChecks()
{
  for (int i = 0; i < ISearchView::kTypeCount; ++i) m_view->SetTypeChecked(i, m_typeChecks[i] != 0);
}

void CSearchController::InitGroupChoice()
{
  m_view->ChooseAllGroups(true);
  CKeyedComboBox* groups = m_view->GetGroupCombo();
  if (!groups) return;
  groups->Refill();
  if (!groups->SelectByKey(m_preselectedGroup)) groups->SetCurSel(-1);
}

void CSearchController::InitSeriesChoice()
{
  m_view->ChooseAllSeries(TrimmedRight(m_currentModel->GetTypSchl()) == "MODELLE");
  CKeyedComboBox* series = m_view->GetSeriesCombo();
  if (!series) return;
  series->Refill();
  if (!series->SelectByKey(m_currentModel->GetKey())) series->SetCurSel(-1);
}

int CSearchController::RunSearch(const std::string& text)
{
  int count = -1;
  Search(text, count);
  return count;
}

void CSearchController::FillHistoryCombo()
{
  CKeyedComboBox* combo = m_view ? m_view->GetTextCombo() : nullptr;
  if (!combo) return;
  combo->ResetContent();
  for (const std::string& text : m_history) combo->AddLine(text);
}

void CSearchController::ClearGroupCombo()
{
  // The lines carry no objects of their own: the main groups stay the list's.
  if (CKeyedComboBox* groups = m_view ? m_view->GetGroupCombo() : nullptr) groups->ResetContent();
}

std::string CSearchController::GetGroupLabel(const std::string& nodeId) const
{
  for (int i = 0; i < m_groups.GetCount(); ++i) {
    const CKeyValueItem* group = m_groups.GetGroupAt(i);
    if (group && group->GetKeyText() == nodeId) return group->GetKeyText() + " - " + group->GetValueText();
  }
  return std::string();
}

int CSearchController::GetDesignFlag() const { return m_settings ? m_settings->GetGeneralLayout().GetDesign() : 0; }

int CSearchController::GetHitLimit() const
{
  if (!m_settings) return INT_MAX;
  // Leading blanks, a sign and the digits, as the settings file was always read.
  const std::string& text = m_settings->GetGeneralLayout().GetSearchLimit();
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (!text.empty() && end == text.c_str()) {
    // No number at all ("A7") is no wish for unlimited hits: the default limit holds.
    LogWarning("The search limit \"" + QuoteForLog(text) + "\" in the settings is not a number; " +
               std::to_string(kDefaultHitLimit) + " hits are the limit");
    return kDefaultHitLimit;
  }
  return value < 1 || value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool CSearchController::IsTypeTicked(int index) const
{
  return m_view ? m_view->IsTypeChecked(index) : m_typeChecks[static_cast<size_t>(index)] != 0;
}

bool CSearchController::IsAllSeriesChosen() const { return !m_view || m_view->IsAllSeriesChosen(); }

bool CSearchController::CollectTypeSet(std::set<std::string>& types) const
{
  if (!CAppDatabase::Instance().IsDatabaseOpen()) return false;
  for (const STypeName& type : kTypeOrder)
    if (IsTypeTicked(type.box)) types.insert(type.name);
  return true;
}

void CSearchController::CollectTypeNames(std::vector<std::string>& names) const
{
  for (const STypeName& type : kTypeOrder)
    if (IsTypeTicked(type.box)) names.push_back(type.name);
}

void CSearchController::AddToHistory(const std::string& text)
{
  if (text.empty()) return;
  for (const std::string& known : m_history)
    if (known == text) return;
  m_history.push_back(text);
}

std::string CSearchController::GetGroupCriterion() const
{
  if (!m_view || m_view->IsAllGroupsChosen()) return std::string();
  std::string id = LineKey(m_view->GetGroupChoiceText());
  id = TrimmedLeft(id.substr(0, id.find("[]")));
  if (id == GetProgramText(kWholeVehicle)) id = "KG";
  return Padded(id, kCriterionWidth);
}

std::string CSearchController::GetVariantCriterion() const
{
  if (!m_view || m_view->IsAllSeriesChosen()) return std::string();
  return Padded(LineKey(m_view->GetSeriesChoiceText()).substr(0, kLeadTypeLength), kCriterionWidth);
}

void CSearchController::Search(const std::string& text, int& count)
{
  count = -1;
  m_lastSearchFailed = false;
  if (!CAppDatabase::Instance().IsDatabaseOpen()) return;
  SRowsRead read;
  read.allSeries = IsAllSeriesChosen() ? 1 : 0;
  AddToHistory(text);
  const std::string term = CleanTerm(text);
  CollectTypeSet(read.types);
  const std::string groupChoice = GetGroupCriterion();
  const std::string variantChoice = GetVariantCriterion();
  const std::string group = TrimmedRight(groupChoice);
  const std::string variant = TrimmedRight(variantChoice);

  m_hitPainter.SetHighlightText(term);
  m_hitPainter.ResetWidths();
  m_hitPainter.GetTickedTypes().clear();
  CollectTypeNames(m_hitPainter.GetTickedTypes());
  read.limit = GetHitLimit();
  m_hits.Clear();

  m_lastSearchFailed = !ReadContentRows(term, group, variant, read);
  // A failed special-tools reading keeps its hits as well, and the search says that it failed.
  if (!read.limited && IsTypeTicked(ISearchView::kSpecialToolsType) &&
      !m_hits.RunSpecialToolsQuery(term, groupChoice, variantChoice, read.allSeries, 1, read.limit, read.made,
                                   &read.limited))
    m_lastSearchFailed = true;

  FillResultList();
  if (m_view) {
    m_view->RefillResultList();
    // Only when rows were really left unread: exactly as many hits as the limit allows is no cut.
    if (read.limited)
      m_view->ShowMessage(GetProgramText(kLimitBefore) + " " + std::to_string(read.limit) + " " +
                          GetProgramText(kLimitAfter));
    // A failed reading is no "not found": the user learns that the search did not reach its end.
    if (m_lastSearchFailed) m_view->ShowMessage(GetProgramText(kSearchFailed));
  }
  count = read.made;
}

bool CSearchController::ReadContentRows(const std::string& term, const std::string& group, const std::string& variant,
                                        SRowsRead& read)
{
  CAppDatabase& app = CAppDatabase::Instance();
  const std::string language = GetCurrentLanguage();
  const std::string termUtf8 = LanguageTextToUtf8(term, std::string());
  try {
    if (variant.empty()) {
      for (CSqlQuery q = app.GetDb().ExecQuery(kModelNamesSql, {language}); !q.Eof(); q.NextRow())
        read.modelNames[q.GetStringField(0)] = Utf8ToLanguageText(q.GetStringField(1), std::string());
    }
    const std::string brand = CAppDatabase::GetBrandFolder();
    const std::shared_ptr<CSearchHitTexts>& texts = m_hits.GetTexts();
    std::string key;
    CContentSearchQuery query(app.GetDb(), m_contentIndex);
    query.Run(termUtf8, variant, group, [&](const SContentSearchRow& row) {
      // Once the limit is reached the reading looks only for a document left over, which is what the
      // limit's message tells: rows of the hits shown are passed over without being merged, and the
      // first other row, a new hit or one that belongs to no hit, ends the reading.
      const bool full = read.made >= read.limit;
      auto leftOver = [&read] {
        read.limited = true;
        return false;
      };
      if (!read.types.count(row.infoType)) return full ? leftOver() : true;
      const std::string fileName = row.fileName.empty() ? row.infoType + ".XML" : row.fileName;
      if (FileBase(fileName) != row.infoType) return full ? leftOver() : true;
      std::string label;
      if (variant.empty()) {
        auto name = read.modelNames.find(row.variant);
        if (name != read.modelNames.end() && !name->second.empty()) label = row.variant + " - " + name->second;
      }
      // The key first: a row merged into a hit, or passed over once the limit is reached, makes no hit.
      const std::string fileField = Padded(fileName, kFileNameWidth);
      key.clear();
      CSearchHit::AppendKeyOf(key, row.infoType, label, row.mainGroup, fileField, brand, row.variant, language,
                              row.anchor);
      // The query hands over only rows that hold the term as the comparison without regard to case has
      // it: every row is a literal match (the no-literal-match flag stays 0). The contents stay in the
      // table: the hit keeps its rows' ids.
      if (auto* found = dynamic_cast<CSearchHit*>(m_hits.Find(key))) {
        if (full) return true;
        found->AddContentRow(row.rowId);
        found->IncrementHitCount();
        return true;
      }
      if (full) return leftOver();
      m_hits.AppendNew(key, [&] {
        auto hit = std::make_unique<CSearchHit>(brand, row.infoType, row.mainGroup, row.variant, language, row.anchor,
                                                fileField, std::string(), std::move(label), std::string(),
                                                std::string(), std::to_string(row.rowId), read.allSeries, 1, texts);
        hit->SetContentInTable();
        hit->SetTitle(TrimmedBoth(Utf8ToLanguageText(row.docTitle, std::string())));
        return hit;
      });
      ++read.made;
      return true;
    });
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("searching the full text for \"" + term + "\"", e);
    return false;
  }
  return true;
}

void CSearchController::FillResultList()
{
  const int allSeries = IsAllSeriesChosen() ? 1 : 0;
  const std::string label = allSeries ? GetProgramText(kSeriesTitle) : std::string(" ");
  auto header = std::make_unique<CSearchHit>(std::string(), GetProgramText(kTypeTitle), GetProgramText(kGroupTitle),
                                             std::string(), std::string(), std::string(), std::string(),
                                             GetProgramText(kPlaceTitle), label, std::string(), std::string(),
                                             std::string(), allSeries, 1);
  header->SetHeader();
  if (m_hits.InsertAt(0, header.get(), true)) header.release();  // the list owns it now
}
