#include "model/DocReference.h"

#include <utility>

CDocReference::CDocReference(std::string brand, std::string infoType, std::string hardware, std::string variant,
                             std::string language, std::string anchor, std::string basisText, unsigned char headingFlag)
    : CTextRecord(std::move(brand), std::move(infoType), std::move(hardware), std::move(variant), std::move(language),
                  std::move(anchor)),
      m_basisText(std::move(basisText)),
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
