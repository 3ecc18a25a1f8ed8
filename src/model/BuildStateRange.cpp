/*
 * Tests production months against an interval, comparing them as text by year part and then month
 * part.
 */
#include "model/BuildStateRange.h"

#include "model/ValidityText.h"

bool CBuildStateRange::Contains(const std::string& date) const { return MonthIntervalContains(m_from, m_to, date); }

bool CBuildStateRange::StartsWithin(const std::string& start, const std::string& end) const
{
  if (start.empty() || end.empty()) return true;
  std::string rangeYear = "0000", rangeMonth = "00";
  // A from of "999999" is taken as year "0000", month "00", so a start of "199001" lies after it
  // and the answer is false.
  if (m_from != "999999") {
    rangeYear = MonthYearPart(m_from);
    rangeMonth = MonthMonthPart(m_from);
  }
  const std::string startYear = MonthYearPart(start), startMonth = MonthMonthPart(start);
  const std::string endYear = MonthYearPart(end), endMonth = MonthMonthPart(end);
  const bool endReaches = endYear > rangeYear || (endYear == rangeYear && endMonth >= rangeMonth);
  if (startYear < rangeYear) return endReaches;
  if (startYear == rangeYear && startMonth <= rangeMonth) return endReaches;
  return false;
}
