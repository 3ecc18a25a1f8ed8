#pragma once
// A small file of named values in sections ("[section]", then "key=value" lines), read fresh and
// written back whole at every call, so that a value set by one part of the program is what the next
// reader sees. It keeps the web view's page-setup and font values that are saved, set and restored
// around a print. Keys and values are bytes; nothing is trimmed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "storage/SettingsFolders.h"

class CKeyValueFile {
public:
  // path: the file; it need not exist yet.
  explicit CKeyValueFile(std::string path) : m_path(std::move(path)) {}

  // WebView.ini in the settings folder; "" without a settings folder.
  static std::string DefaultPath()
  {
    const std::string folder = CSettingsFolders::GetSettingsFolder();
    return folder.empty() ? std::string() : folder + "WebView.ini";
  }

  const std::string& GetPath() const { return m_path; }

  // False, and value untouched, when the file, the section or the key is missing.
  bool Read(const std::string& section, const std::string& key, std::string& value) const
  {
    std::vector<SSection> sections;
    if (!Load(sections)) return false;
    for (const auto& s : sections) {
      if (!SameName(s.name, section)) continue;
      for (const auto& [k, v] : s.values) {
        if (k == key) {
          value = v;
          return true;
        }
      }
    }
    return false;
  }

  // Creates the file, the section or the key when missing. False when the file cannot be written
  // or a text holds a line break (it would make a line of its own).
  bool Write(const std::string& section, const std::string& key, const std::string& value)
  {
    if (!Plain(section) || !Plain(key) || key.find('=') != std::string::npos || !Plain(value)) return false;
    std::vector<SSection> sections;
    Load(sections);
    SSection* target = nullptr;
    for (auto& s : sections)
      if (SameName(s.name, section)) target = &s;
    if (!target) {
      sections.push_back({section, {}});
      target = &sections.back();
    }
    for (auto& [k, v] : target->values) {
      if (k == key) {
        v = value;
        return Save(sections);
      }
    }
    target->values.emplace_back(key, value);
    return Save(sections);
  }

  // True when the key is gone afterwards (also when it never was there).
  bool Remove(const std::string& section, const std::string& key)
  {
    std::vector<SSection> sections;
    if (!Load(sections)) return true;
    bool changed = false;
    for (auto& s : sections) {
      if (!SameName(s.name, section)) continue;
      for (auto it = s.values.begin(); it != s.values.end();) {
        if (it->first == key) {
          it = s.values.erase(it);
          changed = true;
        } else {
          ++it;
        }
      }
    }
    return !changed || Save(sections);
  }

private:
  struct SSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };

  static bool Plain(const std::string& text)
  {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
  }

  // Section names are compared without regard to ASCII case, as the settings file does.
  static bool SameName(const std::string& a, const std::string& b)
  {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    return true;
  }

  bool Load(std::vector<SSection>& sections) const
  {
    if (m_path.empty()) return false;
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return false;
    // A settings file of ours stays small; anything larger is not ours.
    constexpr std::streamoff kMaxSize = 1 << 20;
    in.seekg(0, std::ios::end);
    if (in.tellg() > kMaxSize) return false;
    in.seekg(0);
    std::string line;
    SSection* current = nullptr;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        sections.push_back({line.substr(1, line.size() - 2), {}});
        current = &sections.back();
      } else if (current && !line.empty()) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
          current->values.emplace_back(line, std::string());
        else
          current->values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
      }
    }
    return true;
  }

  // Writes a new file beside the old one and puts it in its place, so a failed write loses nothing.
  bool Save(const std::vector<SSection>& sections) const
  {
    if (m_path.empty()) return false;
    std::ostringstream text;
    for (const auto& s : sections) {
      text << '[' << s.name << "]\n";
      for (const auto& [k, v] : s.values) text << k << '=' << v << '\n';
    }
    const std::string temp = m_path + ".new";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) return false;
      const std::string bytes = text.str();
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.flush();
      if (!out) {
        out.close();
        std::remove(temp.c_str());
        return false;
      }
    }
    if (std::rename(temp.c_str(), m_path.c_str()) != 0) {
      std::remove(temp.c_str());
      return false;
    }
    return true;
  }

  std::string m_path;
};
