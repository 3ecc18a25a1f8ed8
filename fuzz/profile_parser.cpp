// Feeds arbitrary bytes to the profile store as a settings file. Whatever it reads, writing it out
// and reading that back must give the same text again, and a change must survive the round trip.
#include "storage/Profile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& Folder()
{
  static std::string folder = [] {
    std::string t = "/tmp/tessid-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) std::abort();
    return t;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string path = Folder() + "/TessidDB.ini";
  const std::string copy = Folder() + "/Copy.ini";
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string first;
  {
    CProfile p(4);
    if (!p.Load(path)) std::abort();
    first = p.ToText();
    std::vector<std::string> names;
    p.GetSectionNames(names);
    for (const auto& n : names) {
      std::vector<std::string> keys;
      p.GetSectionKeys(n, keys);
      for (const auto& k : keys) p.GetValue(n, k, "");
    }
    // A change, written by the destructor.
    if (!p.SetValue("2015{}{GeneralLayout", "Design", "1")) std::abort();
  }
  {
    // What the profile writes reads back as the same text.
    std::ofstream f(copy, std::ios::binary | std::ios::trunc);
    f.write(first.data(), static_cast<std::streamsize>(first.size()));
  }
  CProfile same(4);
  if (!same.Load(copy) || same.ToText() != first) std::abort();

  CProfile again(4);
  if (!again.Load(path)) std::abort();
  if (again.GetValue("2015{}{GeneralLayout", "Design", "-") != "1") std::abort();
  return 0;
}
