/*
 * Settles where the settings file lies and hands entries to the one profile object that reads and
 * writes it. The constructor fixes the path, the calls in between are passed on, and the
 * destructor does the final save and cleanup.
 */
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
    // Moved before the profile gets the path, so that it finds the older settings there.
    CSettingsFolders::MoveOldFile(CSettingsFolders::GetOldSettingsPath(), path);
  }
  m_profile = std::make_unique<CSettingsProfile>(path);
}

CSettingsFile::~CSettingsFile()
{
  // The profile writes the file when it changed; a file the read made and nothing was written to goes.
  CProfile& profile = m_profile->GetProfile();
  // Saving has to come first: RemoveMadeFile takes away only a file that is still empty.
  profile.SaveAtEnd();
  profile.RemoveMadeFile();
}

bool CSettingsFile::WriteNow() { return m_profile->WriteNow(); }

std::string CSettingsFile::GetSettingsFolder() { return CSettingsFolders::GetSettingsFolder(); }

bool CSettingsFile::KeepsChanges() const { return m_profile->KeepsChanges(); }

std::string CSettingsFile::GetFilePath() const { return m_profile->GetPath(); }

void CSettingsFile::WriteEntry(CSettingsEntry* entry) { m_profile->WriteEntry(entry); }

CItemPtrList* CSettingsFile::ReadEntries(int typeId) { return m_profile->ReadEntries(typeId); }
