#pragma once
// The program's settings file TessidDB.ini in the settings folder. Finds the file (moving an older
// copy from the home folder once) and stores settings entries in it; the file is written when the
// object is destroyed, and only when something changed. A file that did not exist before is made
// when it is read; when the run never wrote it (a first start left before its end), it is taken away
// again, so that such a run leaves the settings as it found them.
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

  // Writes the changes of this run now (CSettingsProfile::WriteNow); false when they could not be
  // written, which has been logged.
  bool WriteNow();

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
