#pragma once
// The demo medium's natural-language texts: one key, the German, English, Japanese and Russian wording.
#include <string>

namespace medium {

// The text of key in the language ("01", "07": German, "02": English, "08": Japanese, "16": Russian).
// An unknown key throws std::out_of_range: a typo must not silently give an empty text.
const std::string& DemoWord(const std::string& key, const std::string& lang);

}  // namespace medium
