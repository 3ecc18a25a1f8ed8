#include "storage/SettingsFile.h"

#include "storage/SettingsFolders.h"
#include "storage/SettingsProfile.h"

namespace {
const char* const kFileName = "TessidDB.ini";
}

CSettingsFile::CSettingsFile()
{
  const std::string folder = GetSettingsFolder();
  std::string path = kFileName;
  if (!folder.empty()) {
    path = folder + kFileName;
    CSettingsFolders::MoveOldFile(CSettingsFolders::GetOldSettingsPath(), path);
  }
  m_profile = std::make_unique<CSettingsProfile>(path);
}

// The profile writes the file when it changed.
CSettingsFile::~CSettingsFile() = default;

std::string CSettingsFile::GetSettingsFolder() { return CSettingsFolders::GetSettingsFolder(); }

bool CSettingsFile::KeepsChanges() const { return m_profile->KeepsChanges(); }

std::string CSettingsFile::GetFilePath() const { return m_profile->GetPath(); }

void CSettingsFile::WriteEntry(CSettingsEntry* entry) { m_profile->WriteEntry(entry); }

CItemPtrList* CSettingsFile::ReadEntries(int typeId) { return m_profile->ReadEntries(typeId); }
