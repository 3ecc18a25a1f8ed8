#include "framework/TextRecord.h"

#include "framework/TrimText.h"

CTextRecord::CTextRecord(const std::string& brand, const std::string& infoType, const std::string& hardware,
                         const std::string& variant, const std::string& language, const std::string& anchor)
    : Field1(language), Field2(infoType), Field3(variant), Field4(hardware), Field5(brand), Field6(anchor)
{
  TrimTrailingWhiteSpace(Field1);
  TrimTrailingWhiteSpace(Field2);
  TrimTrailingWhiteSpace(Field3);
  TrimTrailingWhiteSpace(Field4);
  TrimTrailingWhiteSpace(Field5);
  TrimTrailingWhiteSpace(Field6);
}

std::string CTextRecord::GetKey() const
{
  std::string key;
  key.reserve(Field1.size() + Field2.size() + Field3.size() + Field4.size() + Field5.size() + Field6.size() + 6);
  for (const std::string* field : {&Field5, &Field3, &Field1, &Field2, &Field4, &Field6}) {
    key += *field;
    key += kFieldEnd;
  }
  return key;
}

void CTextRecord::SetField2(const std::string& text)
{
  Field2 = text;
  TrimTrailingWhiteSpace(Field2);
}

void CTextRecord::SetField4(const std::string& text)
{
  Field4 = text;
  TrimTrailingWhiteSpace(Field4);
}

void CTextRecord::SetField6(const std::string& text)
{
  Field6 = text;
  TrimTrailingWhiteSpace(Field6);
}
