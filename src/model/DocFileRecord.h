#pragma once
// A document of the document-file list, keyed without anchor and file name, so that a list that
// refuses duplicate keys keeps one entry per hardware.
#include "model/DocRecord.h"

#include <string_view>

class CDocFileRecord : public CDocRecord {
public:
  CDocFileRecord(std::string_view brand, std::string_view infoType, std::string_view hardware, std::string_view variant,
                 std::string_view language, std::string_view anchor, unsigned char headingFlag);

  // Brand, type, hardware, variant, language, joined by 0x06.
  void AppendKey(std::string& key) const override;
  // The key of a record made of these texts (each without its trailing white space, as the record keeps it).
  static std::string MakeKey(std::string_view brand, std::string_view infoType, std::string_view hardware,
                             std::string_view variant, std::string_view language);
  static void AppendKeyOf(std::string& key, std::string_view brand, std::string_view infoType,
                          std::string_view hardware, std::string_view variant, std::string_view language);
};
