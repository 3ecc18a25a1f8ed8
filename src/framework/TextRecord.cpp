#include "framework/TextRecord.h"

#include "framework/TrimText.h"

#include <utility>

CTextRecord::CTextRecord(std::string brand, std::string infoType, std::string hardware, std::string variant,
                         std::string language, std::string anchor)
    : Field1(std::move(language)),
      Field2(std::move(infoType)),
      Field3(std::move(variant)),
      Field4(std::move(hardware)),
      Field5(std::move(brand)),
      Field6(std::move(anchor))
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
