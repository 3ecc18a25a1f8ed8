#pragma once
// What the loader's test module gives: an object through one entry, nothing through another.
struct SProgramTestObject {
  int value = 0;
};

constexpr const char kProgramTestModule[] = "tessid_testmodule.so";
constexpr int kProgramTestValue = 4711;
