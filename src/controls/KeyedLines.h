#pragma once
// The lines of a data-bound list control: "display text, 0x01, key". A line filled from a keyed list
// is kept as its item's place in the list and its text made when asked, since a list of 50,000 search
// hits would otherwise hold all its texts twice; a line added on its own keeps its text. Before the
// list changes under the lines, and when it ends, the lines filled from it take their texts.
// Plain text logic, without the toolkit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/KeyedListWatcher.h"

class CKeyedItem;
class CKeyedList;

class CKeyedLines : private IKeyedListWatcher {
public:
  CKeyedLines() = default;
  ~CKeyedLines();
  CKeyedLines(const CKeyedLines&) = delete;
  CKeyedLines& operator=(const CKeyedLines&) = delete;

  // One line for each item of the list (none for a null list), in list order, or in the order of
  // CompareLineTexts when sorted (lines of equal text in list order).
  void Fill(CKeyedList* list, bool sorted);
  void Clear();
  // The lines filled from a list take their texts now (the control is given another list).
  void KeepTexts();

  size_t Count() const { return m_lines.size(); }
  std::string Text(size_t line) const;
  std::string Key(size_t line) const;
  // The item of the line: the list's item with the line's key, null when the key is not in the list.
  CKeyedItem* ItemIn(const CKeyedList* list, size_t line) const;
  // Puts the line at the end, or where a sorted list puts it: after the lines that compare equal.
  size_t Insert(const std::string& text, bool sorted);
  void Erase(size_t line);
  // The first line whose key equals the key, -1 when none does.
  int FindKey(const std::string& key) const;

private:
  void OnListChanging(const CKeyedList& list) override;
  void OnListGone(const CKeyedList& list) override;
  void Unwatch();

  // The list the filled lines stand for, watched while any line stands for one of its items.
  CKeyedList* m_source = nullptr;
  // >= 0: the place of the line's item in m_source; < 0: the line's own text, m_texts[-1 - n].
  std::vector<int32_t> m_lines;
  std::vector<std::string> m_texts;
};
