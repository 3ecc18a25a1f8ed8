#pragma once
// Fills one language database of the demo medium (models, tree, documents in every storage form,
// validity, special tools, search rows, pages, program texts, licence) and writes the files on disk
// that its rows name (PDF and HTML documents).
#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/MediumDb.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace medium {

class CDemoDatabase {
public:
  // root = the medium's working folder; lang = "01", "02", "08" or "16".
  CDemoDatabase(const std::string& root, const std::string& lang, bool indexes);
  // Writes Datas/Tessid/Tessid<lang>.db3 and the files its rows name. Throws on failure.
  void Build();

  // The models documented in a language, in MODELL order (all-models entry first).
  static std::vector<std::string> ModelsOf(const std::string& lang);

private:
  struct SSection {
    std::string style, anchor, titleXml, contentXml, searchText;
  };
  const std::string& W(const std::string& key) const;
  bool Has(const std::string& model) const;
  SAddress Addr(const std::string& type, const std::string& hw, const std::string& variant,
                const std::string& anchor) const;
  // A text fit for the language's code page (no-break spaces become blanks, the rest that does not fit is dropped).
  std::string Plain(const std::string& utf8) const;
  // A reader text that the program shows as stored, without conversion (APP.app_title,
  // ADR_WSATZ.wsatz_tafel): its bytes in the language's code page. Throws when it does not fit.
  std::string AsStored(const std::string& utf8) const;

  void AddPublication();
  void AddModels();
  void AddTree();
  void AddValidityEntries();
  void AddDocuments();
  void AddPositionDocuments(const std::string& model);
  void AddOtherDocuments(const std::string& model);
  void AddTools();
  void AddPages();
  void AddProgramTexts();
  void AddLicence();

  // Stores the XML (ADR + NAV_DAT + ADR_CONTENT), one search row per section; returns the adr_id.
  std::string AddXmlDocument(const SAddress& a, const std::string& title, const std::vector<SSection>& sections,
                             EContentForm form, const std::string& extraXml = std::string());
  // The content form for the next document: the four forms in turn.
  EContentForm NextForm();
  void AddSearchRows(const SAddress& a, const std::string& title, const std::vector<SSection>& sections);
  std::string AddPosition(const SAddress& a, const std::string& title, const std::vector<SSection>& sections,
                          const std::string& basis, const std::string& extraXml = std::string());
  // ADR_NAV_GUL rows: groups of clauses of entry ids (e.g. {{"B1"}, {"B2"}}) under one node.
  void AddValidityGroup(const std::string& docId, const std::string& parent, const std::string& child,
                        const std::vector<std::vector<std::string>>& clauses,
                        const std::set<std::string>& firstLevel = {}, const std::set<std::string>& negated = {});
  SAddress EntryAddress(const std::string& id) const;
  std::vector<SSection> StandardSections(const std::string& titleKey, bool withValidity) const;
  void WriteFile(const std::string& relPath, const std::string& bytes) const;

  std::string m_root;
  std::string m_lang;
  bool m_indexes;
  int m_codePage;
  CMediumDb* m_db = nullptr;
  unsigned m_formTurn = 0;
  unsigned m_searchTurn = 0;
  std::vector<std::string> m_models;
  std::map<std::string, std::string> m_swIds;  // "hw/variant" of an SW document -> its adr_id
};

}  // namespace medium
