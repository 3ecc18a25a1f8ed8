// The module the loader's test loads from the program's module folder.
#include "ProgramTestModule.h"

extern "C" __attribute__((visibility("default"))) SProgramTestObject* TessidTestObject()
{
  static SProgramTestObject object{kProgramTestValue};
  return &object;
}

extern "C" __attribute__((visibility("default"))) SProgramTestObject* TessidTestNothing() { return nullptr; }
