#pragma once
// A small file of named values in sections ("[section]", then "key=value" lines), read fresh and
// written back whole at every call, so that a value set by one part of the program is what the next
// reader sees. It keeps the web view's page-setup and font values that are saved, set and restored
// around a print. The format is the settings file's (CProfile reads and writes it); here keys and
// values are bytes kept exactly as given: nothing is trimmed, no letter case is ignored but in
// section names.
#include <string>

class CKeyValueFile {
public:
  // path: the file; it need not exist yet.
  explicit CKeyValueFile(std::string path);

  // WebView.ini in the settings folder; "" without a settings folder.
  static std::string DefaultPath();

  const std::string& GetPath() const { return m_path; }

  // False, and value untouched, when the file, the section or the key is missing.
  bool Read(const std::string& section, const std::string& key, std::string& value) const;
  // Creates the file, the section or the key when missing. False when the file cannot be written
  // (a read-only one is left alone) or a text could not be read back as written (a line break, a
  // NUL, "=" in the key).
  bool Write(const std::string& section, const std::string& key, const std::string& value);
  // True when the key is gone afterwards (also when it never was there).
  bool Remove(const std::string& section, const std::string& key);

private:
  std::string m_path;
};
