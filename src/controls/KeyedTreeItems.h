#pragma once
// The items of a keyed tree control without any window: texts "display text, 0x01, key", parents
// and children, expansion, and the rows that are visible. Plain C++ so that the build from a
// model and the search by key can be tested without a display.
#include <string>
#include <vector>

class CTreeModel;

class CKeyedTreeItems {
public:
  static constexpr int kNone = -1;

  void Clear();
  // Replaces everything by the model's tree, breadth-first from the root; each item is added as
  // the last child of its parent, children in the node's order; all collapsed. No root: empty.
  void BuildFrom(const CTreeModel& model);
  // Adds an item as the last child of the parent (kNone: a top-level item); answers its index.
  int Add(int parent, std::string text);

  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsValid(int item) const { return item >= 0 && item < GetCount(); }
  int GetFirstTopLevel() const { return m_topLevel.empty() ? kNone : m_topLevel.front(); }
  const std::vector<int>& GetTopLevel() const { return m_topLevel; }
  int GetParent(int item) const { return IsValid(item) ? m_items[item].parent : kNone; }
  const std::vector<int>& GetChildren(int item) const;
  bool HasChildren(int item) const { return !GetChildren(item).empty(); }
  int GetDepth(int item) const { return IsValid(item) ? m_items[item].depth : 0; }
  const std::string& GetText(int item) const;
  std::string GetKey(int item) const;
  bool IsAncestor(int ancestor, int item) const;

  // Depth-first from the first top-level item, at each level the last child first; the first
  // item met with the key (key comparison of the keyed items), or kNone.
  int FindByKey(const std::string& key) const;

  bool IsExpanded(int item) const { return IsValid(item) && m_items[item].expanded; }
  // Only items with children expand.
  bool SetExpanded(int item, bool expanded);
  // Expands every ancestor, so that the item becomes visible.
  void ExpandAncestors(int item);

  // The items a person sees from top to bottom: top-level items and the children of expanded items.
  const std::vector<int>& GetVisibleRows() const;
  int RowOf(int item) const;

private:
  struct SItem {
    std::string text;
    int parent = kNone;
    int depth = 0;
    bool expanded = false;
    std::vector<int> children;
  };

  void Invalidate() { m_rowsValid = false; }

  std::vector<SItem> m_items;
  std::vector<int> m_topLevel;
  mutable std::vector<int> m_rows;
  mutable std::vector<int> m_rowOf;
  mutable bool m_rowsValid = false;
};
