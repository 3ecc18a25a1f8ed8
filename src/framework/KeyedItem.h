#pragma once
// Base of every keyed object: records, tree entries, settings items, search hits, tool rows.
#include <string>

class CSettingsEntry;

class CKeyedItem {
public:
  virtual ~CKeyedItem() = default;
  virtual int GetType() const = 0;
  // The item's key, as AppendKey writes it.
  std::string GetKey() const;
  // Appends the item's key: the lists make every item's key in one buffer they keep, not a string each.
  virtual void AppendKey(std::string& key) const = 0;
  // A new settings entry describing the item (the caller owns it), or none.
  virtual CSettingsEntry* ToEntry() const { return nullptr; }
  virtual bool FromEntry(const CSettingsEntry& /*entry*/) { return false; }
  virtual bool IsLess(const CKeyedItem& other) const;
  virtual bool IsGreater(const CKeyedItem& other) const;
  virtual bool IsEqual(const CKeyedItem& other) const;

  // Key order: byte-wise on unsigned bytes, a prefix sorts first, case-sensitive.
  static int CompareKeys(const std::string& a, const std::string& b);
};
