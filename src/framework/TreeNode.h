#pragma once
// One node of a tree model: owns its keyed item and, through its child list, its children.
#include "framework/TreeNodeList.h"

class CKeyedItem;

class CTreeNode {
public:
  CTreeNode(CKeyedItem* item, CTreeNode* parent);
  CTreeNode(const CTreeNode&) = delete;
  CTreeNode& operator=(const CTreeNode&) = delete;
  // Deletes the item, then the children with all below them.
  ~CTreeNode();

  // The new child goes before the first child with a greater order number.
  CTreeNode* AddChild(int order, CKeyedItem* item);
  int GetChildCount() const { return m_children.GetCount(); }
  CTreeNode* GetChild(int index) const { return m_children.GetAt(index); }
  int GetOrder() const { return m_order; }
  // 1 for a node without parent.
  int GetLevel() const;
  CTreeNode* GetParent() const { return m_parent; }
  CKeyedItem* GetItem() const { return m_item; }

private:
  CTreeNodeList m_children;
  CTreeNode* m_parent;
  CKeyedItem* m_item;
  int m_order = 0;
};
