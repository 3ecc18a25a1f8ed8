#pragma once
// Tree of keyed items under one owned root node, with lookup by key and a loader of the subclass.
#include <string>
#include <vector>

class CKeyedItem;
class CTreeNode;

class CTreeModel {
public:
  CTreeModel() = default;
  CTreeModel(const CTreeModel&) = delete;
  CTreeModel& operator=(const CTreeModel&) = delete;
  // Deletes the tree with all its items.
  virtual ~CTreeModel();

  virtual CKeyedItem* FindItem(const std::string& key) const;
  // Depth-first from the root, at each node from the last child to the first; the first match wins.
  virtual CTreeNode* FindNode(const std::string& key) const;
  // "" for no node or a node without item.
  virtual std::string KeyOf(const CTreeNode* node) const;
  // Gets the caller's own list: a loader may write results into it.
  virtual bool Load(std::vector<std::string>& parameters) = 0;
  virtual bool DeleteAll() = 0;
  virtual std::string DisplayText(const CTreeNode* node) const = 0;

  CTreeNode* GetRoot() const { return m_root; }
  bool LoadFrom(std::vector<std::string>& parameters);
  // DeleteAll, then deletes the whole tree; answers DeleteAll's result.
  bool Clear();

protected:
  // The loader's new root; an earlier tree is deleted.
  void SetRoot(CTreeNode* root);

private:
  CTreeNode* m_root = nullptr;
};
