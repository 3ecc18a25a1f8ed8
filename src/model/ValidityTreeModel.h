#pragma once
// The validity tree of one document: a root group for the document, then one group per validity
// node, its clauses as item sets, each criterion an item.
#include "framework/TreeModel.h"

#include <string>
#include <vector>

class CTreeNode;

class CValidityTreeModel : public CTreeModel {
public:
  CValidityTreeModel() = default;
  ~CValidityTreeModel() override = default;

  // Six texts in document-address order (blank-filled texts allowed). FALSE without a database, for
  // another count of texts, or when the database fails (the groups attached so far stay).
  bool Load(std::vector<std::string>& parameters) override;
  // The groups go with their nodes when the tree is cleared.
  bool DeleteAll() override { return false; }
  // The anchor of the node's group.
  std::string DisplayText(const CTreeNode* node) const override;
};
