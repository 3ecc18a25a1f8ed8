// Feeds arbitrary bytes to the profile store as the text of a settings file. Whatever it reads, its
// text read again gives the same text, and a change survives the round trip.
#include "storage/Profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Sections looked up, and keys looked up in each.
constexpr size_t kLookedUp = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string first, changed;
  {
    CProfile p(4);
    p.LoadText(input);
    first = p.ToText();
    // Every lookup scans the sections and keys: looking up all of them would make each input cost the
    // square of its lines, where the program asks for a fixed set of keys.
    std::vector<std::string> names;
    p.GetSectionNames(names);
    for (size_t i = 0; i < names.size() && i < kLookedUp; ++i) {
      std::vector<std::string> keys;
      p.GetSectionKeys(names[i], keys);
      for (size_t j = 0; j < keys.size() && j < kLookedUp; ++j) p.GetValue(names[i], keys[j], "");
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
