// Main of the application's logic tests: no display, wx's log goes to standard error.
#include <gtest/gtest.h>

#include <wx/log.h>

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  delete wxLog::SetActiveTarget(new wxLogStderr);
  return RUN_ALL_TESTS();
}
