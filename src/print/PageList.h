#pragma once
// The page-list text of a print preview ("1-3,5") read into a set of page numbers and written back.
#include <set>
#include <string>

// Runs of consecutive chosen pages from 1 to last, "%d" or "%d-%d", joined with ",".
std::string FormatPageList(const std::set<int>& pages, int last);

// Replaces the pages by those the text names, up to last. Digits make a number; "-" closes a lower
// bound (alone: from 0); ",", ";", "/" and the end close an element (without a number: up to
// last); every other character, blanks included, is skipped ("1 2" is page 12). Bounds come in any
// order ("4-2" is 2 to 4, "1-3-7" is 1 to 7). An element without digits names every page. Page 0
// is no page and never goes in.
void ParsePageList(std::set<int>& pages, const std::string& text, int last);
