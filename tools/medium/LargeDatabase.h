#pragma once
// Fills one language database of the large medium. Rows are streamed through CMediumDb's prepared
// statements in one transaction; nothing but the current document is held in memory.
#include "medium/ContentForm.h"
#include "medium/LargeMedium.h"
#include "medium/LargeVocabulary.h"
#include "medium/MediumDb.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace medium {

// Picture bytes shared by every language database (drawn once).
struct SLargePictures {
  std::string modelPicture;             // the huge JPEG
  std::string smallModelPicture;        // the all-models entry's picture
  std::vector<std::string> htmlImages;  // big%03d.bmp, language 01 only
  std::string logo, hint;               // the pages' own small pictures
};

class CLargeDatabase {
public:
  CLargeDatabase(const std::string& root, const std::string& lang, const SLargeSize& size, bool indexes,
                 const SLargePictures& pictures);
  // Writes Datas/Tessid/Tessid<lang>.db3. Throws on failure.
  void Build();

private:
  struct SSection {
    std::string anchor, xml, searchText;
  };
  const std::string& W(const std::string& key) const;
  // A deterministic number sequence per document.
  uint32_t Next();
  // A word of the running text, drawn by its frequency.
  const std::string& Word();
  std::string Sentence();
  std::string Plain(const std::string& utf8) const;
  // A reader text that the program shows as stored, without conversion (APP.app_title,
  // ADR_WSATZ.wsatz_tafel): its bytes in the language's code page.
  std::string AsStored(const std::string& utf8) const;

  void AddModels();
  void AddTree();
  void AddEntries(int model);
  void AddDocuments(int model, bool largest);
  void AddTools();
  void AddPages();
  void AddProgramTexts();
  void AddLicence();

  // A document of a few sections, stored in the next content form, one search row per section.
  std::string AddDocument(const SAddress& a, const std::string& title, int sections);
  std::string AddPosition(const SAddress& a, const std::string& title, int sections);
  void AddHugeDocuments(const std::string& model);
  void AddSmallTree(const std::string& docId, int model, int turn);
  void AddHeavyTree(const std::string& docId, int model);
  SAddress Entry(int model, int e) const;
  EContentForm NextForm();

  std::string m_root, m_lang;
  SLargeSize m_size;
  bool m_indexes;
  const SLargePictures& m_pictures;
  int m_codePage;
  CMediumDb* m_db = nullptr;
  uint32_t m_seed = 1;
  unsigned m_formTurn = 0;
  std::vector<std::string> m_mains, m_documentedMains, m_subs, m_level4;
  std::vector<std::string> m_vocabulary;  // the demo phrases of headings, tables and filler texts
  CLargeVocabulary m_wordRanks;
  std::vector<std::string> m_words;  // m_wordRanks' words, fit for the code page
  size_t m_sentenceChars = 50;       // the mean length of a sentence, in characters
  std::vector<std::string> m_documented;
  std::string m_toolDocId;                       // the largest model's first SW document
  std::map<std::string, std::string> m_firstSw;  // model -> its first SW document
};

}  // namespace medium
