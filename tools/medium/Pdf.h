#pragma once
// Small valid PDF files (one page, one line of text) for service data and maintenance plans.
#include <string>

namespace medium {

// A one-page PDF showing the ASCII text; the cross-reference offsets are exact. Same text, same bytes.
std::string MakePdf(const std::string& asciiText);

}  // namespace medium
