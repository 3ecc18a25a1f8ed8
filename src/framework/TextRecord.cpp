/*
 * Fills a record of six texts and joins them into its key; constructor and setters trim trailing
 * white space, so a padded and an unpadded spelling give the same key.
 */
#include "framework/TextRecord.h"

#include "framework/TrimText.h"

// The parameters come in address order, not by field number: brand goes to Field5, language to
// Field1.
CTextRecord::CTextRecord(std::string_view brand, std::string_view infoType, std::string_view hardware,
                         std::string_view variant, std::string_view language, std::string_view anchor)
    : Field1(TrimmedRightView(language)),
      Field2(TrimmedRightView(infoType)),
      Field3(TrimmedRightView(variant)),
      Field4(TrimmedRightView(hardware)),
      Field5(TrimmedRightView(brand)),
      Field6(TrimmedRightView(anchor))
{}

void CTextRecord::AppendKey(std::string& key) const
{
  for (const std::string* field : {&Field5, &Field3, &Field1, &Field2, &Field4, &Field6}) {
    key += *field;
    key += kFieldEnd;
  }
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
