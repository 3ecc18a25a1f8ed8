/*
 * Keeps a section's lines in two parallel vectors in file order, with a hash map from each key,
 * folded when case is ignored, to its last line. Repeated keys stay as separate lines. Adding and
 * removing both keep the map in step, so a lookup scans nothing.
 */
#include "storage/ProfileSection.h"

#include <cstddef>
#include <utility>

#include "framework/AsciiCase.h"

bool CProfileSection::NamesEqual(const std::string& a, const std::string& b, bool ignoreCase)
{
  return ignoreCase ? EqualsNoCase(a, b) : a == b;
}

std::string CProfileSection::IndexKey(const std::string& key) const { return m_ignoreCase ? LowerAscii(key) : key; }

void CProfileSection::AddLine(std::string key, std::string value)
{
  // Taken before the push, the count is the new line's position; a repeated key overwrites its
  // entry.
  m_lastOfKey[IndexKey(key)] = GetCount();
  m_keys.push_back(std::move(key));
  m_values.push_back(std::move(value));
}

int CProfileSection::FindKey(const std::string& key) const
{
  const auto found = m_lastOfKey.find(IndexKey(key));
  return found == m_lastOfKey.end() ? -1 : found->second;
}

int CProfileSection::RemoveKey(const std::string& key)
{
  int removed = 0;
  // Runs backwards so that an erase shifts only lines already checked.
  for (size_t i = m_keys.size(); i-- > 0;) {
    if (!NamesEqual(m_keys[i], key, m_ignoreCase)) continue;
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
    ++removed;
  }
  if (removed > 0) {
    // The lines after the removed ones moved up.
    m_lastOfKey.clear();
    for (size_t i = 0; i < m_keys.size(); ++i) m_lastOfKey[IndexKey(m_keys[i])] = static_cast<int>(i);
  }
  return removed;
}
