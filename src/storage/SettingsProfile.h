#pragma once
// Maps settings entries onto the sections and keys of the settings file: one section per entry,
// named type id + "{}{" + entry name, one key line per entry line.
#include "storage/Profile.h"

#include <string>

class CItemPtrList;
class CSettingsEntry;

class CSettingsProfile {
public:
  // An absolute path is used as it is; any other name goes into the settings folder. Without a
  // settings folder the profile lives in memory only and is never written.
  explicit CSettingsProfile(const std::string& fileName);
  virtual ~CSettingsProfile() = default;

  // Stores the entry's lines and deletes the entry.
  void WriteEntry(CSettingsEntry* entry);
  // Writes the changes of this run now instead of at the end. False when they were due and could not
  // be written (a full file system, a folder that became read-only): logged once with the file and
  // why, and not tried again at the end. True when there was nothing to write, also for a file whose
  // changes are not kept (KeepsChanges), which was told when it was read.
  bool WriteNow();
  // New entries of every section whose name holds the type id, in section order; null when one of
  // them cannot be read back. The caller owns the list and the entries (CSettingsEntry::DeleteList).
  CItemPtrList* ReadEntries(int typeId);
  // A new entry for the section of exactly that name, null when there is none.
  CSettingsEntry* ReadEntry(int typeId, const std::string& entryName);

  CProfile& GetProfile() { return m_profile; }
  // Whether the changes of this run reach the file at the end; false for a file or folder that is
  // read-only, or none that could be made.
  bool KeepsChanges() const { return m_keepsChanges; }
  const std::string& GetPath() const { return m_path; }

private:
  // A new entry with the lines of that section.
  CSettingsEntry* MakeEntry(int typeId, const std::string& entryName, int section) const;

  CProfile m_profile{4};
  std::string m_path;
  bool m_keepsChanges = false;
};
