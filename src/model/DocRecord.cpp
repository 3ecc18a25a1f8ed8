#include "model/DocRecord.h"

#include "framework/TrimText.h"

CDocRecord::CDocRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                       const std::string& variant, const std::string& language, const std::string& anchor,
                       int headingFlag)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor), m_headingFlag(headingFlag)
{}

std::string CDocRecord::GetKey() const { return Field5 + Field2 + Field4 + Field3 + Field1 + Field6 + m_fileName; }

void CDocRecord::SetFileName(const std::string& fileName)
{
  m_fileName = fileName;
  TrimTrailingWhiteSpace(m_fileName);
}
