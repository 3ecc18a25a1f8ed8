#include "model/DocRecord.h"

#include "framework/TrimText.h"

#include <utility>

CDocRecord::CDocRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                       const std::string& variant, const std::string& language, const std::string& anchor,
                       int headingFlag)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor), m_headingFlag(headingFlag)
{}

std::string CDocRecord::GetKey() const
{
  std::string key;
  key.reserve(Field5.size() + Field2.size() + Field4.size() + Field3.size() + Field1.size() + Field6.size() +
              m_fileName.size());
  for (const std::string* part : {&Field5, &Field2, &Field4, &Field3, &Field1, &Field6, &m_fileName}) key += *part;
  return key;
}

void CDocRecord::SetFileName(std::string fileName)
{
  m_fileName = std::move(fileName);
  TrimTrailingWhiteSpace(m_fileName);
}
