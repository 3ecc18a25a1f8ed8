#pragma once
// What the document lists need of the navigation tree: the display text of a node by its key.
// The navigation tree model answers it; the tree control hands its bound model to the lists.
#include <string>
#include <string_view>

class CNodeTextSource {
public:
  virtual ~CNodeTextSource() = default;
  // "" when there is no node with the key.
  virtual std::string GetNodeText(std::string_view key) const = 0;
};
