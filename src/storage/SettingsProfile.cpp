#include "storage/SettingsProfile.h"

#include "framework/ItemPtrList.h"
#include "framework/Log.h"
#include "storage/SettingsEntry.h"
#include "storage/SettingsFolders.h"

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
const char* const kNameJoin = "{}{";

struct SListDelete {
  void operator()(CItemPtrList* list) const { CSettingsEntry::DeleteList(list); }
};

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
  m_path = path;
  // Said once, at the start: the choices made in this run would otherwise vanish without a word.
  const bool loaded = m_profile.Load(path);
  m_keepsChanges = loaded && m_profile.IsWritable();
  if (!loaded)
    LogWarning("settings file [" + path + "] cannot be read or made: defaults are used and nothing is kept");
  else if (m_profile.IsTooLarge())
    // No run of the program wrote it; the settings of this run replace it at the end.
    LogWarning("settings file [" + path + "] is larger than the " + std::to_string(CProfile::kMaxFileBytes) +
               " bytes of any the program writes: it is not read, defaults are used" +
               (m_profile.IsWritable() ? " and it is rewritten at the end" : ""));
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

bool CSettingsProfile::WriteNow()
{
  std::string why;
  if (m_profile.Save(why) || why.empty()) return true;
  LogError("settings file [" + m_path + "] cannot be written: " + why + "; the settings of this run are not kept");
  return false;
}

CItemPtrList* CSettingsProfile::ReadEntries(int typeId)
{
  std::unique_ptr<CItemPtrList, SListDelete> list(new CItemPtrList);
  const std::string typeText = std::to_string(typeId);
  std::vector<std::string> names;
  m_profile.GetSectionNames(names);
  // The entry read first from each section: another name that leads to the same section gets a copy,
  // which shares its lines.
  std::unordered_map<int, const CSettingsEntry*> readFrom;
  for (size_t i = 1; i < names.size(); ++i) {
    if (names[i].find(typeText) == std::string::npos) continue;
    const size_t join = names[i].find(kNameJoin);
    if (join == std::string::npos) return nullptr;
    const std::string entryName = names[i].substr(join + std::strlen(kNameJoin));
    const std::string section = SectionName(typeId, entryName);
    if (m_profile.FindSectionExact(section) < 0) return nullptr;
    const int number = m_profile.FindSection(section);
    std::unique_ptr<CSettingsEntry> entry;
    if (const auto read = readFrom.find(number); read != readFrom.end()) {
      entry = std::make_unique<CSettingsEntry>(*read->second);
      entry->SetName(entryName);
    } else {
      entry.reset(MakeEntry(typeId, entryName, number));
      readFrom.emplace(number, entry.get());
    }
    list->InsertAt(entry.release(), list->GetCount());
  }
  return list.release();
}

CSettingsEntry* CSettingsProfile::ReadEntry(int typeId, const std::string& entryName)
{
  const std::string section = SectionName(typeId, entryName);
  // The exact name must be there; the lines are those of the first section of the name in any case.
  if (m_profile.FindSectionExact(section) < 0) return nullptr;
  return MakeEntry(typeId, entryName, m_profile.FindSection(section));
}

CSettingsEntry* CSettingsProfile::MakeEntry(int typeId, const std::string& entryName, int section) const
{
  auto* entry = new CSettingsEntry;
  entry->SetTypeId(typeId);
  entry->SetName(entryName);
  // Each key with the value of its last line in the section.
  if (const CProfileSection* sec = m_profile.GetSection(section))
    for (const std::string& key : sec->GetKeys())
      entry->AddLine(key + kSettingsSeparator + m_profile.GetSectionValue(section, key, std::string()));
  return entry;
}
