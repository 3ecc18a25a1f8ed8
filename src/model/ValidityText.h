#pragma once
// Production months (YYYYMM texts compared byte-wise) and the kind texts of validity entries.
#include <string>

// The month before / after; "" and "999999" (an open end) stay as they are. The year keeps at least
// four digits, the month gets two.
std::string PreviousMonth(const std::string& month);
std::string NextMonth(const std::string& month);

// The kinds that go into the criteria list: "AS", "BU", "LA", "SA", "SZ" and exactly "BST-UPDATE",
// after trimming both ends and upper-casing. The build state "BST" is not among them.
bool IsCriterionKind(const std::string& kind);

// Year = the first four characters, month = the rest.
std::string MonthYearPart(const std::string& month);
std::string MonthMonthPart(const std::string& month);

// Whether the date lies in [start, end]; an empty date always does, and a start of "999999" counts as
// the earliest start ("0000", "00").
bool MonthIntervalContains(const std::string& start, const std::string& end, const std::string& date);
