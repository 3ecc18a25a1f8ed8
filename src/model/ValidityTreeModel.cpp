#include "model/ValidityTreeModel.h"

#include "framework/AsciiCase.h"
#include "framework/TreeNode.h"
#include "framework/TrimText.h"
#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"
#include "model/ValidityText.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The first row decides; rowid makes "first" the stored order.
const char* const kDocumentSql =
    "Select A.adr_id FROM ADR as A where (A.app_id = 1) and A.adr_infotype = ? and A.adr_hardware = ? and "
    "(A.adr_variante = ?) and (A.adr_language = ?) and A.adr_anchor = ? order by A.rowid;";

// Rows of one node and clause keep their stored order, so the items of a set do too.
const char* const kTreeSql =
    "select NG.nav_infotype, NG.nav_hardware, NG.nav_variante, NG.nav_language, NG.nav_anchor, Ng.nav_parent, "
    "NG.nav_child, NG.nav_clause, NG.nav_negation, NG.nav_first_level_gultig, title, description, bau_from, "
    "bau_to, au_nr, infotype_id, vin_info from ((ADR_NAV_GUL NG inner join ADR A on NG.adr_id = A.adr_id and "
    "A.app_id = NG.app_id) left join ADR A2 on NG.nav_infotype = A2.adr_infotype and NG.nav_hardware = "
    "A2.adr_hardware and NG.nav_variante = A2.adr_variante and NG.nav_language =A2.adr_language and "
    "NG.nav_anchor = A2.adr_anchor) left join TEXT_GUL on A2.adr_id = TEXT_GUL.adr_id where A.app_id = 1 and "
    "A.adr_id = ? order by 6,7,8, NG.rowid, A2.rowid, TEXT_GUL.rowid;";

const char* const kTopNodeId = "0000000000";

// Leading blanks, an optional sign, then digits; 0 without digits. Held to the int range.
int LeadingInt(const std::string& text)
{
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

std::string Text(const CSqlQuery& q, int column) { return q.GetStringField(column, ""); }

struct SAddressTexts {
  std::string brand, type, hardware, variant, language, anchor;
};

CValidityGroup* NewGroup(const SAddressTexts& a)
{
  return new CValidityGroup(a.brand, a.type, a.hardware, a.variant, a.language, a.anchor);
}

}  // namespace

