#include "storage/SettingsProfile.h"

#include "framework/ItemPtrList.h"
#include "framework/Log.h"
#include "storage/SettingsEntry.h"
#include "storage/SettingsFolders.h"

#include <cstring>
#include <vector>

namespace {
const char* const kNameJoin = "{}{";

std::string SectionName(int typeId, const std::string& entryName)
{
  return std::to_string(typeId) + kNameJoin + entryName;
}
}  // namespace

CSettingsProfile::CSettingsProfile(const std::string& fileName)
{
  std::string path = fileName;
  if (path.empty() || path.front() != '/') {
    const std::string folder = CSettingsFolders::GetSettingsFolder();
    if (folder.empty()) return;
    path = folder + fileName;
  }
  // Said once, at the start: the choices made in this run would otherwise vanish without a word.
  if (!m_profile.Load(path))
    LogWarning("settings file [" + path + "] cannot be read or made: defaults are used and nothing is kept");
  else if (!m_profile.IsWritable())
    LogWarning("settings file [" + path + "] cannot be written (read-only file or folder): its settings are used, " +
               "changes made now are not kept");
}

void CSettingsProfile::WriteEntry(CSettingsEntry* entry)
{
  if (!entry) return;
  const std::string section = SectionName(entry->GetTypeId(), entry->GetName());
  const size_t sepLength = std::strlen(kSettingsSeparator);
  for (int i = 0; i < entry->GetLineCount(); ++i) {
    const std::string line = entry->GetLine(i);
    const size_t sep = line.find(kSettingsSeparator);
    if (sep == std::string::npos)
      m_profile.SetValue(section, line, std::string());
    else
      m_profile.SetValue(section, line.substr(0, sep), line.substr(sep + sepLength));
  }
  delete entry;
}

CItemPtrList* CSettingsProfile::ReadEntries(int typeId)
{
  auto* list = new CItemPtrList;
  const std::string typeText = std::to_string(typeId);
  std::vector<std::string> names;
  m_profile.GetSectionNames(names);
  for (size_t i = 1; i < names.size(); ++i) {
    if (names[i].find(typeText) == std::string::npos) continue;
    const size_t join = names[i].find(kNameJoin);
    CSettingsEntry* entry =
        join == std::string::npos ? nullptr : ReadEntry(typeId, names[i].substr(join + std::strlen(kNameJoin)));
    if (!entry) {
      CSettingsEntry::DeleteList(list);
      return nullptr;
    }
    list->InsertAt(entry, list->GetCount());
  }
  return list;
}

CSettingsEntry* CSettingsProfile::ReadEntry(int typeId, const std::string& entryName)
{
  const std::string section = SectionName(typeId, entryName);
  std::vector<std::string> names;
  m_profile.GetSectionNames(names);
  bool found = false;
  for (const auto& n : names)
    if (n == section) {
      found = true;
      break;
    }
  if (!found) return nullptr;

  auto* entry = new CSettingsEntry;
  entry->SetTypeId(typeId);
  entry->SetName(entryName);
  std::vector<std::string> keys;
  m_profile.GetSectionKeys(section, keys);
  for (const auto& key : keys)
    entry->AddLine(key + kSettingsSeparator + m_profile.GetValue(section, key, std::string()));
  return entry;
}
