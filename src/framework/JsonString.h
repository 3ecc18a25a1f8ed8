#pragma once
// A UTF-8 text as a JSON string literal, quotes included, for handing values to a script as data:
// '"', '\' and the control characters are escaped, and so are U+2028 and U+2029 (line ends to older
// script engines). A byte that starts no valid UTF-8 sequence becomes U+FFFD.
#include <string>
#include <string_view>

std::string QuoteJsonString(std::string_view utf8);
