#pragma once
// Text put into an HTML or XML page: "&", "<" and ">" always become references, and so does each byte
// of alsoEscaped ('"' as "&quot;", any other as "&#N;"): '"' for an attribute value, "@" where the
// page is a template whose placeholders start with it.
#include <string>
#include <string_view>

std::string EscapeMarkup(std::string_view text, std::string_view alsoEscaped = {});
