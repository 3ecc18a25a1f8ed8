#pragma once
// The tables a full-text table reads its texts from: the content= options of its CREATE VIRTUAL TABLE
// text, named as its module takes them (FTS5 also by a beginning of the name: "c=") and dequoted as
// SQLite does. A medium's schema is outside input:
// text that is no such statement gives none.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> FtsContentTables(std::string_view createSql);
