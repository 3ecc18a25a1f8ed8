#include "search/SearchHitTexts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// A hit of its own needs a few texts, a search's hits a few megabytes: the chunks grow from the first.
constexpr size_t kFirstChunkSize = 256;
constexpr size_t kChunkSize = 64 * 1024;

}  // namespace

CSearchHitTexts::CSearchHitTexts() : m_texts{std::string_view()} {}

CSearchHitTexts::Place CSearchHitTexts::Add(std::string_view text)
{
  if (text.empty()) return 0;
  auto known = m_known.find(text);
  if (known != m_known.end()) return known->second;
  const Place place = Store(text);
  m_known.emplace(m_texts[place], place);
  return place;
}

CSearchHitTexts::Place CSearchHitTexts::AddOnce(std::string_view text) { return text.empty() ? 0 : Store(text); }

CSearchHitTexts::Place CSearchHitTexts::Store(std::string_view text)
{
  if (m_texts.size() >= UINT32_MAX) throw std::length_error("too many texts of search hits");
  if (m_chunks.empty() || m_chunkSize - m_chunkUsed < text.size()) {
    const size_t next = m_chunks.empty() ? kFirstChunkSize : std::min(kChunkSize, m_chunkSize * 2);
    // A text longer than that gets a chunk of its own size.
    m_chunkSize = std::max(next, text.size());
    m_chunks.push_back(std::make_unique<char[]>(m_chunkSize));
    m_chunkUsed = 0;
  }
  char* at = m_chunks.back().get() + m_chunkUsed;
  std::memcpy(at, text.data(), text.size());
  m_chunkUsed += text.size();
  m_texts.emplace_back(at, text.size());
  return static_cast<Place>(m_texts.size() - 1);
}
