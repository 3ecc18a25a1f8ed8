/*
 * Checks how error codes map to names and how code, name and text are joined into the message that
 * the other storage tests compare against.
 */
#include <gtest/gtest.h>

#include "storage/CppSQLite3Exception.h"

TEST(SqlErrorTest, CodeNames)
{
  // 261 is 5 + 256, an extended form of SQLite's busy code; it is not reduced to its low byte, so
  // it has no name here.
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {0, "VDB_OK"},      {1, "VDB_ERROR"},       {5, "VDB_BUSY"},       {11, "VDB_CORRUPT"},    {14, "VDB_CANTOPEN"},
      {21, "VDB_MISUSE"}, {25, "VDB_RANGE"},      {26, "UNKNOWN_ERROR"}, {99, "UNKNOWN_ERROR"},  {100, "VDB_ROW"},
      {101, "VDB_DONE"},  {1000, "CPPVDB_ERROR"}, {-1, "UNKNOWN_ERROR"}, {261, "UNKNOWN_ERROR"},
  };
  for (const auto& c : cases) EXPECT_STREQ(CppSQLite3Exception::ErrorCodeName(c.code), c.name) << c.code;
}

TEST(SqlErrorTest, MessageFormAndCopy)
{
  CppSQLite3Exception e(1000, "Invalid scalar query");
  EXPECT_EQ(e.ErrorCode(), 1000);
  EXPECT_EQ(e.ErrorMessage(), "CPPVDB_ERROR[1000]: Invalid scalar query");

  CppSQLite3Exception copy(e);
  EXPECT_EQ(copy.ErrorCode(), 1000);
  EXPECT_EQ(copy.ErrorMessage(), e.ErrorMessage());

  // A null text leaves just the prefix.
  EXPECT_EQ(CppSQLite3Exception(5, static_cast<const char*>(nullptr)).ErrorMessage(), "VDB_BUSY[5]: ");
  EXPECT_EQ(CppSQLite3Exception(26, "file is not a database").ErrorMessage(),
            "UNKNOWN_ERROR[26]: file is not a database");
}
