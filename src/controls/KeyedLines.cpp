#include "controls/KeyedLines.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "controls/LineText.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

namespace {

// Where each line's text lies in one store made for sorting.
struct SSpan {
  size_t at;
  size_t size;
};

}  // namespace

CKeyedLines::~CKeyedLines() { Unwatch(); }

void CKeyedLines::Fill(CKeyedList* list, bool sorted)
{
  Clear();
  const int count = list ? list->GetCount() : 0;
  if (count == 0) return;
  m_lines.resize(static_cast<size_t>(count));
  std::iota(m_lines.begin(), m_lines.end(), 0);
  if (sorted) {
    // The texts are made once, side by side, for the sort alone.
    std::string store;
    std::vector<SSpan> spans;
    spans.reserve(m_lines.size());
    for (int i = 0; i < count; ++i) {
      const size_t at = store.size();
      store += list->DisplayText(i);
      store += kLineKeySeparator;
      store += list->KeyAt(i);
      spans.push_back(SSpan{at, store.size() - at});
    }
    const std::string_view texts(store);
    std::stable_sort(m_lines.begin(), m_lines.end(), [&](int32_t a, int32_t b) {
      const SSpan& x = spans[static_cast<size_t>(a)];
      const SSpan& y = spans[static_cast<size_t>(b)];
      return CompareLineTexts(texts.substr(x.at, x.size), texts.substr(y.at, y.size)) < 0;
    });
  }
  m_source = list;
  list->Watch(this);
}

void CKeyedLines::Clear()
{
  Unwatch();
  m_lines.clear();
  m_texts.clear();
}

void CKeyedLines::KeepTexts()
{
  if (!m_source) return;
  for (int32_t& line : m_lines) {
    if (line < 0) continue;
    m_texts.push_back(MakeLineText(m_source->DisplayText(line), m_source->KeyAt(line)));
    line = -static_cast<int32_t>(m_texts.size());
  }
  Unwatch();
}

std::string CKeyedLines::Text(size_t line) const
{
  if (line >= m_lines.size()) return std::string();
  const int32_t n = m_lines[line];
  if (n < 0) return m_texts[static_cast<size_t>(-1 - n)];
  return MakeLineText(m_source->DisplayText(n), m_source->KeyAt(n));
}

std::string CKeyedLines::Key(size_t line) const
{
  if (line >= m_lines.size()) return std::string();
  const int32_t n = m_lines[line];
  if (n < 0) return LineKey(m_texts[static_cast<size_t>(-1 - n)]);
  return m_source->KeyAt(n);
}

CKeyedItem* CKeyedLines::ItemIn(const CKeyedList* list, size_t line) const
{
  if (!list || line >= m_lines.size()) return nullptr;
  // By the key even for a line of the list's own item: of several items with one key, the list's
  // Find answers the one every line with that key stands for.
  return list->Find(Key(line));
}

size_t CKeyedLines::Insert(const std::string& text, bool sorted)
{
  size_t pos = m_lines.size();
  if (sorted) {
    size_t low = 0, high = m_lines.size();
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (CompareLineTexts(text, Text(mid)) < 0)
        high = mid;
      else
        low = mid + 1;
    }
    pos = low;
  }
  m_texts.push_back(text);
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(pos), -static_cast<int32_t>(m_texts.size()));
  return pos;
}

void CKeyedLines::Erase(size_t line)
{
  if (line >= m_lines.size()) return;
  const int32_t n = m_lines[line];
  // An own text's room stays taken until the lines are cleared; its text goes now.
  if (n < 0) std::string().swap(m_texts[static_cast<size_t>(-1 - n)]);
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(line));
}

int CKeyedLines::FindKey(const std::string& key) const
{
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (CKeyedItem::CompareKeys(Key(i), key) == 0) return static_cast<int>(i);
  return -1;
}

void CKeyedLines::OnListChanging(const CKeyedList& /*list*/) { KeepTexts(); }

void CKeyedLines::OnListGone(const CKeyedList& /*list*/)
{
  // Too late to read the texts: the list's own part is gone. Its lines show nothing from here on.
  m_source = nullptr;
  for (int32_t& line : m_lines) {
    if (line < 0) continue;
    m_texts.emplace_back();
    line = -static_cast<int32_t>(m_texts.size());
  }
}

void CKeyedLines::Unwatch()
{
  if (m_source) m_source->Unwatch(this);
  m_source = nullptr;
}
