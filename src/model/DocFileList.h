#pragma once
// The documents of one information type for a model and language, narrowed to a navigation node,
// with heading entries for main groups whose documents lie only in sub groups and a heading "KG";
// or the documents of one hardware with their production-month validity. Owns its items.
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CDocRecord;
class CNodeTextSource;

class CDocFileList : public CKeyedList {
public:
  CDocFileList() = default;
  ~CDocFileList() override;

  // Where the hardware texts of the entries come from (not owned); none until set.
  void SetNodeTexts(const CNodeTextSource* source) { m_nodeTexts = source; }

  // Sort key: "KG" first, then each main group before its sub groups and each sub group before the
  // nodes below it; validity records by start.
  std::string DisplayText(int index) const override;
  // Brand, type, [hardware, [anchor-matched]] variant, language: four, five or six texts.
  // True when the list holds an item afterwards.
  bool Load(std::vector<std::string>& parameters) override;
  // Brand, type, hardware, variant, language, [anchor,] production month: the documents of the
  // hardware as validity records whose range holds the month. True when the list holds an item.
  bool LoadByHardware(std::vector<std::string>& parameters);
  bool DeleteAll() override;

  // Brand, type, hardware, variant, language (or without hardware): 1 a document of the type for
  // exactly the node, 2 documents only below it (for "KG": anywhere), 0 none.
  static int HasDocument(const std::vector<std::string>& parameters);

  bool HasHardware(const std::string& hardware) const;
  // Removes and deletes the heading entries of the hardware.
  void RemoveFlaggedHardware(const std::string& hardware);

  CDocRecord* GetRecordAt(int index) const;

private:
  std::string NodeText(std::string_view hardware) const;
  // The heading entry now in the list (put first, else appended), or null when it was refused.
  CDocRecord* AddHeading(const std::string& hardware, bool first);

  const CNodeTextSource* m_nodeTexts = nullptr;
};
