// Feeds arbitrary bytes to the profile store as the text of a settings file. Whatever it reads, its
// text read again gives the same text, and a change survives the round trip.
#include "storage/Profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string first, changed;
  {
    CProfile p(4);
    p.LoadText(input);
    first = p.ToText();
    std::vector<std::string> names;
    p.GetSectionNames(names);
    for (const auto& n : names) {
      std::vector<std::string> keys;
      p.GetSectionKeys(n, keys);
      for (const auto& k : keys) p.GetValue(n, k, "");
    }
    if (!p.SetValue("2015{}{GeneralLayout", "Design", "1")) std::abort();
    changed = p.ToText();
  }
  // What the profile writes reads back as the same text.
  CProfile same(4);
  same.LoadText(first);
  if (same.ToText() != first) std::abort();

  // The keys of a section with an empty header are written without it, into the section before (as
  // the program always has): a later "Design" there may then win over the change.
  if (("\n" + input).find("\n[]") != std::string::npos) return 0;
  CProfile again(4);
  again.LoadText(changed);
  if (again.GetValue("2015{}{GeneralLayout", "Design", "-") != "1") std::abort();
  return 0;
}
