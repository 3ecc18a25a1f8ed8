#pragma once
// The rows of a search's result list, owned by the list; the searches fill it, merging rows of one
// key into one hit. The header row sorts first, the hits by their line texts.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CSearchHit;

class CSearchHitList : public CKeyedList {
public:
  CSearchHitList() = default;
  ~CSearchHitList() override;

  // "A" for the header row, "B" and the hit's line text for a hit, "" outside the list.
  std::string DisplayText(int index) const override;
  // The searches fill the list; it loads nothing.
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  // Deletes every row; true when the list is empty afterwards.
  bool DeleteAll() override;

  CSearchHit* GetHitAt(int index) const;
};
