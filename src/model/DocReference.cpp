/*
 * Holds a position text and makes its key. The description is part of that key but is set after
 * construction, so set it before the key is used; file name and additional text don't affect it.
 */
#include "model/DocReference.h"

#include "framework/AppendParts.h"

CDocReference::CDocReference(std::string_view brand, std::string_view infoType, std::string_view hardware,
                             std::string_view variant, std::string_view language, std::string_view anchor,
                             std::string_view basisText, unsigned char headingFlag)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor),
      m_basisText(basisText),
      m_headingFlag(headingFlag)
{}

void CDocReference::AppendKey(std::string& key) const
{
  AppendParts(key, {Field5, Field2, Field4, Field3, Field1, m_description, Field6});
}
