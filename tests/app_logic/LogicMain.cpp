// Main of the application's logic tests: no display, wx's messages go to the program's log.
#include <gtest/gtest.h>

#include "controls/WxLogTarget.h"

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  CWxLogTarget::Install();
  return RUN_ALL_TESTS();
}
