#include "framework/TreeNodeList.h"

#include "framework/TreeNode.h"

#include <algorithm>

CTreeNodeList::~CTreeNodeList()
{
  for (CTreeNode* node : m_nodes) delete node;
}

void CTreeNodeList::InsertByOrder(CTreeNode* node)
{
  // The children are always in order, so the first greater one is found by binary search.
  const int order = node->GetOrder();
  const auto pos = std::upper_bound(m_nodes.begin(), m_nodes.end(), order,
                                    [](int o, const CTreeNode* n) { return o < n->GetOrder(); });
  m_nodes.insert(pos, node);
}

CTreeNode* CTreeNodeList::GetAt(int index) const
{
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_nodes[static_cast<size_t>(index)];
}

std::vector<CTreeNode*> CTreeNodeList::TakeAll()
{
  std::vector<CTreeNode*> nodes;
  nodes.swap(m_nodes);
  return nodes;
}
