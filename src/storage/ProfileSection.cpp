#include "storage/ProfileSection.h"

namespace {
unsigned char FoldAscii(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

bool CProfileSection::NamesEqual(const std::string& a, const std::string& b, bool ignoreCase)
{
  if (a.size() != b.size()) return false;
  if (!ignoreCase) return a == b;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void CProfileSection::AddLine(const std::string& key, const std::string& value)
{
  m_keys.push_back(key);
  m_values.push_back(value);
}

int CProfileSection::FindKey(const std::string& key, bool ignoreCase) const
{
  for (int i = GetCount() - 1; i >= 0; --i)
    if (NamesEqual(m_keys[static_cast<size_t>(i)], key, ignoreCase)) return i;
  return -1;
}
