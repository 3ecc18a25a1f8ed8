#pragma once
// How a main-group id reads in the program's lists: its characters in pairs ("1110" as "11 10"),
// the whole-vehicle group "KG" as nothing (its text says it all).
#include <string>

std::string ShownMainGroupId(const std::string& id);
