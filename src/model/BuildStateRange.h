#pragma once
// A production-month interval [from, to] that a validity context filters by for one step.
#include <string>

class CBuildStateRange {
public:
  CBuildStateRange(const std::string& from, const std::string& to) : m_from(from), m_to(to) {}
  virtual ~CBuildStateRange() = default;

  std::string GetFrom() const { return m_from; }
  std::string GetTo() const { return m_to; }

  // "197001" to "999999": no restriction.
  bool IsUnrestricted() const { return m_from == "197001" && m_to == "999999"; }
  // The date lies in [from, to]; an empty date always does, a from of "999999" is the earliest.
  bool Contains(const std::string& date) const;
  // Whether the range's own start lies in [start, end]; true when either is empty.
  bool StartsWithin(const std::string& start, const std::string& end) const;

private:
  std::string m_from;
  std::string m_to;
};
