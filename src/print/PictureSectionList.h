#pragma once
// The picture sections (style "bildsch") of the XML file the viewer shows, one CDocEntry each, in
// document order; a section whose title and anchor are already listed is left out. A section's title
// is its TITLE child wherever it stands among the children. Owns its entries.
#include <string>
#include <vector>

#include "framework/KeyedList.h"

class CDocEntry;

class CPictureSectionList : public CKeyedList {
public:
  CPictureSectionList() = default;
  ~CPictureSectionList() override;

  // Empty for every entry.
  std::string DisplayText(int index) const override;
  // The first parameter is the file's path (a "#anchor" after it is dropped). Appends the sections;
  // false when the file cannot be read or parsed (the list then stays as it was).
  bool Load(std::vector<std::string>& parameters) override;
  // The same on the file's bytes: fileName is the file's path on disk (for the parser and the log),
  // shownName the path as the viewer names it.
  bool LoadBytes(const std::string& bytes, const std::string& fileName, const std::string& shownName);
  bool DeleteAll() override;

  CDocEntry* GetEntryAt(int index) const;
};
