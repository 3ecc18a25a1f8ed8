#pragma once
// The one error type of the database layer: an SQLite result code (or 1000 for the layer's own
// errors) and the message "<code name>[<code>]: <error text>". Thrown by value, caught by reference.
#include <string>

class CppSQLite3Exception {
public:
  // The layer's own errors.
  static constexpr int kWrapperError = 1000;

  // Forms the message from the code and the error text (a null text counts as empty).
  CppSQLite3Exception(int code, const char* errorText);
  CppSQLite3Exception(int code, const std::string& errorText);
  virtual ~CppSQLite3Exception() = default;
  CppSQLite3Exception(const CppSQLite3Exception&) = default;
  CppSQLite3Exception& operator=(const CppSQLite3Exception&) = default;

  int ErrorCode() const { return m_code; }
  const std::string& ErrorMessage() const { return m_message; }

  // "VDB_OK", "VDB_BUSY", ... "CPPVDB_ERROR", or "UNKNOWN_ERROR" for a code without a name.
  static const char* ErrorCodeName(int code);

private:
  int m_code;
  std::string m_message;
};
