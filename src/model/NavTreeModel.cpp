#include "model/NavTreeModel.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "framework/Log.h"
#include "framework/TreeEntry.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"

namespace {

// The nodes of the axis that carry a document with a file in the language, each once. The scan form
// joins every document of the language; the seek form asks each node of the axis whether it has
// one, through the address index (type, hardware, ...) for each type in turn: the types come from
// the same index, one step each, and a document without type is asked for apart. Most nodes have a
// document of one of a few types, so the two types found most often at the first nodes of the axis
// are asked first; that question is part of the one over all types and changes no row. Both forms
// give the same rows in the same order.
const char* const kNodesScanSql =
    "select distinct TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, T.description from "
    "((ADR as A inner join NAV_DAT as N on A.adr_id = N.adr_id and A.app_id = N.app_id) inner join TREE as TREE "
    "on A.app_id = TREE.app_id and A.adr_hardware = TREE.id) left join TEXT_HW as T on A.adr_hardware = T.hw and "
    "T.app_id = A.app_id and A.adr_language = T.language where A.app_id = 1 and A.adr_language = ? and TREE.axe "
    "= ? order by 4, 2, 1, 6, 3, 5;";
const char* const kNodesSeekSql =
    "with recursive K(t) as (select min(adr_infotype) from ADR union all select (select min(adr_infotype) from "
    "ADR where adr_infotype > K.t) from K where K.t is not null), "
    "S(id) as (select id from TREE where app_id = 1 and axe = ?2 limit 64), "
    "F(t) as materialized (select t from K where t is not null order by (select count(*) from S where exists "
    "(select 1 from ADR as A where A.adr_infotype = K.t and A.adr_hardware = S.id)) desc, t limit 2) "
    "select TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, T.description from "
    "TREE as TREE left join TEXT_HW as T on T.hw = TREE.id and T.app_id = 1 and T.language = ?1 where "
    "TREE.app_id = 1 and TREE.axe = ?2 and (exists (select 1 from F cross join ADR as A inner join NAV_DAT as N "
    "on N.adr_id = A.adr_id and N.app_id = A.app_id where A.adr_infotype = F.t and A.adr_hardware = TREE.id and "
    "A.app_id = 1 and A.adr_language = ?1) or exists (select 1 from ADR as A inner join NAV_DAT as N on N.adr_id "
    "= A.adr_id and N.app_id = A.app_id where A.adr_infotype in (select t from K) and A.adr_hardware = TREE.id "
    "and A.app_id = 1 and A.adr_language = ?1) or exists (select 1 from ADR as A inner join NAV_DAT as N on "
    "N.adr_id = A.adr_id and N.app_id = A.app_id where A.adr_infotype is null and A.adr_hardware = TREE.id and "
    "A.app_id = 1 and A.adr_language = ?1)) group by 4, 2, 1, 6, 3, 5 order by 4, 2, 1, 6, 3, 5;";
// Whether ADR has a full index that begins with type and hardware: without one the seek form
// would scan the documents once per node.
const char* const kAddressIndexSql =
    "select count(*) from pragma_index_list('ADR') as L where L.partial = 0 and (select I.name from "
    "pragma_index_info(L.name) as I where I.seqno = 0) = 'adr_infotype' collate nocase and (select I.name from "
    "pragma_index_info(L.name) as I where I.seqno = 1) = 'adr_hardware' collate nocase;";
const char* const kNodeSql =
    "select TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, H.description from TREE as "
    "TREE left join TEXT_HW as H on TREE.id = H.hw and TREE.app_id = H.app_id and H.language = ? where "
    "TREE.app_id = 1 and TREE.axe = ? and TREE.id = ? order by 1, 2, TREE.rowid, H.rowid;";

const char* const kTopParent = "Qor";

// Columns: parent id, id, definition, sort, tree text, language text.
CTreeEntry* MakeEntry(const CNavTreeRowFetch::TRow& row, const std::string& axis)
{
  auto* entry = new CTreeEntry();
  entry->SetAxis(axis);
  entry->SetField2(row[0]);
  entry->SetField4(row[1]);
  entry->SetDefinition(row[2]);
  entry->SetSort(row[3]);
  entry->SetField6(Utf8ToLanguageText(row[5].empty() ? row[4] : row[5], std::string()));
  return entry;
}

// The sort text's leading digits as a number, 0 when there are none.
int SortOrder(const std::string& sort)
{
  long long value = std::strtoll(sort.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

CNavTreeModel::CNavTreeModel(const std::string& fileName, const std::string& language, const std::string& axis)
{
  ReadAhead(fileName, language, axis);
}

CNavTreeModel::~CNavTreeModel() { Clear(); }

void CNavTreeModel::ReadAhead(const std::string& fileName, const std::string& language, const std::string& axis)
{
  m_readAhead.reset();
  if (fileName.empty()) return;
  try {
    m_readAhead = std::make_unique<CNavTreeRowFetch>(fileName, language, axis);
  } catch (const std::system_error& e) {
    LogWarning(std::string("The contents tree is read when it is shown: no thread to read it ahead (") + e.what() +
               ")");
  }
}

CNavTreeRowFetch::TRow CNavTreeModel::ReadRow(const CSqlQuery& query)
{
  CNavTreeRowFetch::TRow row;
  for (size_t column = 0; column < row.size(); ++column)
    row[column] = query.GetStringField(static_cast<int>(column), "");
  return row;
}

const char* CNavTreeModel::NodesSql(CSqlDb& db)
{
  return db.ExecScalar(kAddressIndexSql) > 0 ? kNodesSeekSql : kNodesScanSql;
}

CTreeNode* CNavTreeModel::NodeOf(const std::string& id) const
{
  const SIndexedNode* indexed = m_nodes.Find(id);
  return indexed ? indexed->node : nullptr;
}

void CNavTreeModel::Index(CTreeNode* node, const CTreeEntry* entry) { m_nodes[entry->GetField4()] = {node, entry}; }

bool CNavTreeModel::DeleteAll()
{
  m_nodes.Clear();
  return CDatTreeModel::DeleteAll();
}

std::string CNavTreeModel::GetNodeText(std::string_view key) const
{
  const SIndexedNode* indexed = m_nodes.Find(key);
  return indexed ? indexed->entry->GetField6() : std::string();
}

CTreeNode* CNavTreeModel::Attach(CTreeNode* parent, CTreeEntry* entry)
{
  // The node may already hang in the tree as a fetched ancestor: keep the one node per id.
  if (!parent || NodeOf(entry->GetField4())) {
    delete entry;
    return nullptr;
  }
  CTreeNode* node = parent->AddChild(SortOrder(entry->GetField5()), entry);
  Index(node, entry);
  return node;
}

CTreeEntry* CNavTreeModel::LoadNode(const CTreeEntry& entry, const std::string& axis) const
{
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return nullptr;
  for (CSqlQuery q = app.GetDb().ExecQuery(kNodeSql, {GetCurrentLanguage(), axis, entry.GetField2()}); !q.Eof();
       q.NextRow()) {
    std::string id = q.GetStringField(1, "");
    TrimTrailingWhiteSpace(id);
    // Only main groups are fetched as missing ancestors.
    if (id.size() == 2) return MakeEntry(ReadRow(q), axis);
  }
  return nullptr;
}

bool CNavTreeModel::AttachAncestors(CTreeEntry* entry, const std::string& axis)
{
  // chain[0] is the entry, each next one the parent of the one before, the last a top node.
  std::vector<std::unique_ptr<CTreeEntry>> chain;
  chain.emplace_back(entry);
  std::unordered_set<std::string> seen{entry->GetField4()};
  while (chain.back()->GetField2() != kTopParent) {
    if (static_cast<int>(chain.size()) > kMaxAncestorSteps) return false;
    CTreeEntry* parent = LoadNode(*chain.back(), axis);
    if (!parent) return false;
    chain.emplace_back(parent);
    if (!seen.insert(parent->GetField4()).second) return false;
  }
  CTreeEntry* top = chain.back().release();
  chain.pop_back();
  auto* root = new CTreeNode(top, nullptr);
  SetRoot(root);
  Index(root, top);
  CTreeNode* node = root;
  while (!chain.empty()) {
    node = Attach(node, chain.back().release());
    chain.pop_back();
    if (!node) return false;
  }
  return true;
}

bool CNavTreeModel::Load(std::vector<std::string>& parameters)
{
  CAppDatabase& app = CAppDatabase::Instance();
  // Taken out first: whatever this load reads, a read ahead is used once at most.
  std::unique_ptr<CNavTreeRowFetch> readAhead = std::move(m_readAhead);
  if (!app.IsDatabaseOpen()) return false;
  Clear();
  if (parameters.size() != kParameterCount) return false;
  const std::string language = parameters[3];
  const std::string axis = parameters[5];
  const bool limited = !parameters[8].empty();
  const int maximum = limited ? SortOrder(parameters[8]) : 0;

  bool complete = true;
  try {
    bool first = true;
    auto add = [&](const CNavTreeRowFetch::TRow& row) {
      CTreeEntry* entry = MakeEntry(row, axis);
      if (first) {
        first = false;
        if (entry->GetField2() == kTopParent) {
          SetRoot(new CTreeNode(entry, nullptr));
          Index(GetRoot(), entry);
        } else {
          AttachAncestors(entry, axis);
        }
        return;
      }
      if (!GetRoot() || NodeOf(entry->GetField4())) {
        // No tree to hang it in, or the node is there already (fetched as an ancestor).
        delete entry;
        return;
      }
      if (CTreeNode* parent = NodeOf(entry->GetField2())) {
        const int level = parent->GetLevel();
        if (!limited || level < maximum) {
          Attach(parent, entry);
        } else {
          delete entry;
          parameters[8] = level > maximum ? "OVERFLOW_LEVEL" : "NO_LEVEL_DEFINED";
        }
        return;
      }
      // Fetch the missing ancestors up to one that is in the tree (or a top).
      std::vector<std::unique_ptr<CTreeEntry>> chain;
      chain.emplace_back(entry);
      std::unordered_set<std::string> seen{entry->GetField4()};
      bool broken = false;
      while (true) {
        const CTreeEntry& last = *chain.back();
        if (chain.size() > 1 && (last.GetField3() == "ALLE" || NodeOf(last.GetField2()))) break;
        if (static_cast<int>(chain.size()) > kMaxAncestorSteps) {
          broken = true;
          break;
        }
        CTreeEntry* parent = LoadNode(last, axis);
        if (!parent) break;
        chain.emplace_back(parent);
        if (!seen.insert(parent->GetField4()).second) {
          broken = true;
          break;
        }
      }
      if (broken) return;
      // From the topmost fetched entry down to the row; one whose parent is not in the tree is dropped.
      while (!chain.empty()) {
        CTreeEntry* next = chain.back().release();
        chain.pop_back();
        Attach(NodeOf(next->GetField2()), next);
      }
    };
    CSqlDb& db = app.GetDb();
    std::optional<std::vector<CNavTreeRowFetch::TRow>> ahead;
    if (readAhead && readAhead->IsFor(db.GetFileName(), language, axis)) {
      try {
        ahead = readAhead->Take();
      } catch (const CppSQLite3Exception& e) {
        // The window's connection holds the file that was opened (the read ahead may have met another
        // under its name): the tree is read there, and a failure of that read is the one logged.
        LogDebug("The contents tree is read on the window's connection: its read ahead failed (" + e.ErrorMessage() +
                 ")");
      }
    }
    readAhead.reset();
    if (ahead) {
      for (const CNavTreeRowFetch::TRow& row : *ahead) add(row);
    } else {
      for (CSqlQuery q = db.ExecQuery(NodesSql(db), {language, axis}); !q.Eof(); q.NextRow()) add(ReadRow(q));
    }
  } catch (const CppSQLite3Exception& e) {
    // What was attached stays.
    app.LogFailure("reading the navigation tree of axis " + axis, "ADR, NAV_DAT, TREE, TEXT_HW", e);
    complete = false;
  }
  return complete;
}
