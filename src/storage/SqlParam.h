#pragma once
// One value bound to a "?" placeholder of a query: text (bytes as they are), an integer or SQL NULL.
#include <cstdint>
#include <string>

class CSqlParam {
public:
  enum class EKind { Null, Integer, Text };

  // Implicit on purpose, so that callers can write ExecQuery(sql, {name, 1}).
  CSqlParam(const std::string& text) : m_kind(EKind::Text), m_text(text) {}
  CSqlParam(std::string&& text) : m_kind(EKind::Text), m_text(std::move(text)) {}
  // A null pointer binds SQL NULL.
  CSqlParam(const char* text) : m_kind(text ? EKind::Text : EKind::Null), m_text(text ? text : "") {}
  CSqlParam(int value) : m_kind(EKind::Integer), m_int(value) {}
  CSqlParam(long value) : m_kind(EKind::Integer), m_int(value) {}
  CSqlParam(long long value) : m_kind(EKind::Integer), m_int(value) {}
  static CSqlParam Null() { return CSqlParam(); }

  EKind Kind() const { return m_kind; }
  const std::string& Text() const { return m_text; }
  std::int64_t Integer() const { return m_int; }

private:
  CSqlParam() = default;
  EKind m_kind = EKind::Null;
  std::string m_text;
  std::int64_t m_int = 0;
};
