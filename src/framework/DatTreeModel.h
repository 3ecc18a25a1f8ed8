#pragma once
// Tree model whose nodes show the sixth text of their item (a tree entry's display text).
#include "framework/TreeModel.h"

class CDatTreeModel : public CTreeModel {
public:
  // Nothing to dispose of besides the tree itself.
  bool DeleteAll() override { return false; }
  // Field6 of the node's item; "" without node, item, or an item that has no such field.
  std::string DisplayText(const CTreeNode* node) const override;
};
