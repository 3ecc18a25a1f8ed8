/*
 * Owns a tree through its root and finds nodes by their items' keys, using a stack of its own so
 * that a deep tree does not use up the call stack.
 */
#include "framework/TreeModel.h"

#include "framework/KeyedItem.h"
#include "framework/TreeNode.h"

CTreeModel::~CTreeModel() { delete m_root; }

CKeyedItem* CTreeModel::FindItem(const std::string& key) const
{
  const CTreeNode* node = FindNode(key);
  return node ? node->GetItem() : nullptr;
}

CTreeNode* CTreeModel::FindNode(const std::string& key) const
{
  if (!m_root) return nullptr;
  std::vector<CTreeNode*> stack{m_root};
  while (!stack.empty()) {
    CTreeNode* node = stack.back();
    stack.pop_back();
    const CKeyedItem* item = node->GetItem();
    if (item && CKeyedItem::CompareKeys(item->GetKey(), key) == 0) return node;
    for (int i = 0; i < node->GetChildCount(); ++i) stack.push_back(node->GetChild(i));
  }
  return nullptr;
}

std::string CTreeModel::KeyOf(const CTreeNode* node) const
{
  const CKeyedItem* item = node ? node->GetItem() : nullptr;
  return item ? item->GetKey() : std::string();
}

bool CTreeModel::LoadFrom(std::vector<std::string>& parameters) { return Load(parameters); }

bool CTreeModel::Clear()
{
  // DeleteAll runs while the root still stands; the tree is then deleted whatever it answers.
  const bool result = DeleteAll();
  delete m_root;
  m_root = nullptr;
  return result;
}

void CTreeModel::SetRoot(CTreeNode* root)
{
  // Without this test, setting the same root again would delete the tree about to be kept.
  if (root == m_root) return;
  delete m_root;
  m_root = root;
}
