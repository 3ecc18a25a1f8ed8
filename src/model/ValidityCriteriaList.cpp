/*
 * Builds the text by which criteria are ordered and gathers them from a validity tree. The display
 * text of an entry is its sort key, made of fixed-width columns so that plain text comparison
 * orders by kind first. Collecting only sets the rules and leaves the work to the base list.
 */
#include "model/ValidityCriteriaList.h"

#include "framework/TrimText.h"
#include "model/ValidityCollector.h"
#include "model/ValidityItem.h"
#include "model/ValidityText.h"
#include "model/ValidityTreeModel.h"

namespace {

const size_t kTitleWidth = 150;
const size_t kCodeWidth = 5;

}  // namespace

std::string CValidityCriteriaList::DisplayText(int index) const
{
  const CValidityItem* item = GetItemAt(index);
  return item ? SortKey(*item) : std::string();
}

// The leading digit ranks the kind, with 0 for kinds not named here. An "SA" entry numbered 12
// starts "112" plus two blanks, an "SZ" entry "29999". Longer numbers or titles are not cut and
// push the later columns right.
std::string CValidityCriteriaList::SortKey(const CValidityItem& item)
{
  const std::string kind = TrimmedBoth(item.GetKind());
  // Built from characters: GCC 12 warns falsely (-Wrestrict) when a literal is assigned here.
  char digit = '0';
  bool numbered = false;
  if (kind == "SA") {
    digit = '1';
    numbered = true;
  } else if (kind == "SZ") {
    digit = '2';
  } else if (kind == "LA") {
    digit = '3';
    numbered = true;
  } else if (kind == "AS") {
    digit = '4';
  } else if (kind == "BU") {
    digit = '5';
    numbered = true;
  }
  std::string code(1, digit);
  if (numbered)
    code += item.GetAuNr();
  else
    code.append(4, '9');
  if (code.size() < kCodeWidth) code.append(kCodeWidth - code.size(), ' ');

  const std::string title = item.GetTitle();
  const std::string padding(title.size() < kTitleWidth ? kTitleWidth - title.size() : 0, ' ');
  if (kind == "BST") return code + item.GetBauFrom() + title + padding;
  return code + title + padding + item.GetBauFrom();
}

bool CValidityCriteriaList::CollectFromTree(const CValidityTreeModel& tree)
{
  SCollectRules rules;
  rules.accepts = [](const CValidityItem& item) { return IsCriterionKind(item.GetKind()); };
  // A preselected entry whose key is already held by a preselected one thus does not hold back the
  // plain entry after it.
  rules.namesakeSetsFlag = false;
  return CollectWith(tree, rules);
}
