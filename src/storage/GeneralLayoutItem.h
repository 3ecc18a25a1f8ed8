#pragma once
// The look and start-up switches and the search limit, kept in the settings entry "GeneralLayout".
#include <string>

#include "framework/KeyedItem.h"

class CGeneralLayoutItem : public CKeyedItem {
public:
  static constexpr int kType = 2015;

  int GetType() const override { return kType; }
  void AppendKey(std::string& key) const override;
  // FirstTime is always written as "0": a start that reaches the main window ends the first start.
  CSettingsEntry* ToEntry() const override;
  // Reads the values by line position; only the exact text "0" switches a flag off.
  bool FromEntry(const CSettingsEntry& entry) override;

  int GetDesign() const { return m_design; }
  void SetDesign(int value) { m_design = value; }
  int GetStartScreen() const { return m_startScreen; }
  void SetStartScreen(int value) { m_startScreen = value; }
  int GetFirstTime() const { return m_firstTime; }
  void SetFirstTime(int value) { m_firstTime = value; }
  const std::string& GetSearchLimit() const { return m_searchLimit; }
  void SetSearchLimit(const std::string& value) { m_searchLimit = value; }
  const std::string& GetDefaultSprache() const { return m_defaultSprache; }
  void SetDefaultSprache(const std::string& value) { m_defaultSprache = value; }

private:
  int m_design = 0;
  int m_startScreen = 1;
  int m_firstTime = 1;
  std::string m_searchLimit;
  std::string m_defaultSprache = "01";
};
