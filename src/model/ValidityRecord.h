#pragma once
// A document file with its build-state validity, for the identification dialogs: title, production
// months (YYYYMM, "999999" an open end), kind and the row's display state.
#include "model/DocRecord.h"

#include <string>

class CValidityRecord : public CDocRecord {
public:
  static constexpr int kTypeId = 2021;

  CValidityRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                  const std::string& variant, const std::string& language, const std::string& anchor, int headingFlag,
                  const std::string& title, const std::string& startMonth, const std::string& endMonth);
  // The address, file name, texts and selection state; in range again, no hardware text.
  CValidityRecord(const CValidityRecord& other);
  CValidityRecord& operator=(const CValidityRecord&) = delete;

  int GetType() const override { return kTypeId; }

  // The production month lies in [start, end]; an empty month always does. Byte-wise text tests.
  bool Contains(const std::string& month) const;

  std::string GetTitle() const { return m_title; }
  std::string GetStartMonth() const { return m_startMonth; }
  std::string GetEndMonth() const { return m_endMonth; }
  void SetEndMonth(const std::string& month) { m_endMonth = month; }
  std::string GetKind() const { return m_kind; }
  void SetKind(const std::string& kind) { m_kind = kind; }
  std::string GetDescription() const { return m_description; }
  void SetDescription(const std::string& text) { m_description = text; }

  int GetInRange() const { return m_inRange; }
  void SetInRange(int value) { m_inRange = value; }
  int GetSelected() const { return m_selected; }
  void SetSelected(int value) { m_selected = value; }
  int GetEnabled() const { return m_enabled; }
  void SetEnabled(int value) { m_enabled = value; }
  // 0 empty, 1 ticked, 2 ticked in green.
  int GetCheckState() const { return m_checkState; }
  void SetCheckState(int value) { m_checkState = value; }

private:
  std::string m_title;
  std::string m_startMonth;
  std::string m_endMonth;
  std::string m_kind;
  std::string m_description;
  int m_inRange = 1;
  int m_selected = 0;
  int m_enabled = 1;
  int m_checkState = 0;
};
