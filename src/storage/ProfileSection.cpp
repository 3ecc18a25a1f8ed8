#include "storage/ProfileSection.h"

#include <cstddef>
#include <utility>

#include "framework/AsciiCase.h"

bool CProfileSection::NamesEqual(const std::string& a, const std::string& b, bool ignoreCase)
{
  return ignoreCase ? EqualsNoCase(a, b) : a == b;
}

void CProfileSection::AddLine(std::string key, std::string value)
{
  m_keys.push_back(std::move(key));
  m_values.push_back(std::move(value));
}

int CProfileSection::FindKey(const std::string& key, bool ignoreCase) const
{
  for (int i = GetCount() - 1; i >= 0; --i)
    if (NamesEqual(m_keys[static_cast<size_t>(i)], key, ignoreCase)) return i;
  return -1;
}

int CProfileSection::RemoveKey(const std::string& key, bool ignoreCase)
{
  int removed = 0;
  for (size_t i = m_keys.size(); i-- > 0;) {
    if (!NamesEqual(m_keys[i], key, ignoreCase)) continue;
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
    ++removed;
  }
  return removed;
}
