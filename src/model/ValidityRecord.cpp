/*
 * Builds and copies the dialogs' record of a document file and tests whether a production month
 * falls within its validity.
 */
#include "model/ValidityRecord.h"

CValidityRecord::CValidityRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                                 const std::string& variant, const std::string& language, const std::string& anchor,
                                 int headingFlag, const std::string& title, const std::string& startMonth,
                                 const std::string& endMonth)
    : CDocRecord(brand, infoType, hardware, variant, language, anchor, headingFlag),
      m_title(title),
      m_startMonth(startMonth),
      m_endMonth(endMonth)
{}

// The base part is rebuilt from the address fields instead of copied, so the file name, which that
// constructor does not take, is set in the body.
CValidityRecord::CValidityRecord(const CValidityRecord& other)
    : CDocRecord(other.Field5, other.Field2, other.Field4, other.Field3, other.Field1, other.Field6,
                 other.GetHeadingFlag()),
      m_title(other.m_title),
      m_startMonth(other.m_startMonth),
      m_endMonth(other.m_endMonth),
      m_kind(other.m_kind),
      m_description(other.m_description),
      m_inRange(1),
      m_selected(other.m_selected),
      m_enabled(other.m_enabled),
      m_checkState(other.m_checkState)
{
  SetFileName(other.GetFileText());
}

bool CValidityRecord::Contains(const std::string& month) const
{
  if (month.empty()) return true;
  // Months matter only when the years are equal. With 200309 to 200502, 200412 passes on its years
  // alone, and 200503 fails because 03 > 02. A start of "999999" is not special here, unlike in
  // MonthIntervalContains, so ordinary months lie before it.
  auto year = [](const std::string& t) { return t.substr(0, 4); };
  auto rest = [](const std::string& t) { return t.size() > 4 ? t.substr(4) : std::string(); };
  const std::string y = year(month), m = rest(month);
  const std::string sy = year(m_startMonth), sm = rest(m_startMonth);
  const std::string ey = year(m_endMonth), em = rest(m_endMonth);
  const bool beforeEnd = y < ey || (y == ey && m <= em);
  if (y > sy) return beforeEnd;
  if (y == sy && m >= sm) return beforeEnd;
  return false;
}
