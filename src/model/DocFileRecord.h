#pragma once
// A document of the document-file list, keyed without anchor and file name, so that a list that
// refuses duplicate keys keeps one entry per hardware.
#include "model/DocRecord.h"

class CDocFileRecord : public CDocRecord {
public:
  CDocFileRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                 const std::string& variant, const std::string& language, const std::string& anchor,
                 unsigned char headingFlag);

  // Brand, type, hardware, variant, language, joined by 0x06.
  std::string GetKey() const override;
  static std::string MakeKey(const std::string& brand, const std::string& infoType, const std::string& hardware,
                             const std::string& variant, const std::string& language);
};
