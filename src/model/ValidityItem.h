#pragma once
// One validity criterion of a document: the address of its validity entry, its production months
// (YYYYMM, "999999" an open end), title and texts, negation and kind, and the state the
// identification dialogs keep on it.
#include "framework/TextRecord.h"

#include <string>

// The kind of a retrofit of a build state (items and records alike): it begins with "BST-UPDATE".
inline bool IsRetrofitKind(const std::string& kind) { return kind.compare(0, 10, "BST-UPDATE") == 0; }

class CValidityItem : public CTextRecord {
public:
  // All texts empty; selected, flagged, initial and check state 0; in range, available, selectable 1.
  CValidityItem() = default;
  // In document address order, trailing white space removed as for every text record.
  CValidityItem(const std::string& brand, const std::string& infoType, const std::string& hardware,
                const std::string& variant, const std::string& language, const std::string& anchor);
  CValidityItem(const CValidityItem& other) = default;
  CValidityItem& operator=(const CValidityItem& other) = default;

  std::string GetBauFrom() const { return m_bauFrom; }
  std::string GetBauTo() const { return m_bauTo; }
  std::string GetTitle() const { return m_title; }
  std::string GetVinInfo() const { return m_vinInfo; }
  std::string GetDescription() const { return m_description; }
  // "NEIN" negates the criterion.
  std::string GetNegation() const { return m_negation; }
  // "BST", "SA", "SZ", "LA", "AS", "BU" or a retrofit kind beginning with "BST-UPDATE".
  std::string GetKind() const { return m_kind; }
  bool IsRetrofit() const { return IsRetrofitKind(m_kind); }
  std::string GetAuNr() const { return m_auNr; }
  std::string GetInfoTypeId() const { return m_infoTypeId; }

  // Texts are taken as given, untrimmed.
  void SetBauFrom(const std::string& text) { m_bauFrom = text; }
  void SetBauTo(const std::string& text) { m_bauTo = text; }
  void SetTitle(const std::string& text) { m_title = text; }
  void SetVinInfo(const std::string& text) { m_vinInfo = text; }
  void SetDescription(const std::string& text) { m_description = text; }
  void SetNegation(const std::string& text) { m_negation = text; }
  void SetKind(const std::string& text) { m_kind = text; }
  void SetAuNr(const std::string& text) { m_auNr = text; }
  void SetInfoTypeId(const std::string& text) { m_infoTypeId = text; }

  // Not 0: preselected.
  int IsSelected() const { return m_selected; }
  int IsFlagged() const { return m_flagged; }
  int GetInitialFlag() const { return m_initial; }
  int IsInRange() const { return m_inRange; }
  // 0 empty, 1 ticked, 2 ticked in green.
  int GetCheckState() const { return m_checkState; }
  int IsAvailable() const { return m_available; }
  int IsSelectable() const { return m_selectable; }

  void SetSelected(int value) { m_selected = value; }
  void SetFlagged(int value) { m_flagged = value; }
  void SetInitialFlag(int value) { m_initial = value; }
  void SetInRange(int value) { m_inRange = value; }
  void SetCheckState(int value) { m_checkState = value; }
  void SetAvailable(int value) { m_available = value; }
  void SetSelectable(int value) { m_selectable = value; }

  // Brand, information type, hardware, variant, language, anchor and title, joined without separators.
  std::string GetKeyText() const;
  bool HasSameKeyText(const CValidityItem& other) const { return GetKeyText() == other.GetKeyText(); }
  bool HasSameTitle(const CValidityItem& other) const { return m_title == other.m_title; }

  // Plain comparisons of the start / end month with the date; false for an empty date, and a start
  // of "999999" lies after every date here.
  bool StartsAfter(const std::string& date) const;
  bool EndsBefore(const std::string& date) const;
  // The date lies in [start, end]; an empty date always does, a start of "999999" is the earliest.
  bool Contains(const std::string& date) const;

private:
  std::string m_bauFrom;
  std::string m_bauTo;
  std::string m_title;
  std::string m_vinInfo;
  std::string m_description;
  std::string m_negation;
  std::string m_kind;
  std::string m_auNr;
  std::string m_infoTypeId;
  int m_selected = 0;
  int m_flagged = 0;
  int m_initial = 0;
  int m_inRange = 1;
  int m_checkState = 0;
  int m_available = 1;
  int m_selectable = 1;
};
