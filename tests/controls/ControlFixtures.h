#pragma once
// Small keyed items, lists, a tree model and a recording painter for the control tests.
#include <memory>
#include <string>
#include <vector>

#include "controls/ItemPainter.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"
#include "framework/TreeModel.h"
#include "framework/TreeNode.h"

class CRowItem : public CKeyedItem {
public:
  CRowItem(std::string key, std::string text, int width = 100, int height = 18)
      : key(std::move(key)), text(std::move(text)), width(width), height(height)
  {}
  int GetType() const override { return 9; }
  void AppendKey(std::string& out) const override { out += key; }
  std::string key;
  std::string text;
  int width;
  int height;
};

// Owns its items; the display text of an item is its text.
class CRowList : public CKeyedList {
public:
  ~CRowList() override { Clear(); }
  CRowItem* Add(const std::string& key, const std::string& text, int width = 100, int height = 18)
  {
    auto* item = new CRowItem(key, text, width, height);
    InsertAt(GetCount(), item, false);
    return item;
  }
  std::string DisplayText(int index) const override
  {
    auto* item = static_cast<CRowItem*>(GetAt(index));
    return item ? item->text : std::string();
  }
  bool Load(std::vector<std::string>&) override { return false; }
  bool DeleteAll() override
  {
    for (int i = 0; i < GetCount(); ++i) delete GetAt(i);
    return true;
  }
};

// Answers each item's height and width and remembers every call.
class CRecordingPainter : public CItemPainter {
public:
  struct SCall {
    std::string key;  // "" for no item
    bool draw;
    bool selected;
  };
  int Paint(wxDC& /*dc*/, CKeyedItem* item, wxRect /*rect*/, bool draw, bool selected) override
  {
    calls.push_back({item ? item->GetKey() : std::string(), draw, selected});
    auto* row = static_cast<CRowItem*>(item);
    if (!row) return 0;
    if (!draw) SetLastWidth(row->width);
    return row->height;
  }
  void InitFonts() override { ++initFonts; }
  int Measured() const
  {
    int n = 0;
    for (const SCall& c : calls) n += c.draw ? 0 : 1;
    return n;
  }
  const SCall* LastDrawOf(const std::string& key) const
  {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->draw && it->key == key) return &*it;
    return nullptr;
  }
  using CItemPainter::SetLastWidth;
  std::vector<SCall> calls;
  int initFonts = 0;
};

// A tree model built in code: nodes carry CRowItem items, display text = the item's text.
class CTestTreeModel : public CTreeModel {
public:
  ~CTestTreeModel() override { Clear(); }
  CTreeNode* MakeRoot(const std::string& key, const std::string& text)
  {
    auto* root = new CTreeNode(new CRowItem(key, text), nullptr);
    SetRoot(root);
    return root;
  }
  static CTreeNode* Child(CTreeNode* parent, int order, const std::string& key, const std::string& text)
  {
    return parent->AddChild(order, new CRowItem(key, text));
  }
  bool Load(std::vector<std::string>&) override { return false; }
  bool DeleteAll() override { return true; }
  std::string DisplayText(const CTreeNode* node) const override
  {
    auto* item = node ? static_cast<CRowItem*>(node->GetItem()) : nullptr;
    return item ? item->text : std::string();
  }
};
