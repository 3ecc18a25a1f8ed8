#include "storage/TextStore.h"

#include <cstdio>

#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/RecordFile.h"

namespace {

constexpr size_t kKeyLength = 4;

}  // namespace

CTextStore& CTextStore::Instance()
{
  static CTextStore store;
  return store;
}

std::string CTextStore::MakeKey(int number)
{
  char key[16];
  std::snprintf(key, sizeof key, "%04d", number);
  return key;
}

std::string CTextStore::NormalizeKey(const std::string& id)
{
  // Up to nine digits always fit an int.
  if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) return id;
  // Already what "%04d" writes: four digits, or more without a leading zero.
  if (id.size() == kKeyLength || (id.size() > kKeyLength && id[0] != '0')) return id;
  return MakeKey(std::stoi(id));
}

void CTextStore::ParseLines(const std::string& content, TTextMap& texts)
{
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find("\r\n", start);
    const bool last = end == std::string::npos;
    if (last) {
      end = content.size();
      // A file cut between CR and LF: the CR is not part of the text.
      if (end > start && content[end - 1] == '\r') --end;
    }
    if (end - start >= kKeyLength)
      texts[content.substr(start, kKeyLength)] = content.substr(start + kKeyLength, end - start - kKeyLength);
    if (last) break;
    start = end + 2;
  }
}

bool CTextStore::LoadFile(const std::string& code)
{
  std::string path;
  if (!ResolveExistingPath(m_folder + code + ".dat", path) || IsDirectory(path)) return false;
  CRecordFile file(true);
  if (!file.Open(path, code)) return false;
  std::string content;
  file.ReadAllText(content);
  file.Close();
  ParseLines(content, m_texts);
  return true;
}

bool CTextStore::ReplaceFromFile(const std::string& code)
{
  TTextMap held;
  held.swap(m_texts);
  if (LoadFile(code) || LoadFile("01")) return true;
  m_texts.swap(held);
  return false;
}

void CTextStore::Replace(const TTextMap& texts)
{
  m_texts.clear();
  m_texts.reserve(texts.size());
  for (const auto& [id, text] : texts) {
    const std::string key = NormalizeKey(id);
    // "0153" and "153" name the same text: the one stored in key form wins.
    if (key == id)
      m_texts[key] = text;
    else
      m_texts.emplace(key, text);
  }
}

bool CTextStore::Lookup(int number, const std::string& code, std::string& text)
{
  const std::string language = code == "07" ? "01" : code;
  if (language != m_language) {
    m_texts.clear();
    m_language = language;
    if (!LoadFile(language)) LoadFile("01");
  }
  auto it = m_texts.find(MakeKey(number));
  if (it == m_texts.end()) return false;
  text = it->second;
  ExpandTextEscapes(text);
  return true;
}

std::string GetProgramText(int number)
{
  std::string text;
  if (!CTextStore::Instance().Lookup(number, GetCurrentLanguage(), text)) return "???";
  return text;
}

void SetProgramTextFolder(const std::string& folder) { CTextStore::Instance().SetFolder(folder); }

std::string GetDefaultProgramTextFolder() { return GetDataPath() + "Fennox/Prgtxt"; }

void ExpandTextEscapes(std::string& text)
{
  for (size_t at = text.find("\\\\n"); at != std::string::npos; at = text.find("\\\\n", at + 3)) {
    text[at] = ' ';
    text[at + 1] = '\r';
    text[at + 2] = '\n';
  }
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) {
    text[at] = '\r';
    text[at + 1] = '\n';
  }
}
