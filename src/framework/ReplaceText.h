#pragma once
// Every occurrence of a part replaced, left to right; a replacement is not searched again.
#include <string>
#include <string_view>

// An empty part changes nothing.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);
