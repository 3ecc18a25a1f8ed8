#pragma once
// The demo medium's German database (made once per test program), opened as the application's
// database for each test and closed after it.
#include "medium/SharedDemoMedium.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"

#include <gtest/gtest.h>

#include <string>

class CDemoDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetCurrentLanguage("01");
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(medium::SharedDemoDatabase("01"), error)) << error;
  }
  void TearDown() override { CAppDatabase::Instance().Close(); }
};
