#pragma once
// The node of the hardware tree a document's hardware falls under: the deepest node whose id is a
// prefix of the hardware, with its text in one language. The navigation tree answers the nodes it
// shows; the ones it leaves out (deeper than it goes) are read from the tree table.
#include <string>
#include <unordered_map>

#include "model/NodeTextSource.h"

class CHardwareNodes : public CNodeTextSource {
public:
  // shown: the navigation tree's texts (not owned, may be null).
  CHardwareNodes(const CNodeTextSource* shown, std::string language);

  // The node's id; the hardware itself when no node is a prefix of it.
  std::string GroupOf(const std::string& hardware) const;
  std::string GetNodeText(std::string_view key) const override;

  // Orders nodes by their two-character steps, each node before the nodes below it:
  // "11" -> "B11", "1110" -> "B11B10", "111010" -> "B11B10B10" ("" -> "B").
  static std::string SortKey(const std::string& id);
  // The sort key of a row of a document or position list by its hardware (not "KG"): a main group's
  // rows ("B11A") before its sub groups' ("B11B10"), each node's before those of the nodes below it
  // ("B11B10B10").
  static std::string RowSortKey(const std::string& hardware);

private:
  struct SNode {
    bool exists = false;
    std::string text;
  };
  const SNode& Lookup(const std::string& id) const;

  const CNodeTextSource* m_shown;
  std::string m_language;
  // Every id asked for, found or not: a list asks for the same few ids again and again.
  mutable std::unordered_map<std::string, SNode> m_nodes;
};
