#pragma once
// One section of a profile: its key lines in file order, key i with value i.
#include <string>
#include <vector>

class CProfileSection {
public:
  void AddLine(std::string key, std::string value);
  // Position of the last key equal to key (ASCII case folded when ignoreCase), -1 when none.
  int FindKey(const std::string& key, bool ignoreCase) const;
  int GetCount() const { return static_cast<int>(m_keys.size()); }
  const std::string& GetKey(int i) const { return m_keys[static_cast<size_t>(i)]; }
  const std::string& GetValue(int i) const { return m_values[static_cast<size_t>(i)]; }
  void SetValue(int i, const std::string& value) { m_values[static_cast<size_t>(i)] = value; }
  // Removes every line of the key; the number removed.
  int RemoveKey(const std::string& key, bool ignoreCase);
  const std::vector<std::string>& GetKeys() const { return m_keys; }

  // Byte-wise equality, or equality after ASCII case folding.
  static bool NamesEqual(const std::string& a, const std::string& b, bool ignoreCase);

private:
  std::vector<std::string> m_keys;
  std::vector<std::string> m_values;
};
