/*
 * Looks up numbered program texts in a map that holds one language at a time. GetProgramText asks
 * the single store, whose Lookup loads another language's file when needed, finds the text by its
 * key and expands the escapes in the copy it hands out, not in the map. The folder is a bare path
 * prefix and has to be set before the first file is read.
 */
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
  // The width pads but does not cut: 12345 gives a five-character key, which no line read by
  // ParseLines can have.
  std::snprintf(key, sizeof key, "%04d", number);
  return key;
}

void CTextStore::ParseLines(const std::string& content, TTextMap& texts)
{
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find("\r\n", start);
    const bool last = end == std::string::npos;
    if (last) {
      // A last line without CR LF is read too: a file saved without a final line end would otherwise
      // lose its last text.
      end = content.size();
      // A file cut between CR and LF: the CR is not part of the text.
      if (end > start && content[end - 1] == '\r') --end;
    }
    // "0153Open" gives the key "0153" and the text "Open"; a line of just four characters gives an
    // empty text.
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
  // LoadFile adds to the map, so the old texts are moved out first; those the new file lacks would
  // otherwise stay in the old language.
  TTextMap held;
  held.swap(m_texts);
  if (LoadFile(code) || LoadFile("01")) return true;
  m_texts.swap(held);
  return false;
}

bool CTextStore::Lookup(int number, const std::string& code, std::string& text)
{
  const std::string language = code == "07" ? "01" : code;
  if (language != m_language) {
    m_texts.clear();
    // Noted before loading: when neither file can be read, later lookups in this language fail at
    // once without trying the files again.
    m_language = language;
    if (!LoadFile(language)) LoadFile("01");
  }
  auto it = m_texts.find(MakeKey(number));
  if (it == m_texts.end()) return false;
  text = it->second;
  ExpandTextEscapes(text);
  return true;
}

std::string GetProgramText(int number) { return GetProgramText(number, "???"); }

std::string GetProgramText(int number, const std::string& fallback)
{
  std::string text;
  if (!CTextStore::Instance().Lookup(number, GetCurrentLanguage(), text)) return fallback;
  return text;
}

void SetProgramTextFolder(const std::string& folder) { CTextStore::Instance().SetFolder(folder); }

std::string GetDefaultProgramTextFolder() { return GetDataPath() + "Fennox/Prgtxt"; }

void ExpandTextEscapes(std::string& text)
{
  // The doubled form goes first: the second pass would match its last two characters too and leave
  // a backslash standing.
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
