/*
 * Builds the key of a document entry from five texts that lose their trailing white space and are
 * joined by a separator. Records and callers holding only loose texts share one routine, so equal
 * texts give equal keys.
 */
#include "model/DocFileRecord.h"

#include "framework/TrimText.h"

#include <cstring>
#include <iterator>

CDocFileRecord::CDocFileRecord(std::string_view brand, std::string_view infoType, std::string_view hardware,
                               std::string_view variant, std::string_view language, std::string_view anchor,
                               unsigned char headingFlag)
    : CDocRecord(brand, infoType, hardware, variant, language, anchor, headingFlag)
{}

void CDocFileRecord::AppendKey(std::string& key) const { AppendKeyOf(key, Field5, Field2, Field4, Field3, Field1); }

std::string CDocFileRecord::MakeKey(std::string_view brand, std::string_view infoType, std::string_view hardware,
                                    std::string_view variant, std::string_view language)
{
  std::string key;
  AppendKeyOf(key, brand, infoType, hardware, variant, language);
  return key;
}

void CDocFileRecord::AppendKeyOf(std::string& key, std::string_view brand, std::string_view infoType,
                                 std::string_view hardware, std::string_view variant, std::string_view language)
{
  const std::string_view parts[] = {TrimmedRightView(brand), TrimmedRightView(infoType), TrimmedRightView(hardware),
                                    TrimmedRightView(variant), TrimmedRightView(language)};
  // Sized once and copied into: every row of a document list makes its key here.
  size_t at = key.size(), size = at + std::size(parts) - 1;
  // The size starts from the text already in the key plus four separators: "A", "B", "11", "" and
  // "DE" add 6 characters to those 4, so the key grows by 10.
  for (std::string_view part : parts) size += part.size();
  key.resize(size);
  for (size_t i = 0; i < std::size(parts); ++i) {
    if (i > 0) key[at++] = kFieldEnd;
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!parts[i].empty()) std::memcpy(key.data() + at, parts[i].data(), parts[i].size());
    at += parts[i].size();
  }
}
