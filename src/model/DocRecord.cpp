/*
 * Makes a document's key from its address and file name. The name arrives after construction, so
 * it must be set before the key is used.
 */
#include "model/DocRecord.h"

#include "framework/AppendParts.h"
#include "framework/TrimText.h"

#include <utility>

CDocRecord::CDocRecord(std::string_view brand, std::string_view infoType, std::string_view hardware,
                       std::string_view variant, std::string_view language, std::string_view anchor, int headingFlag)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor), m_headingFlag(headingFlag)
{}

void CDocRecord::AppendKey(std::string& key) const
{
  AppendParts(key, {Field5, Field2, Field4, Field3, Field1, Field6, m_fileName});
}

void CDocRecord::SetFileName(std::string fileName)
{
  m_fileName = std::move(fileName);
  // Names that differ only in trailing white space thus give the same key.
  TrimTrailingWhiteSpace(m_fileName);
}
