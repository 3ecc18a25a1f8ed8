#pragma once
// The program's settings file TessidDB.ini in the settings folder. Finds the file (moving an older
// copy from the home folder once) and stores settings entries in it; the file is written when the
// object is destroyed, and only when something changed.
#include <memory>
#include <string>

class CItemPtrList;
class CSettingsEntry;
class CSettingsProfile;

class CSettingsFile {
public:
  CSettingsFile();
  virtual ~CSettingsFile();
  CSettingsFile(const CSettingsFile&) = delete;
  CSettingsFile& operator=(const CSettingsFile&) = delete;

  // Ownership of the entry passes.
  void WriteEntry(CSettingsEntry* entry);
  // See CSettingsProfile::ReadEntries.
  CItemPtrList* ReadEntries(int typeId);

  // Whether the changes of this run are written at the end (CSettingsProfile::KeepsChanges), and
  // the file they would go to ("" without a settings folder).
  bool KeepsChanges() const;
  std::string GetFilePath() const;

  // The settings folder with its trailing "/", made when missing; "" when there is none.
  static std::string GetSettingsFolder();

protected:
  CSettingsProfile* GetSettingsProfile() { return m_profile.get(); }

private:
  std::unique_ptr<CSettingsProfile> m_profile;
};
