#pragma once
// One section of a profile: its key lines in file order, key i with value i.
#include <string>
#include <unordered_map>
#include <vector>

class CProfileSection {
public:
  // Keys are looked up by their ASCII case folded form when ignoreCase is set, else exactly.
  explicit CProfileSection(bool ignoreCase = true) : m_ignoreCase(ignoreCase) {}

  void AddLine(std::string key, std::string value);
  // Position of the last key equal to key, -1 when none.
  int FindKey(const std::string& key) const;
  int GetCount() const { return static_cast<int>(m_keys.size()); }
  const std::string& GetKey(int i) const { return m_keys[static_cast<size_t>(i)]; }
  const std::string& GetValue(int i) const { return m_values[static_cast<size_t>(i)]; }
  void SetValue(int i, const std::string& value) { m_values[static_cast<size_t>(i)] = value; }
  // Removes every line of the key; the number removed.
  int RemoveKey(const std::string& key);
  const std::vector<std::string>& GetKeys() const { return m_keys; }
  bool IgnoresCase() const { return m_ignoreCase; }

  // Byte-wise equality, or equality after ASCII case folding.
  static bool NamesEqual(const std::string& a, const std::string& b, bool ignoreCase);

private:
  std::string IndexKey(const std::string& key) const;

  bool m_ignoreCase;
  std::vector<std::string> m_keys;
  std::vector<std::string> m_values;
  // The position of the last line of each key: a file of many keys is not searched once per key.
  std::unordered_map<std::string, int> m_lastOfKey;
};
