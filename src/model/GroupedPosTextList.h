#pragma once
// The chooser's position texts: the position text list with its rows grouped under the node of the
// hardware tree each row's hardware falls under (CHardwareNodes), one heading per such node with the
// node's text. A node deeper than the navigation tree shows gets a group of its own below its
// parent's, not a heading without text beside it.
#include "model/PosTextList.h"

#include <string>
#include <unordered_map>
#include <vector>

class CHardwareNodes;
class CNodeTextSource;

class CGroupedPosTextList : public CPosTextList {
public:
  // The navigation tree's texts for the next loads (not owned, may be null).
  void SetShownNodes(const CNodeTextSource* shown);

  // The group's node in two-character steps, then "A" for its heading and "B" for its rows;
  // "KG" first ("AA", "AB").
  std::string DisplayText(int index) const override;
  // As the position text list's; a load for a node (six texts) groups the rows afterwards.
  bool Load(std::vector<std::string>& parameters) override;

private:
  void Regroup(const CHardwareNodes& nodes);

  const CNodeTextSource* m_shown = nullptr;
  // The group node of every row's hardware, from the last load.
  std::unordered_map<std::string, std::string> m_groupOf;
};
