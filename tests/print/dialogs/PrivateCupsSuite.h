#pragma once
// One private CUPS daemon for a whole suite: GTK's printing keeps talking to the daemon it met first in the
// process. A suite of print tests derives from it and finds the daemon in s_daemon.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "print/dialogs/PrivateCups.h"

class CPrivateCupsSuite : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    if (CPrivateCups::Unavailable().empty()) s_daemon = std::make_unique<CPrivateCups>();
  }
  static void TearDownTestSuite() { s_daemon.reset(); }
  void SetUp() override
  {
    if (const std::string why = CPrivateCups::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(s_daemon->Error(), "");
  }
  static inline std::unique_ptr<CPrivateCups> s_daemon;
};
