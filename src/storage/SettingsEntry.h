#pragma once
// The exchange record between a settings item and the settings file: a type id, a name and lines of
// key, separator and value.
#include <memory>
#include <string>
#include <vector>

class CItemPtrList;

// Joins key and value inside an entry line; it never reaches the file.
inline constexpr const char* kSettingsSeparator = "\xBF\x3F\xBF";

class CSettingsEntry {
public:
  CSettingsEntry() = default;
  virtual ~CSettingsEntry() = default;

  // Callers pass key + kSettingsSeparator + value.
  void AddLine(const std::string& line);
  void SetName(const std::string& name) { m_name = name; }
  void SetTypeId(int typeId) { m_typeId = typeId; }

  // "" for an index out of range.
  std::string GetLine(int index) const;
  // The part of the line after its first separator; "" for an index out of range.
  std::string GetValue(int index) const;
  int GetTypeId() const { return m_typeId; }
  const std::string& GetName() const { return m_name; }
  int GetLineCount() const { return m_lines ? static_cast<int>(m_lines->size()) : 0; }

  // Deletes a list handed out by the settings file together with the entries in it.
  static void DeleteList(CItemPtrList* list);

private:
  int m_typeId = 0;
  std::string m_name;
  // Shared by copies until one of them adds a line: a file that repeats a section of many lines
  // thousands of times gives as many entries, not as many copies of the lines.
  std::shared_ptr<std::vector<std::string>> m_lines;
};
