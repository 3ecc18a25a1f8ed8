#pragma once
// The special tools of one special-tools document: the tool sets and single tools it links to, each set
// followed by its members (hidden until the set is opened), and a separator row between sets and single
// tools when there are both. Owns its CSpecialToolItem rows. The special-tools model also keeps lists
// of this kind that are never loaded (the shown copies, the header row).
#include <memory>
#include <string>
#include <vector>

#include "framework/KeyedList.h"

class CSpecialToolItem;

class CSpecialToolLinkList : public CKeyedList {
public:
  // Tool number of the separator row, and what stands in its other columns.
  static constexpr size_t kSeparatorNumberLength = 230;
  static constexpr size_t kSeparatorTextLength = 122;

  CSpecialToolLinkList() = default;
  ~CSpecialToolLinkList() override;

  // Sorted-list text: "A" + parent key + "A" for a set, "A" + parent key + "B" for a member, "BA" for
  // every other row, so each set stands before its members and all sets before the single tools.
  std::string DisplayText(int index) const override;
  // Six texts: brand folder, information type, hardware, variant, language, anchor (padding allowed).
  // The variant "MODELLE" reads the tools of every model of that main group. False without a database,
  // for another number of texts (the list then stays as it was), or after a database failure (the rows
  // read before it stay).
  bool Load(std::vector<std::string>& parameters) override;
  bool DeleteAll() override;

  // False after a completed load that found no tool set; true otherwise (also before any load).
  bool HasToolSets() const { return m_hasToolSets; }

  CSpecialToolItem* GetToolAt(int index) const;
  CSpecialToolItem* FindTool(const std::string& key) const;

private:
  // The links of the document (Query A for one model, Query B for all models); false on a failure.
  bool LoadDocumentLinks(const std::vector<std::string>& address, bool allModels);
  // The members of one set at the set's own address; true when at least one was taken.
  bool LoadSetMembers(const std::vector<std::string>& setAddress);
  // Appends the row unless its key is in the list already; true when taken (a refused row is deleted).
  bool Append(std::unique_ptr<CSpecialToolItem> row);

  bool m_hasToolSets = true;
};
