// The program's modules: loaded from the module folder beside the program's folder, a module gives
// the object of its entry; a missing module, a missing entry or an entry that gives nothing leaves the
// caller without an object and one error line naming the module and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Log.h"
#include "framework/ProgramModule.h"
#include "framework/module/ProgramTestModule.h"

TEST(ProgramModuleTest, AModuleGivesTheObjectOfItsEntryOrNothingWithOneLineSayingWhy)
{
  struct SCase {
    const char* file;
    const char* entry;
    const char* why;  // nullptr: the object comes
  } cases[] = {
      {kProgramTestModule, "TessidTestObject", nullptr},
      {"tessid_nosuchmodule.so", "TessidTestObject", "did not load"},
      {kProgramTestModule, "TessidNoSuchEntry", "has no entry TessidNoSuchEntry"},
      {kProgramTestModule, "TessidTestNothing", "gave nothing"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.entry);
    CLogCapture log;
    SProgramTestObject* object = CProgramModule::Load<SProgramTestObject>(c.file, c.entry, "The test cannot go on");
    const std::vector<std::string> lines = log.Lines();
    if (!c.why) {
      ASSERT_NE(object, nullptr) << (lines.empty() ? std::string() : lines.front());
      EXPECT_EQ(object->value, kProgramTestValue);
      EXPECT_TRUE(lines.empty());
      continue;
    }
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[error] The test cannot go on: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(CProgramModule::PathOf(c.file)), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
  }
}