bool CValidityTreeModel::Load(std::vector<std::string>& parameters)
{
  if (!CAppDatabase::Instance().IsDatabaseOpen()) return false;
  Clear();
  if (parameters.size() != 6) return false;

  SAddressTexts a{TrimmedRight(parameters[0]), TrimmedRight(parameters[1]), TrimmedRight(parameters[2]),
                  TrimmedRight(parameters[3]), TrimmedRight(parameters[4]), TrimmedRight(parameters[5])};
  if ((a.type == "TD" || a.type == "AD") && a.hardware.size() > 2) a.hardware.resize(2);

  std::unique_ptr<CValidityGroup> group;
  std::unique_ptr<CValidityItemSet> set;

  // Every node of the tree so far by its key, with its level. Searching the tree from the root and
  // counting the levels up to it for every group would cost the square of the depth, and a tree from
  // the medium may nest groups without limit.
  struct SPlaced {
    CTreeNode* node;
    int level;
  };
  std::unordered_map<std::string, std::vector<SPlaced>> placed;

  // Puts a finished group under its parent node; a group whose parent is not in the tree is dropped.
  auto attach = [this, &placed](std::unique_ptr<CValidityGroup> g) {
    const auto found = placed.find(g->GetParentKey());
    if (found == placed.end()) return;
    SPlaced parent = found->second.front();
    if (found->second.size() > 1) {
      // A node id under two parents: the node the search from the root meets first.
      const CTreeNode* first = FindNode(found->first);
      for (const SPlaced& p : found->second)
        if (p.node == first) parent = p;
    }
    g->SetInitialFlag(parent.level);
    const std::string key = g->GetKey();
    CTreeNode* node = parent.node->AddChild(LeadingInt(key), g.release());
    placed[key].push_back({node, parent.level + 1});
  };

  try {
    CSqlDb& db = CAppDatabase::Instance().GetDb();
    std::string adrId;
    {
      CSqlQuery q = db.ExecQuery(kDocumentSql, {a.type, a.hardware, a.variant, a.language, a.anchor});
      if (q.Eof()) return true;
      adrId = Text(q, 0);
    }

    // The document stands in the tree even without validity rows.
    CValidityGroup* root = NewGroup(a);
    root->SetNodeId(kTopNodeId);
    SetRoot(new CTreeNode(root, nullptr));
    placed[root->GetKey()].push_back({GetRoot(), 1});

    CSqlQuery q = db.ExecQuery(kTreeSql, {adrId});

    std::string nodeId, parentId, clause;
    for (; !q.Eof(); q.NextRow()) {
      const std::string kind = Text(q, 0), anchor = Text(q, 4);
      const std::string upperKind = UpperAscii(kind), upperAnchor = UpperAscii(anchor);
      const bool open = upperAnchor == "X";
      if (!IsCriterionKind(upperKind) && upperKind != "BST" && !open) continue;

      std::unique_ptr<CValidityItem> item;
      if (open) {
        item = std::make_unique<CValidityItem>("X", "X", "X", "X", "X", "X");
        item->SetBauFrom("000000");
        item->SetBauTo("999999");
      } else {
        item = std::make_unique<CValidityItem>(a.brand, kind, Text(q, 1), Text(q, 2), Text(q, 3), anchor);
        item->SetKind(kind);
        item->SetBauFrom(Text(q, 12));
        item->SetBauTo(Text(q, 13));
        item->SetTitle(Utf8ToLanguageText(Text(q, 10), std::string()));
        item->SetDescription(Utf8ToLanguageText(Text(q, 11), std::string()));
        item->SetVinInfo(Utf8ToLanguageText(Text(q, 16), std::string()));
        item->SetAuNr(Text(q, 14));
        item->SetInfoTypeId(Text(q, 15));
      }
      item->SetNegation(Text(q, 8));
      item->SetSelected(LeadingInt(Text(q, 9)));

      const std::string rowParent = Text(q, 5), rowChild = Text(q, 6), rowClause = Text(q, 7);
      // A node id under a second parent starts a group of its own.
      if (!group || rowChild != nodeId || rowParent != parentId) {
        std::unique_ptr<CValidityGroup> finished;
        if (group) {
          if (set) group->AddSet(set.release());
          finished = std::move(group);
        }
        group.reset(NewGroup(a));
        group->SetParentId(rowParent);
        group->SetNodeId(rowChild);
        set = std::make_unique<CValidityItemSet>();
        nodeId = rowChild;
        parentId = rowParent;
        clause = rowClause;
        set->Add(item.release());
        if (finished) attach(std::move(finished));
      } else if (rowClause != clause) {
        group->AddSet(set.release());
        set = std::make_unique<CValidityItemSet>();
        set->Add(item.release());
        clause = rowClause;
      } else {
        set->Add(item.release());
      }
    }
    if (group) {
      if (set) group->AddSet(set.release());
      attach(std::move(group));
    }
  } catch (const CppSQLite3Exception& e) {
    CAppDatabase::Instance().LogFailure(
        "reading the validity tree of " + a.type + "/" + a.hardware + "/" + a.variant + "/" + a.anchor,
        "ADR_NAV_GUL, ADR, TEXT_GUL", e);
    return false;
  }
  return true;
}

std::string CValidityTreeModel::DisplayText(const CTreeNode* node) const
{
  const CValidityGroup* group = node ? dynamic_cast<const CValidityGroup*>(node->GetItem()) : nullptr;
  return group ? group->GetField6() : std::string();
}
