/*
 * Compares an item's build months with a date and forms the text that identifies it among chosen
 * entries.
 */
#include "model/ValidityItem.h"

#include "model/ValidityText.h"

CValidityItem::CValidityItem(const std::string& brand, const std::string& infoType, const std::string& hardware,
                             const std::string& variant, const std::string& language, const std::string& anchor)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor)
{}

// Ends in the title where a group's key has the node id, so items match across nodes.
std::string CValidityItem::GetKeyText() const { return Field5 + Field2 + Field4 + Field3 + Field1 + Field6 + m_title; }

// Months count only within equal years: a start in May 2001 is not after March 2002. The same
// month is not after either, and an empty date gives false.
bool CValidityItem::StartsAfter(const std::string& date) const
{
  if (date.empty()) return false;
  const std::string year = MonthYearPart(m_bauFrom), dateYear = MonthYearPart(date);
  return year > dateYear || (year == dateYear && MonthMonthPart(m_bauFrom) > MonthMonthPart(date));
}

bool CValidityItem::EndsBefore(const std::string& date) const
{
  if (date.empty()) return false;
  const std::string year = MonthYearPart(m_bauTo), dateYear = MonthYearPart(date);
  return year < dateYear || (year == dateYear && MonthMonthPart(m_bauTo) < MonthMonthPart(date));
}

bool CValidityItem::Contains(const std::string& date) const { return MonthIntervalContains(m_bauFrom, m_bauTo, date); }
