#pragma once
// The texts of a search's hits, each kept once: the address fields, labels and file names of tens of
// thousands of hits are a few hundred texts, and a hit holds only their places. Shared by the hits of
// one search and by their copies; texts are only ever added, so a place stays valid as long as the
// texts live.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSearchHitTexts {
public:
  // The place of a text; 0 is the empty text.
  using Place = uint32_t;

  CSearchHitTexts();
  CSearchHitTexts(const CSearchHitTexts&) = delete;
  CSearchHitTexts& operator=(const CSearchHitTexts&) = delete;

  // The text's place: the one it has when it is here already.
  Place Add(std::string_view text);
  // A text that seldom repeats (a document title): kept without being looked up.
  Place AddOnce(std::string_view text);
  std::string_view Get(Place place) const { return m_texts[place]; }

private:
  Place Store(std::string_view text);

  // Filled in turn and never moved, so that the views stay valid.
  std::vector<std::unique_ptr<char[]>> m_chunks;
  size_t m_chunkUsed = 0;
  size_t m_chunkSize = 0;
  std::vector<std::string_view> m_texts;
  std::unordered_map<std::string_view, Place> m_known;
};
