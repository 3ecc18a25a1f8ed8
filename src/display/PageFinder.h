#pragma once
// What the find window searches in page mode: the page shown in a viewer. The HTML control is the
// one the program uses.
#include <string>

class IPageFinder {
public:
  virtual ~IPageFinder() = default;

  // A search that came with the document and waits for its page.
  virtual int IsSearchPending() const = 0;
  virtual void RemoveHighlights() = 0;
  // Counts the hits of the text with the find options (2 whole words, 4 match case).
  virtual void CountHits(const std::string& text, int options) = 0;
  // Selects the next hit; nonzero when one was selected or the user declined to go on from the top.
  virtual int FindNextHit(const std::string& text, int options, int direction) = 0;
};
