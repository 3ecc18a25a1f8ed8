#pragma once
// An ini-style file held in memory: sections of key=value lines. It is loaded whole once and written
// back whole when it is destroyed, only when a section or key was added or a value changed.
#include "storage/ProfileSection.h"

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CProfile {
public:
  // Section names never depend on letter case; keys, and values when a change is judged, do not
  // either unless the file keeps them exact.
  enum class EKeyCase { Ignored, Exact };

  // Larger than any file of ours by far (they hold a few sections of a few keys): a larger file is
  // not ours and is not read.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  explicit CProfile(int growStep = 4, EKeyCase keyCase = EKeyCase::Ignored);
  virtual ~CProfile();
  CProfile(const CProfile&) = delete;
  CProfile& operator=(const CProfile&) = delete;

  // Reads the file, creating it empty when it is missing. A file that cannot be written (read-only
  // file or folder) is read all the same and never written (IsWritable). False when there is nothing
  // to read: the profile then stays empty and is never written. A file larger than kMaxFileBytes is
  // not read (IsTooLarge): the profile stays empty but bound to the file, which Save replaces.
  bool Load(const std::string& fileName);
  // Reads an existing file only to look values up: a missing file is not created, a read-only one is
  // read, and the profile is bound to no file, so nothing is ever written. False when it cannot be read
  // or is larger than kMaxFileBytes.
  bool LoadForReading(const std::string& fileName);
  // The same on a file's text: bound to no file, never written.
  void LoadText(const std::string& text);

  // Number of the first section of that name, -1 when none.
  int FindSection(const std::string& name) const;
  // The same for exactly that name, letter case included.
  int FindSectionExact(const std::string& name) const;
  // The section of that number, null when there is none.
  const CProfileSection* GetSection(int section) const;
  // Position of the last key of that name in the section, -1 when none.
  int FindKey(int section, const std::string& key) const;
  // The value cut before its last ";", or the default when the section or key is missing.
  std::string GetValue(const std::string& section, const std::string& key, const std::string& def) const;
  // The same in the section of that number.
  std::string GetSectionValue(int section, const std::string& key, const std::string& def) const;
  // The value as it stands in the file; false, and value untouched, when the section or key is missing.
  bool FindValue(const std::string& section, const std::string& key, std::string& value) const;
  // Creates the section and the key as needed. Refused (false, nothing changes, one log line with the
  // key and why) when the text could not be read back as written: CR or LF anywhere, "=" in the key,
  // or a key line that would read as a section header.
  bool SetValue(const std::string& section, const std::string& key, const std::string& value);
  // Whether SetValue takes these texts.
  static bool CanStore(const std::string& section, const std::string& key, const std::string& value);
  // Why SetValue would refuse these texts; empty when it takes them.
  static std::string WhyNotStorable(const std::string& section, const std::string& key, const std::string& value);
  // The log line of a value that is not stored: key, section, file (when there is one) and why.
  static std::string NotStoredLine(const std::string& section, const std::string& key, const std::string& file,
                                   const std::string& why);
  // Removes every line of the key from every section of that name; false when there was none.
  bool RemoveKey(const std::string& section, const std::string& key);
  void GetSectionKeys(const std::string& section, std::vector<std::string>& keys) const;
  void GetSectionNames(std::vector<std::string>& names) const;

  // Writes the file when the profile changed: a new file beside it, renamed over the old one, so a
  // failed write loses nothing. False when nothing was written; changes that could not be written
  // (a full file system, a folder that became read-only) are logged once with the file and why.
  // Once written, the profile counts as unchanged again.
  bool Save();
  // The same for a caller that tells the failure itself: why says why changes were not written,
  // nothing is logged. why stays empty when there was nothing to write or the profile may not write
  // (no file, or one that was read-only when it was loaded).
  bool Save(std::string& why);
  // What the destructor does: Save when the profile was loaded for writing, unless a save failed
  // before (it has been told).
  void SaveAtEnd();
  // Takes away the file Load made when there was none, while it is still that very file and empty:
  // a profile that wrote nothing leaves no file where there was none. False when nothing was removed.
  bool RemoveMadeFile();
  void Clear();

  // The file text as Save writes it.
  std::string ToText() const;

  bool IsChanged() const { return m_changed; }
  bool IsLoaded() const { return !m_fileName.empty(); }
  // Whether Save may write the loaded file; false after a load from a file or folder that is read-only.
  bool IsWritable() const { return m_writable; }
  // Whether the last load found a file larger than kMaxFileBytes and so read nothing.
  bool IsTooLarge() const { return m_tooLarge; }
  const std::string& GetFileName() const { return m_fileName; }

private:
  void Parse(const std::string& text);
  void NewSection();
  void EnsureSections(size_t count);
  void RecordName(int section, const std::string& name);
  void IndexName(int section);

  std::vector<CProfileSection> m_sections;  // by section number; section 0 holds the lines before any header
  std::vector<std::string> m_sectionNames;  // recorded with a section's first key line
  // The first section of each name, folded and exact: a file of many sections is not searched once
  // per lookup.
  std::unordered_map<std::string, int> m_firstOfName;
  std::unordered_map<std::string, int> m_firstOfExactName;
  int m_lastSection = 0;
  int m_growStep;
  bool m_keysIgnoreCase;
  bool m_saveOnClose = false;
  std::string m_fileName;
  bool m_writable = false;
  bool m_changed = false;
  bool m_tooLarge = false;
  bool m_saveFailed = false;  // told once; the destructor does not try again
  // The file Load made, when there was none before.
  dev_t m_madeDevice = 0;
  ino_t m_madeInode = 0;
};
