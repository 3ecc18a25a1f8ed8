/*
 * Steps and compares production months as text and recognises the criterion kinds. Byte-wise
 * comparison gives the order in time only while years have four digits and months two, which is
 * why StepMonth writes them zero-filled.
 */
#include "model/ValidityText.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kOpenMonth = "999999";

// Decimal value of a text as strtol reads it, 0 for no digits; kept inside a range a month step cannot overflow.
long DecimalValue(const std::string& text)
{
  // strtol sets errno on overflow but does not reset it, so an ERANGE left by an earlier call
  // would be taken for one here.
  errno = 0;
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > 100000000L) value = 100000000L;
  if (value < -100000000L) value = -100000000L;
  return value;
}

std::string StepMonth(const std::string& month, int step)
{
  if (month.empty() || month == kOpenMonth) return month;
  std::string year = MonthYearPart(month);
  const std::string last2 = month.size() > 2 ? month.substr(month.size() - 2) : month;
  long value = DecimalValue(last2);
  char buffer[32];
  // Only 01 going back and 12 going forward change the year: 200401 becomes 200312, and 200312
  // becomes 200401. Other months just move by the step, so 200405 going forward gives 200406.
  if (step < 0 && value == 1) {
    std::snprintf(buffer, sizeof buffer, "%04ld", DecimalValue(year) - 1);
    year = buffer;
    value = 12;
  } else if (step > 0 && value == 12) {
    std::snprintf(buffer, sizeof buffer, "%04ld", DecimalValue(year) + 1);
    year = buffer;
    value = 1;
  } else {
    value += step;
  }
  std::snprintf(buffer, sizeof buffer, "%02ld", value);
  return year + buffer;
}

}  // namespace

std::string PreviousMonth(const std::string& month) { return StepMonth(month, -1); }

std::string NextMonth(const std::string& month) { return StepMonth(month, 1); }

bool IsCriterionKind(const std::string& kind)
{
  const std::string k = UpperAscii(TrimmedBoth(kind));
  return k == "AS" || k == "BU" || k == "LA" || k == "SA" || k == "SZ" || k == "BST-UPDATE";
}

std::string MonthYearPart(const std::string& month) { return month.substr(0, 4); }

std::string MonthMonthPart(const std::string& month) { return month.size() > 4 ? month.substr(4) : std::string(); }

bool MonthIntervalContains(const std::string& start, const std::string& end, const std::string& date)
{
  if (date.empty()) return true;
  // An open start needs replacing, while an open end does not, since its year "9999" already lies
  // after ordinary years. With 200309 to 200502, 200503 fails because the years are equal and 03 >
  // 02.
  std::string startYear = "0000", startMonth = "00";
  if (start != kOpenMonth) {
    startYear = MonthYearPart(start);
    startMonth = MonthMonthPart(start);
  }
  const std::string endYear = MonthYearPart(end), endMonth = MonthMonthPart(end);
  const std::string year = MonthYearPart(date), mon = MonthMonthPart(date);
  const bool afterStart = year > startYear || (year == startYear && mon >= startMonth);
  const bool beforeEnd = year < endYear || (year == endYear && mon <= endMonth);
  return afterStart && beforeEnd;
}
