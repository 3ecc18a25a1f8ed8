#pragma once
// Texts appended one after another in one go: the room is made once, then each part copied in. A list
// makes the key of every row it loads this way.
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

inline void AppendParts(std::string& text, std::initializer_list<std::string_view> parts)
{
  size_t at = text.size();
  size_t size = at;
  for (std::string_view part : parts) size += part.size();
  text.resize(size);
  for (std::string_view part : parts) {
    if (!part.empty()) std::memcpy(text.data() + at, part.data(), part.size());
    at += part.size();
  }
}
