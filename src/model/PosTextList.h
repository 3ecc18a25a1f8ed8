#pragma once
// The position texts of one information type for a model and language, narrowed to a navigation
// node, with one heading entry per hardware; plus texts are attached to their document's position
// text. Owns its CDocReference items.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CDocReference;
class CNodeTextSource;

class CPosTextList : public CKeyedList {
public:
  CPosTextList() = default;
  ~CPosTextList() override;

  // Where the heading texts come from (not owned); none until set.
  void SetNodeTexts(const CNodeTextSource* source) { m_nodeTexts = source; }

  // Sort key: "KG" first (heading before texts), then each main group before its sub groups.
  std::string DisplayText(int index) const override;
  // Brand, type, hardware, variant, language, anchor; or brand, type, variant, language. True when
  // the rows were read to their end.
  bool Load(std::vector<std::string>& parameters) override;
  bool DeleteAll() override;

  CDocReference* GetReferenceAt(int index) const;

private:
  const CNodeTextSource* m_nodeTexts = nullptr;
};
