/*
 * Holds an entry's lines in a vector that copies share until AddLine gives the entry its own,
 * while reads go through GetLine, which answers a bad index or an entry without lines with an
 * empty string.
 */
#include "storage/SettingsEntry.h"

#include "framework/ItemPtrList.h"

#include <cstring>

void CSettingsEntry::AddLine(const std::string& line)
{
  if (!m_lines)
    m_lines = std::make_shared<std::vector<std::string>>();
  else if (m_lines.use_count() > 1)
    m_lines = std::make_shared<std::vector<std::string>>(*m_lines);
  m_lines->push_back(line);
}

std::string CSettingsEntry::GetLine(int index) const
{
  if (index < 0 || index >= GetLineCount()) return std::string();
  return (*m_lines)[static_cast<size_t>(index)];
}

std::string CSettingsEntry::GetValue(int index) const
{
  const std::string line = GetLine(index);
  const size_t sep = line.find(kSettingsSeparator);
  if (sep == std::string::npos) return std::string();
  // Only the first separator is skipped, so a later one stays in the value.
  return line.substr(sep + std::strlen(kSettingsSeparator));
}

void CSettingsEntry::DeleteList(CItemPtrList* list)
{
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) delete static_cast<CSettingsEntry*>(list->GetAt(i));
  delete list;
}
