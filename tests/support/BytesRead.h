#pragma once
// How many bytes the process has read through system calls so far (/proc/self/io), to tell whether a
// step read a file at all; -1 when the system does not tell.
#include <fstream>
#include <string>

inline long long BytesReadSoFar()
{
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}
