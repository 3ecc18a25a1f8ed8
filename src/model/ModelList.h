#pragma once
// The motorcycle models of the current language, the all-models entry first; or the models that
// use one special tool. Owns its CModelInfo items.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CModelInfo;

class CModelList : public CKeyedList {
public:
  CModelList() = default;
  ~CModelList() override;

  // Sort key: the all-models entry first, models for the United States last, then by name.
  std::string DisplayText(int index) const override;
  // Every model of the current language; the parameters are not used. False without a database or
  // after a database failure (the models read so far stay).
  bool Load(std::vector<std::string>& parameters) override;
  // The models whose documents link to the tool document (brand, type, hardware, language, anchor),
  // directly or through a second link. True when at least one model was added.
  bool LoadSpecialToolModels(std::vector<std::string>& parameters);
  bool DeleteAll() override;

  CModelInfo* GetModelAt(int index) const;
};
