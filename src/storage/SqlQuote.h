#pragma once
// The one quoting helper for values written into SQL text.
#include <string>

// The value between single quotes, every single quote inside it doubled. The value ends at its first
// NUL byte: SQLite reads the statement text only up to a NUL, so one inside a literal would cut it.
std::string SqlQuote(const std::string& value);

// The LIKE pattern of the texts that hold the value anywhere, to be bound and used with ESCAPE '\':
// "%", "_" and "\" in the value stand for themselves.
std::string SqlLikeContaining(const std::string& value);
