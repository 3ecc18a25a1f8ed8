#pragma once
// One row of a search's hit list: a document part (or a document linking a special tool) with the
// texts that matched in it and how often. Also a phrase row of the phrases dialog and the header row
// of every result list.
#include "framework/TextRecord.h"
#include "model/FileNameSource.h"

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
  CSearchHit(const CSearchHit& other) = default;
  CSearchHit& operator=(const CSearchHit& other) = default;

  // Type, label, main group, file name and the address, joined by "[][": rows that agree merge.
  void AppendKey(std::string& key) const override;
  // The text the sorted result list orders the row by.
  std::string GetLineText() const;
  // The name, upper-cased and without trailing white space, is one of the work-step codes.
  static bool IsWorkStepType(const std::string& typeName);

  std::string GetText() const { return m_text; }
  std::string GetFileName() const override { return m_fileName; }
  std::string GetRowId() const { return m_rowId; }
  std::string GetLabel() const { return m_label; }
  std::string GetAltText() const { return m_altText; }
  std::string GetExtraText() const { return m_extraText; }
  int IsHeader() const { return m_header; }
  int GetAllSeriesFlag() const { return m_allSeries; }
  int GetGroupColumnFlag() const { return m_groupColumn; }
  void SetText(const std::string& text) { m_text = text; }
  void SetAltText(const std::string& text) { m_altText = text; }
  void SetHeader() { m_header = 1; }

  // How many result rows were merged into this hit, in decimal.
  std::string GetHitCount() const { return m_count; }
  void SetHitCount(const std::string& count) { m_count = count; }
  // One more merged row.
  void IncrementHitCount();
  std::string GetTitle() const { return m_title; }
  void SetTitle(const std::string& title) { m_title = title; }
  // Set when none of the merged contents holds the search term as typed.
  int GetNoLiteralMatch() const { return m_noLiteralMatch; }
  void SetNoLiteralMatch(int value) { m_noLiteralMatch = value; }
  const std::vector<std::string>& GetMatchedContents() const { return m_matchedContents; }
  void AddMatchedContent(std::string text) { m_matchedContents.push_back(std::move(text)); }
  // Special-tools hits: the tool field that held the term, or "", one per merged row.
  const std::vector<std::string>& GetMatchedFields() const { return m_matchedFields; }
  void AddMatchedField(const std::string& text) { m_matchedFields.push_back(text); }

private:
  std::string m_count = "1";
  std::string m_title;
  int m_noLiteralMatch = 0;
  std::vector<std::string> m_matchedContents;
  std::vector<std::string> m_matchedFields;
  std::string m_text;
  std::string m_fileName;
  std::string m_rowId;
  std::string m_label;
  std::string m_altText;
  std::string m_extraText;
  int m_header = 0;
  int m_allSeries = 0;
  int m_groupColumn = 0;
};
