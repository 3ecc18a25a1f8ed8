#pragma once
// The program's private temporary folder; never written to the settings file.
#include <string>

#include "framework/KeyedItem.h"

class CTempFolderItem : public CKeyedItem {
public:
  static constexpr int kType = 2014;

  // Makes the folder when missing; empty when no private folder can be had.
  CTempFolderItem();

  int GetType() const override { return kType; }
  std::string GetKey() const override { return m_folder; }
  // Without a trailing "/".
  const std::string& GetFolder() const { return m_folder; }

private:
  std::string m_folder;
};
