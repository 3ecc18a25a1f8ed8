#include "controls/KeyedLines.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <string_view>

#include "controls/LineText.h"
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"

namespace {

// Where each line's text lies in the store made for sorting.
struct SSpan {
  size_t at;
  size_t size;
};

// The texts a sort compares, side by side in memory taken from the system and given back whole once
// the sort is done. From the heap, their some 16 MB for a list of 50,000 search hits would stay with
// the program after they were freed, as the heap keeps large blocks once it has given some back.
class CSortTexts {
public:
  explicit CSortTexts(size_t expected) { Reserve(std::max(expected, kMinRoom)); }
  ~CSortTexts()
  {
    if (m_data) ::munmap(m_data, m_room);
  }
  CSortTexts(const CSortTexts&) = delete;
  CSortTexts& operator=(const CSortTexts&) = delete;

  void Append(std::string_view text)
  {
    if (m_size + text.size() > m_room) Reserve(std::max(2 * m_room, m_size + text.size()));
    if (!text.empty()) std::memcpy(m_data + m_size, text.data(), text.size());
    m_size += text.size();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }
  size_t Size() const { return m_size; }
  std::string_view View(const SSpan& span) const { return std::string_view(m_data + span.at, span.size); }

private:
  static constexpr size_t kMinRoom = 1 << 20;

  // The system rounds the room up to whole pages itself.
  void Reserve(size_t room)
  {
    void* data = m_data ? ::mremap(m_data, m_room, room, MREMAP_MAYMOVE)
                        : ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<char*>(data);
    m_room = room;
  }

  char* m_data = nullptr;
  size_t m_size = 0;
  size_t m_room = 0;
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
    // The texts are made once, for the sort alone.
    CSortTexts texts(m_lines.size() * 128);
    std::vector<SSpan> spans;
    spans.reserve(m_lines.size());
    for (int i = 0; i < count; ++i) {
      const size_t at = texts.Size();
      texts.Append(list->DisplayText(i));
      texts.Append(kLineKeySeparator);
      texts.Append(list->KeyAt(i));
      spans.push_back(SSpan{at, texts.Size() - at});
    }
    std::stable_sort(m_lines.begin(), m_lines.end(), [&](int32_t a, int32_t b) {
      return CompareLineTexts(texts.View(spans[static_cast<size_t>(a)]), texts.View(spans[static_cast<size_t>(b)])) < 0;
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
