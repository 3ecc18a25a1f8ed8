#pragma once
// Writing one file of the medium, its folders made on the way; a file that cannot be written throws
// std::runtime_error.
#include <string>

namespace medium {

void WriteMediumFile(const std::string& root, const std::string& relPath, const std::string& bytes);

}  // namespace medium
