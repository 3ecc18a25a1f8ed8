// An errno value's text, the same on every thread whatever the locale.
#include <cerrno>

#include <gtest/gtest.h>

#include "framework/ErrorText.h"

TEST(ErrorTextTest, KnownAndUnknownNumbers)
{
  EXPECT_EQ(ErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(ErrorText(EACCES), "Permission denied");
  EXPECT_EQ(ErrorText(-5), "unknown error -5");
}
