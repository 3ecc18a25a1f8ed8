#pragma once
// URL text back to bytes: each "%" with two hex digits behind it becomes that byte ("%00" too);
// any other "%" and "+" stay as they are.
#include <string>
#include <string_view>

std::string PercentDecode(std::string_view text);
