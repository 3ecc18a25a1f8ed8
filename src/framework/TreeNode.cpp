#include "framework/TreeNode.h"

#include "framework/KeyedItem.h"

#include <algorithm>
#include <vector>

CTreeNode::CTreeNode(CKeyedItem* item, CTreeNode* parent) : m_parent(parent), m_item(item) {}

CTreeNode::~CTreeNode()
{
  delete m_item;
  m_item = nullptr;
  // Tear the subtree down without recursion: a tree built from the medium may be arbitrarily deep.
  // Pre-order, first child first, so every item still goes before its children and siblings go in order.
  std::vector<CTreeNode*> pending = m_children.TakeAll();
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    CTreeNode* node = pending.back();
    pending.pop_back();
    delete node->m_item;
    node->m_item = nullptr;
    std::vector<CTreeNode*> children = node->m_children.TakeAll();
    pending.insert(pending.end(), children.rbegin(), children.rend());
    delete node;
  }
}

CTreeNode* CTreeNode::AddChild(int order, CKeyedItem* item)
{
  CTreeNode* node = new CTreeNode(item, this);
  node->m_order = order;
  m_children.InsertByOrder(node);
  return node;
}

int CTreeNode::GetLevel() const
{
  int level = 1;
  for (const CTreeNode* p = m_parent; p; p = p->m_parent) ++level;
  return level;
}
