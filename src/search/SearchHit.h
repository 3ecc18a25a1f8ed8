#pragma once
// One row of a search's hit list: a document part (or a document linking a special tool) with the
// texts that matched in it and how often. Also a phrase row of the phrases dialog and the header row
// of every result list. A full-text hit keeps the row ids of its rows, not their contents: the list
// shows no content, and the texts are read from the content table when they are asked for.
#include "framework/TextRecord.h"
#include "model/FileNameSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CSearchHit : public CTextRecord, public CFileNameSource {
public:
  // Every text empty, count "1", every flag 0: a phrase row.
  CSearchHit();
  // The address texts lose their trailing white space; the others are kept as given (a full-text hit's
  // file name comes padded to 75 characters and takes part in the key so).
  CSearchHit(const std::string& brand, const std::string& infoType, const std::string& mainGroup,
             const std::string& variant, const std::string& language, const std::string& anchor, std::string fileName,
             std::string text, std::string label, std::string altText, std::string extraText, std::string rowId,
             int allSeriesFlag, int groupColumnFlag);
  CSearchHit(const CSearchHit& other);
  CSearchHit& operator=(const CSearchHit& other);
  ~CSearchHit() override;

  // Type, label, main group, file name and the address, joined by "[][": rows that agree merge.
  void AppendKey(std::string& key) const override;
  // The text the sorted result list orders the row by.
  std::string GetLineText() const;
  // The name, upper-cased and without trailing white space, is one of the work-step codes.
  static bool IsWorkStepType(const std::string& typeName);

  // The text set, else for a hit whose contents stay in the table the content of its first row.
  std::string GetText() const;
  std::string GetFileName() const override;
  std::string GetRowId() const;
  std::string GetLabel() const { return m_label; }
  std::string GetAltText() const;
  std::string GetExtraText() const;
  int IsHeader() const { return m_header; }
  int GetAllSeriesFlag() const { return m_allSeries; }
  int GetGroupColumnFlag() const { return m_groupColumn; }
  void SetText(const std::string& text);
  void SetAltText(const std::string& text);
  void SetHeader() { m_header = 1; }

  // How many result rows were merged into this hit, in decimal.
  std::string GetHitCount() const { return std::to_string(m_count); }
  // The count's leading decimal digits.
  void SetHitCount(const std::string& count);
  // One more merged row.
  void IncrementHitCount() { ++m_count; }
  std::string GetTitle() const { return m_title; }
  void SetTitle(const std::string& title) { m_title = title; }
  // Set when none of the merged contents holds the search term as typed.
  int GetNoLiteralMatch() const { return m_noLiteralMatch; }
  void SetNoLiteralMatch(int value) { m_noLiteralMatch = value; }
  // One text per merged row, in the language's code page: those added, or for a hit whose contents
  // stay in the table the contents of its rows, read now (trimmed; none when the reading fails).
  std::vector<std::string> GetMatchedContents() const;
  void AddMatchedContent(std::string text);
  // The hit's text and its first matched content are the content of its own row of the content table.
  void SetContentInTable() { m_contentInTable = true; }
  // A row merged into a hit whose contents stay in the table.
  void AddContentRow(long long rowId) { m_moreRows.push_back(rowId); }
  // Special-tools hits: the tool field that held the term, or "", one per merged row.
  const std::vector<std::string>& GetMatchedFields() const;
  void AddMatchedField(const std::string& text);

private:
  // The texts that only phrase rows, special-tools hits and the header row carry.
  struct SHeld {
    std::string text, altText, extraText, rowId;
    std::vector<std::string> contents, fields;
  };
  SHeld& Held();
  // The contents of these rows of the content table, converted and trimmed.
  static std::vector<std::string> ReadContents(const std::vector<long long>& rowIds);

  std::unique_ptr<SHeld> m_held;
  std::string m_title;
  // Without the blanks that pad it to m_fileNameWidth.
  std::string m_fileName;
  std::string m_label;
  std::vector<long long> m_moreRows;
  long long m_rowId = 0;
  uint32_t m_fileNameWidth = 0;
  int m_count = 1;
  int m_noLiteralMatch = 0;
  int m_header = 0;
  int m_allSeries = 0;
  int m_groupColumn = 0;
  bool m_hasRowId = false;
  bool m_contentInTable = false;
};
