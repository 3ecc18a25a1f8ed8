#pragma once
// One row of a search's hit list: a document part (or a document linking a special tool) with the
// texts that matched in it and how often. Also a phrase row of the phrases dialog and the header row
// of every result list. A search's hits are tens of thousands: a hit holds the places of its texts in
// the texts its search shares (CSearchHitTexts), and a full-text hit keeps the row ids of its rows, not
// their contents: the list shows no content, and the texts are read from the content table when they
// are asked for. The document opener gets the hit's address as a record of its own (CSearchHitRecord).
#include "framework/KeyedItem.h"
#include "model/FileNameSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSearchHitTexts;

class CSearchHit : public CKeyedItem, public CFileNameSource {
public:
  // Every text empty, count "1", every flag 0: a phrase row.
  CSearchHit();
  // The address texts lose their trailing white space; the others are kept as given (a full-text hit's
  // file name comes padded to 75 characters and takes part in the key so). texts: where the hit keeps
  // its texts, shared with the other hits of its search (null: texts of its own).
  CSearchHit(const std::string& brand, const std::string& infoType, const std::string& mainGroup,
             const std::string& variant, const std::string& language, const std::string& anchor, std::string fileName,
             std::string text, std::string label, std::string altText, std::string extraText, std::string rowId,
             int allSeriesFlag, int groupColumnFlag, std::shared_ptr<CSearchHitTexts> texts = nullptr);
  CSearchHit(const CSearchHit& other);
  CSearchHit& operator=(const CSearchHit& other);
  ~CSearchHit() override;

  // The type of a document address record: a hit stands for one.
  int GetType() const override;
  // Type, label, main group, file name and the address, joined by "[][": rows that agree merge.
  void AppendKey(std::string& key) const override;
  // The same key from the parts of a hit, the address fields right-trimmed, before any hit is made.
  static void AppendKeyOf(std::string& key, std::string_view infoType, std::string_view label,
                          std::string_view mainGroup, std::string_view fileName, std::string_view brand,
                          std::string_view variant, std::string_view language, std::string_view anchor);
  // The text the sorted result list orders the row by.
  std::string GetLineText() const;
  // The name, upper-cased and without trailing white space, is one of the work-step codes.
  static bool IsWorkStepType(const std::string& typeName);

  // The address as a document address record names its fields: language, information type, variant,
  // main group (hardware), brand folder, anchor.
  std::string GetField1() const { return Text(m_address[kLanguage]); }
  std::string GetField2() const { return Text(m_address[kType]); }
  std::string GetField3() const { return Text(m_address[kVariant]); }
  std::string GetField4() const { return Text(m_address[kGroup]); }
  std::string GetField5() const { return Text(m_address[kBrand]); }
  std::string GetField6() const { return Text(m_address[kAnchor]); }

  // The text set, else for a hit whose contents stay in the table the content of its first row.
  std::string GetText() const;
  std::string GetFileName() const override;
  std::string GetRowId() const;
  std::string GetLabel() const { return Text(m_label); }
  std::string GetAltText() const;
  std::string GetExtraText() const;
  int IsHeader() const { return m_header; }
  int GetAllSeriesFlag() const { return m_allSeries; }
  int GetGroupColumnFlag() const { return m_groupColumn; }
  void SetText(const std::string& text);
  void SetAltText(const std::string& text);
  void SetHeader() { m_header = true; }

  // How many result rows were merged into this hit, in decimal.
  std::string GetHitCount() const { return std::to_string(m_count); }
  // The count's leading decimal digits.
  void SetHitCount(const std::string& count);
  // One more merged row.
  void IncrementHitCount() { ++m_count; }
  std::string GetTitle() const { return Text(m_title); }
  void SetTitle(const std::string& title);
  // Set when none of the merged contents holds the search term as typed.
  int GetNoLiteralMatch() const { return m_noLiteralMatch; }
  void SetNoLiteralMatch(int value) { m_noLiteralMatch = value != 0; }
  // One text per merged row, in the language's code page: those added, or for a hit whose contents
  // stay in the table the contents of its rows, read now (trimmed; none when the reading fails).
  std::vector<std::string> GetMatchedContents() const;
  void AddMatchedContent(std::string text);
  // The hit's text and its first matched content are the content of its own row of the content table.
  void SetContentInTable() { m_contentInTable = true; }
  // A row merged into a hit whose contents stay in the table.
  void AddContentRow(long long rowId);
  // Special-tools hits: the tool field that held the term, or "", one per merged row.
  const std::vector<std::string>& GetMatchedFields() const;
  void AddMatchedField(const std::string& text);

private:
  // The address fields in m_address.
  enum EAddress { kLanguage, kType, kVariant, kGroup, kBrand, kAnchor, kAddressFields };
  // The texts that only phrase rows, special-tools hits and the header row carry.
  struct SHeld {
    std::string text, altText, extraText, rowId;
    std::vector<std::string> contents, fields;
  };
  SHeld& Held();
  // The key of the hit's document address, as the record of that address makes it.
  static void AppendAddressKey(std::string& key, std::string_view brand, std::string_view variant,
                               std::string_view language, std::string_view infoType, std::string_view mainGroup,
                               std::string_view anchor);
  std::string Text(uint32_t place) const;
  std::string_view View(uint32_t place) const;
  // The contents of these rows of the content table, converted and trimmed.
  static std::vector<std::string> ReadContents(const std::vector<long long>& rowIds);

  std::shared_ptr<CSearchHitTexts> m_texts;
  std::unique_ptr<SHeld> m_held;
  std::unique_ptr<std::vector<long long>> m_moreRows;
  long long m_rowId = 0;
  // Places in m_texts.
  std::array<uint32_t, kAddressFields> m_address{};
  uint32_t m_fileName = 0;
  uint32_t m_label = 0;
  uint32_t m_title = 0;
  int m_count = 1;
  bool m_noLiteralMatch = false;
  bool m_header = false;
  bool m_allSeries = false;
  bool m_groupColumn = false;
  bool m_hasRowId = false;
  bool m_contentInTable = false;
};
