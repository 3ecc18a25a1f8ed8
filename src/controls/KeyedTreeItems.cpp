/*
 * Keeps a tree as one flat vector of items that refer to each other by index, filled from a model
 * or item by item. Items are only appended, so an index stays good until Clear. Adding, clearing
 * and real expansion changes mark the cached row lists stale, and the next GetVisibleRows rebuilds
 * both of them in one walk.
 */
#include "controls/KeyedTreeItems.h"

#include <deque>
#include <utility>

#include "controls/LineText.h"
#include "framework/KeyedItem.h"
#include "framework/TreeModel.h"
#include "framework/TreeNode.h"

namespace {

// These two are returned by reference for an invalid index, so they must outlive the call.
const std::vector<int> kNoChildren;
const std::string kNoText;

}  // namespace

void CKeyedTreeItems::Clear()
{
  m_items.clear();
  m_topLevel.clear();
  Invalidate();
}

void CKeyedTreeItems::BuildFrom(const CTreeModel& model)
{
  Clear();
  std::deque<std::pair<const CTreeNode*, int>> queue;
  queue.emplace_back(model.GetRoot(), kNone);
  while (!queue.empty()) {
    // Copies the pair, so the values survive the pop on the next line.
    auto [node, parent] = queue.front();
    queue.pop_front();
    // A missing root leaves the tree empty, and a null child is dropped.
    if (!node) continue;
    int item = Add(parent, MakeLineText(model.DisplayText(node), model.KeyOf(node)));
    for (int i = 0; i < node->GetChildCount(); ++i) queue.emplace_back(node->GetChild(i), item);
  }
}

int CKeyedTreeItems::Add(int parent, std::string text)
{
  if (!IsValid(parent)) parent = kNone;
  SItem item;
  item.text = std::move(text);
  item.parent = parent;
  // The parent already exists, so its depth is final: below a top-level item this gives 1.
  item.depth = parent == kNone ? 0 : m_items[parent].depth + 1;
  int index = GetCount();
  m_items.push_back(std::move(item));
  if (parent == kNone)
    m_topLevel.push_back(index);
  else
    m_items[parent].children.push_back(index);
  Invalidate();
  return index;
}

const std::vector<int>& CKeyedTreeItems::GetChildren(int item) const
{
  return IsValid(item) ? m_items[item].children : kNoChildren;
}

const std::string& CKeyedTreeItems::GetText(int item) const { return IsValid(item) ? m_items[item].text : kNoText; }

std::string CKeyedTreeItems::GetKey(int item) const
{
  return IsValid(item) ? LineKey(m_items[item].text) : std::string();
}

bool CKeyedTreeItems::IsAncestor(int ancestor, int item) const
{
  if (!IsValid(ancestor)) return false;
  // Starts at the parent, so an item is not its own ancestor.
  for (int p = GetParent(item); p != kNone; p = GetParent(p))
    if (p == ancestor) return true;
  return false;
}

int CKeyedTreeItems::FindByKey(const std::string& key) const
{
  std::vector<int> stack;
  if (int first = GetFirstTopLevel(); first != kNone) stack.push_back(first);
  while (!stack.empty()) {
    int item = stack.back();
    stack.pop_back();
    if (CKeyedItem::CompareKeys(GetKey(item), key) == 0) return item;
    // Pushed in order and popped from the back: with children A and B, B and its whole subtree
    // come before A.
    for (int child : m_items[item].children) stack.push_back(child);
  }
  return kNone;
}

bool CKeyedTreeItems::SetExpanded(int item, bool expanded)
{
  // Reporting no change here also spares the row cache.
  if (!IsValid(item) || m_items[item].children.empty() || m_items[item].expanded == expanded) return false;
  m_items[item].expanded = expanded;
  Invalidate();
  return true;
}

void CKeyedTreeItems::ExpandAncestors(int item)
{
  for (int p = GetParent(item); p != kNone; p = GetParent(p)) SetExpanded(p, true);
}

const std::vector<int>& CKeyedTreeItems::GetVisibleRows() const
{
  if (m_rowsValid) return m_rows;
  m_rows.clear();
  // Items that the walk does not reach keep -1, which RowOf answers for hidden ones.
  m_rowOf.assign(m_items.size(), -1);
  // Reversed, so that the first item lies on top of the stack and is popped first.
  std::vector<int> stack(m_topLevel.rbegin(), m_topLevel.rend());
  while (!stack.empty()) {
    int item = stack.back();
    stack.pop_back();
    m_rowOf[item] = static_cast<int>(m_rows.size());
    m_rows.push_back(item);
    const SItem& it = m_items[item];
    if (it.expanded) stack.insert(stack.end(), it.children.rbegin(), it.children.rend());
  }
  m_rowsValid = true;
  return m_rows;
}

int CKeyedTreeItems::RowOf(int item) const
{
  if (!IsValid(item)) return -1;
  // Called for its side effect: it brings m_rowOf up to date.
  GetVisibleRows();
  return m_rowOf[item];
}
