#pragma once
// Painter of the validity records of a document's files (CValidityRecord rows, the file choice of
// the identification dialogs): check picture, "(title)", the production period as "from" and "to"
// columns that line up from row to row, and a grey note line.
#include <string>

#include "app/painters/ValidityRowPainter.h"

class CValidityRecord;

class CBuildStateRowPainter : public CValidityRowPainter {
public:
  CBuildStateRowPainter() = default;

  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected) override;

  // A YYYYMM month as shown with the program text in front ("ab 03 / 2010"), behind it for the
  // language "08"; empty for "999999" and for a text of four characters or less.
  static std::string PeriodText(const std::string& month, int textNumber, const std::string& language);
  // The three columns of a record: title, from and to ("999999" to "999999": text 2054 alone).
  struct SColumns {
    std::string title, from, to;
  };
  static SColumns MakeColumns(const CValidityRecord& record, const std::string& language);

  int GetFromWidth() const { return m_fromWidth; }
  int GetToWidth() const { return m_toWidth; }

  static constexpr int kStartTextNumber = 3052;
  static constexpr int kEndTextNumber = 4007;
  static constexpr int kUnrestrictedTextNumber = 2054;

private:
  int m_fromWidth = 0;
  int m_toWidth = 0;
};
