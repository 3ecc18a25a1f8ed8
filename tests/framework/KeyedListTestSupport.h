#pragma once
// Small keyed items and a concrete keyed list for the framework tests.
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

#include <string>
#include <vector>

class CTestItem : public CKeyedItem {
public:
  explicit CTestItem(std::string key, int tag = 0) : m_key(std::move(key)), m_tag(tag) {}
  int GetType() const override { return 7; }
  void AppendKey(std::string& key) const override { key += m_key; }
  void SetKey(const std::string& key) { m_key = key; }
  int Tag() const { return m_tag; }

private:
  std::string m_key;
  int m_tag;
};

// The three ways the system's lists dispose of their items.
enum class EDeleteMode { WalkIndexes, OffTheEnd, Nothing };

class CTestList : public CKeyedList {
public:
  explicit CTestList(EDeleteMode mode = EDeleteMode::WalkIndexes) : m_mode(mode) {}
  ~CTestList() override { Clear(); }

  std::string DisplayText(int index) const override { return "A" + KeyAt(index); }

  // Loader as the system's loaders work: each text becomes an item put first, duplicates refused;
  // it reports the number it took in the first text.
  bool Load(std::vector<std::string>& parameters) override
  {
    Clear();
    if (parameters.empty()) return false;
    int taken = 0;
    for (size_t i = 1; i < parameters.size(); ++i) {
      auto* item = new CTestItem(parameters[i]);
      if (InsertAt(0, item, true))
        ++taken;
      else
        delete item;
    }
    parameters[0] = std::to_string(taken);
    return true;
  }

  bool DeleteAll() override
  {
    ++deleteAllCalls;
    switch (m_mode) {
      case EDeleteMode::WalkIndexes:
        for (int i = 0; i < GetCount(); ++i) delete GetAt(i);
        return true;
      case EDeleteMode::OffTheEnd:
        while (GetCount() > 0) {
          CKeyedItem* item = GetAt(GetCount() - 1);
          if (!Remove(item)) break;
          delete item;
        }
        return GetCount() == 0;
      case EDeleteMode::Nothing: return false;
    }
    return false;
  }

  bool OnInserted(CKeyedItem* /*item*/) override
  {
    ++insertedCalls;
    return onInsertedResult;
  }
  bool CanRemove(CKeyedItem* /*item*/) override { return canRemove; }

  std::vector<std::string> Keys() const
  {
    std::vector<std::string> keys;
    for (int i = 0; i < GetCount(); ++i) keys.push_back(KeyAt(i));
    return keys;
  }

  int deleteAllCalls = 0;
  int insertedCalls = 0;
  bool onInsertedResult = true;
  bool canRemove = true;

private:
  EDeleteMode m_mode;
};
