#pragma once
// The program's private temporary folder; never written to the settings file.
#include <string>
#include <utility>

#include "framework/KeyedItem.h"

class CTempFolderItem : public CKeyedItem {
public:
  static constexpr int kType = 2014;

  // Makes the folder when missing; empty when no private folder can be had (GetFailure says why).
  CTempFolderItem();
  // An item for a folder had otherwise: folder "" with the reason there is none.
  CTempFolderItem(std::string folder, std::string failure) : m_folder(std::move(folder)), m_failure(std::move(failure))
  {}

  int GetType() const override { return kType; }
  void AppendKey(std::string& key) const override { key += m_folder; }
  // Without a trailing "/".
  const std::string& GetFolder() const { return m_folder; }
  const std::string& GetFailure() const { return m_failure; }

private:
  std::string m_folder;
  std::string m_failure;
};
