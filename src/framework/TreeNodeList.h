#pragma once
// A node's children, in ascending order of their order numbers; owns the nodes.
#include <vector>

class CTreeNode;

class CTreeNodeList {
public:
  CTreeNodeList() = default;
  CTreeNodeList(const CTreeNodeList&) = delete;
  CTreeNodeList& operator=(const CTreeNodeList&) = delete;
  // Deletes every node, first to last.
  ~CTreeNodeList();

  // Before the first node with a greater order number, so equal numbers keep the order of adding.
  void InsertByOrder(CTreeNode* node);
  int GetCount() const { return static_cast<int>(m_nodes.size()); }
  CTreeNode* GetAt(int index) const;
  // Hands every node to the caller and leaves the list empty.
  std::vector<CTreeNode*> TakeAll();

private:
  std::vector<CTreeNode*> m_nodes;
};
