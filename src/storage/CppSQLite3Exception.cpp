/*
 * Builds the message once, in the constructor that takes a std::string; the pointer version turns
 * null into empty text and delegates to it. Code 5 with the text "locked" gives "VDB_BUSY[5]:
 * locked".
 */
#include "storage/CppSQLite3Exception.h"

CppSQLite3Exception::CppSQLite3Exception(int code, const char* errorText)
    : CppSQLite3Exception(code, std::string(errorText ? errorText : ""))
{}

CppSQLite3Exception::CppSQLite3Exception(int code, const std::string& errorText) : m_code(code)
{
  m_message = ErrorCodeName(code);
  m_message += '[';
  m_message += std::to_string(code);
  m_message += "]: ";
  m_message += errorText;
}

const char* CppSQLite3Exception::ErrorCodeName(int code)
{
  // Codes 0..25, 100 and 101 are SQLite's primary result codes of the same numbers.
  static const char* const kNames[] = {
      "VDB_OK",       "VDB_ERROR",    "VDB_INTERNAL",  "VDB_PERM",   "VDB_ABORT",   "VDB_BUSY",       "VDB_LOCKED",
      "VDB_NOMEM",    "VDB_READONLY", "VDB_INTERRUPT", "VDB_IOERR",  "VDB_CORRUPT", "VDB_NOTFOUND",   "VDB_FULL",
      "VDB_CANTOPEN", "VDB_PROTOCOL", "VDB_EMPTY",     "VDB_SCHEMA", "VDB_TOOBIG",  "VDB_CONSTRAINT", "VDB_MISMATCH",
      "VDB_MISUSE",   "VDB_NOLFS",    "VDB_AUTH",      "VDB_FORMAT", "VDB_RANGE",
  };
  // The code is the index, so the order of the names must not change. Extended SQLite codes such
  // as 261 lie beyond the table and come out as UNKNOWN_ERROR; they are not reduced to their
  // primary code.
  if (code >= 0 && code < static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return kNames[code];
  switch (code) {
    case 100: return "VDB_ROW";
    case 101: return "VDB_DONE";
    case kWrapperError: return "CPPVDB_ERROR";
    default: return "UNKNOWN_ERROR";
  }
}
