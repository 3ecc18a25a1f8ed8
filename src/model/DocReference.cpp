#include "model/DocReference.h"

CDocReference::CDocReference(const std::string& brand, const std::string& infoType, const std::string& hardware,
                             const std::string& variant, const std::string& language, const std::string& anchor,
                             const std::string& basisText, unsigned char headingFlag)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor),
      m_basisText(basisText),
      m_headingFlag(headingFlag)
{}

std::string CDocReference::GetKey() const
{
  // One allocation: the key is built for every item a list takes in.
  std::string key;
  key.reserve(Field5.size() + Field2.size() + Field4.size() + Field3.size() + Field1.size() + m_description.size() +
              Field6.size());
  for (const std::string* part : {&Field5, &Field2, &Field4, &Field3, &Field1, &m_description, &Field6}) key += *part;
  return key;
}
