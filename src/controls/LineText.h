#pragma once
// Line texts of the data-bound controls: the display text, the character 0x01 and the item's key.
// Plain text logic, shared by the list box, the combo box and the tree control.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CKeyedList;

constexpr char kLineKeySeparator = '\x01';

std::string MakeLineText(const std::string& displayText, const std::string& key);
// The text after the last 0x01; a line without 0x01 is its own key.
std::string LineKey(const std::string& line);
// The text before the last 0x01 (the whole line without one).
std::string LineDisplayText(const std::string& line);
// Order of sorted lists: ASCII case folded first, then byte-wise on unsigned bytes.
int CompareLineTexts(std::string_view a, std::string_view b);
// Where a sorted list puts a new line: after the lines that compare equal.
size_t SortedLinePosition(const std::vector<std::string>& lines, const std::string& line);
// The order the sorted list reaches by adding the lines one by one.
void SortLineTexts(std::vector<std::string>& lines);
// The line texts of every item of the list (none for a null list), in sorted-list order when sorted.
std::vector<std::string> BuildLineTexts(const CKeyedList* list, bool sorted);
// Index of the first line whose key equals the key, -1 when none does.
int FindLineByKey(const std::vector<std::string>& lines, const std::string& key);
