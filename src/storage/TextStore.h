#pragma once
// The program texts of one language at a time: installed from the language database when a
// language is applied, or read from the language's program-text file when a text is asked for in
// another language than the one held.
#include <string>
#include <unordered_map>
#include <utility>

class CTextStore {
public:
  using TTextMap = std::unordered_map<std::string, std::string>;

  static CTextStore& Instance();

  // The text of a number in a language ("07" is read as "01"), escapes expanded. A language other
  // than the one held first reloads the store from its file, else from the file of "01". When the
  // number has no text, false and the out text is left as it was.
  bool Lookup(int number, const std::string& code, std::string& text);
  // Fills the store from <folder><code>.dat (plain, UTF-16 or PAK); false when there is no such file.
  bool LoadFile(const std::string& code);
  // The texts held give way to those of the language's file, else of the file of "01"; false, with
  // the texts held kept, when neither can be read.
  bool ReplaceFromFile(const std::string& code);
  // Empties the store and takes the texts in with their keys as given: a lookup finds only a key that
  // "%04d" writes, so "153" is never found while "0153" is.
  void Replace(const TTextMap& texts) { m_texts = texts; }
  void Replace(TTextMap&& texts) { m_texts = std::move(texts); }
  void Clear() { m_texts.clear(); }

  const std::string& GetCurrentLanguage() const { return m_language; }
  void SetCurrentLanguage(const std::string& code) { m_language = code; }
  const std::string& GetFolder() const { return m_folder; }
  void SetFolder(const std::string& folder) { m_folder = folder; }
  size_t GetCount() const { return m_texts.size(); }

  // The key of a number ("%04d": 153 gives "0153").
  static std::string MakeKey(int number);
  // Fills a map from the lines of a program-text file: a four-character key and the text, each
  // line ended by CR LF (the last one may lack it); shorter lines are skipped, a later key wins.
  static void ParseLines(const std::string& content, TTextMap& texts);

private:
  CTextStore() = default;

  std::string m_folder;
  TTextMap m_texts;
  std::string m_language;
};

// The text of a number in the current language, "???" when there is none.
std::string GetProgramText(int number);
// The same with the fallback in place of "???": for a caption the program can give itself.
std::string GetProgramText(int number, const std::string& fallback);
// The common prefix of the program-text files: GetDataPath() + "Fennox/Prgtxt".
void SetProgramTextFolder(const std::string& folder);
std::string GetDefaultProgramTextFolder();
// "\\n" becomes blank, CR, LF and then "\n" becomes CR, LF; the length stays the same.
void ExpandTextEscapes(std::string& text);
