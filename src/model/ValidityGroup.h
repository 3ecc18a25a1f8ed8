#pragma once
// One node of a document's validity tree: alternative clauses (item sets) under the document's
// address, with the node's parent id and node id. Also the selection the filtered instruction is
// built from, one set per chosen entry. Owns its sets.
#include "framework/TextRecord.h"

#include <string>
#include <vector>

class CValidityItem;
class CValidityItemSet;

class CValidityGroup : public CTextRecord {
public:
  // Empty texts, no sets, retrofit skip flag 1.
  CValidityGroup() = default;
  CValidityGroup(const std::string& brand, const std::string& infoType, const std::string& hardware,
                 const std::string& variant, const std::string& language, const std::string& anchor);
  // A copy of every set.
  CValidityGroup(const CValidityGroup& other);
  CValidityGroup& operator=(const CValidityGroup&) = delete;
  ~CValidityGroup() override;

  // The address in address order followed by the node id.
  void AppendKey(std::string& key) const override;
  // The same with the parent id: the key of the parent node in the validity tree.
  std::string GetParentKey() const;

  // Takes the set over; a null set is ignored.
  void AddSet(CValidityItemSet* set);
  // Null outside 0 .. count - 1.
  CValidityItemSet* GetSet(int index) const;
  int GetSetCount() const { return static_cast<int>(m_sets.size()); }

  std::string GetParentId() const { return m_parentId; }
  void SetParentId(const std::string& id) { m_parentId = id; }
  std::string GetNodeId() const { return m_nodeId; }
  void SetNodeId(const std::string& id) { m_nodeId = id; }
  // When 1, AppliesTo passes over retrofit items (kind beginning "BST-UPDATE").
  int GetSkipFlag() const { return m_skipRetrofits; }
  void SetSkipFlag(int value) { m_skipRetrofits = value; }

  // Sets the initial flag of every item of every set.
  void SetInitialFlag(int value);

  // Whether the chosen entries hold the item: the same key text, or both anchors "X" (an open entry).
  static bool IsChosen(const std::vector<CValidityItem*>& chosen, const CValidityItem& item);
  // Whether some clause holds for the chosen entries; a chosen "NEIN" item rejects the whole group.
  bool AppliesTo(const std::vector<CValidityItem*>& chosen) const;

private:
  std::vector<CValidityItemSet*> m_sets;
  std::string m_parentId;
  std::string m_nodeId;
  int m_skipRetrofits = 1;
};
