#pragma once
// The navigation tree of one axis: the nodes that carry documents in a language, each under its
// real parent (ancestors without documents are fetched), siblings in the numeric order of their
// sort texts, limited to a maximum depth.
#include "framework/DatTreeModel.h"
#include "framework/StringIndex.h"
#include "model/NavTreeRowFetch.h"
#include "model/NodeTextSource.h"

#include <memory>
#include <string>
#include <vector>

class CSqlDb;
class CSqlQuery;
class CTreeEntry;
class CTreeNode;

class CNavTreeModel : public CDatTreeModel, public CNodeTextSource {
public:
  static constexpr int kParameterCount = 9;
  // A parent chain longer than this is taken as broken data (a loop).
  static constexpr int kMaxAncestorSteps = 32;

  CNavTreeModel() = default;
  // Starts reading the tree's rows ahead, as ReadAhead does.
  CNavTreeModel(const std::string& fileName, const std::string& language, const std::string& axis);
  ~CNavTreeModel() override;

  // Reads the node rows of the language and axis from the database file on a thread of its own; the
  // next Load of the same file, language and axis takes them instead of reading them itself. A read
  // ahead for anything else is dropped by that Load. Nothing for an empty file name.
  void ReadAhead(const std::string& fileName, const std::string& language, const std::string& axis);

  // Nine texts; [3] the language, [5] the axis, [8] the maximum depth ("" no limit), which receives
  // "OVERFLOW_LEVEL" or "NO_LEVEL_DEFINED" when rows were dropped for depth. Without a database the
  // tree stays as it was.
  bool Load(std::vector<std::string>& parameters) override;
  // The main-group row of the axis whose id is the entry's parent id, or null. The caller owns it.
  // A failing read throws: it ends the tree load, which logs it once.
  CTreeEntry* LoadNode(const CTreeEntry& entry, const std::string& axis) const;

  // The statement of the nodes that carry documents, chosen for the database's indexes; its values
  // are the language and the axis. Throws CppSQLite3Exception.
  static const char* NodesSql(CSqlDb& db);
  // The current row of that statement.
  static CNavTreeRowFetch::TRow ReadRow(const CSqlQuery& query);

  // Also forgets the index of the nodes.
  bool DeleteAll() override;
  // The display text of the node with the key; "" when there is none.
  std::string GetNodeText(std::string_view key) const override;

private:
  // The root and the ancestor chain for a first row that is not a top node; false when they
  // cannot be fetched up to a top node (the entry is then deleted).
  bool AttachAncestors(CTreeEntry* entry, const std::string& axis);
  // Attaches without the depth test; a second node of an id already in the tree is refused.
  CTreeNode* Attach(CTreeNode* parent, CTreeEntry* entry);
  CTreeNode* NodeOf(const std::string& id) const;

  // Puts the node of the entry into the index by the entry's id.
  void Index(CTreeNode* node, const CTreeEntry* entry);

  // The node with its entry beside it: the document lists ask for the text of every row's hardware,
  // and the entry is then read without going through the node.
  struct SIndexedNode {
    CTreeNode* node = nullptr;
    const CTreeEntry* entry = nullptr;
  };
  // Every node of the tree by id: ids are unique in the tree.
  CStringIndex<SIndexedNode> m_nodes;
  std::unique_ptr<CNavTreeRowFetch> m_readAhead;
};
