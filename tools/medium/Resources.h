#pragma once
// Files compiled into the generator from tools/medium/resources/ (the style sheet, page templates ...).
#include <string>
#include <string_view>

namespace medium {

// Copies the bytes of the resource named by its path below resources/ into out; false when there is none.
bool GetResource(std::string_view name, std::string& out);

}  // namespace medium
