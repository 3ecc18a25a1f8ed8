#include "model/DocFileRecord.h"

CDocFileRecord::CDocFileRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                               const std::string& variant, const std::string& language, const std::string& anchor,
                               unsigned char headingFlag)
    : CDocRecord(brand, infoType, hardware, variant, language, anchor, headingFlag)
{}

std::string CDocFileRecord::GetKey() const { return MakeKey(Field5, Field2, Field4, Field3, Field1); }

std::string CDocFileRecord::MakeKey(const std::string& brand, const std::string& infoType, const std::string& hardware,
                                    const std::string& variant, const std::string& language)
{
  std::string key;
  key.reserve(brand.size() + infoType.size() + hardware.size() + variant.size() + language.size() + 4);
  key += brand;
  key += kFieldEnd;
  key += infoType;
  key += kFieldEnd;
  key += hardware;
  key += kFieldEnd;
  key += variant;
  key += kFieldEnd;
  key += language;
  return key;
}
