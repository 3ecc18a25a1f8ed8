/*
 * Holds the texts of one tool row and builds the key that identifies it among its list's rows.
 */
#include "model/SpecialToolItem.h"

// The parent key starts empty and is set separately; as AppendKey includes it, setting it changes
// the item's key.
CSpecialToolItem::CSpecialToolItem(const std::string& toolNumber, const std::string& description,
                                   const std::string& usageText, const std::string& plate,
                                   const std::string& pictureName, const std::string& brand,
                                   const std::string& infoType, const std::string& hardware, const std::string& variant,
                                   const std::string& language, const std::string& anchor,
                                   const std::string& documentPath)
    : CTextRecord(brand, infoType, hardware, variant, language, anchor),
      m_strToolNumber(toolNumber),
      m_strDescription(description),
      m_strUsageText(usageText),
      m_strPlate(plate),
      m_strPictureName(pictureName),
      m_strDocumentPath(documentPath)
{}

void CSpecialToolItem::AppendKey(std::string& key) const
{
  // Without the end marks, parent "1" with tool "23" and parent "12" with tool "3" would both
  // begin "123". An empty part still writes its mark, so the parts keep their places.
  key.append(m_strParentKey).push_back(kKeyPartEnd);
  key.append(m_strToolNumber).push_back(kKeyPartEnd);
  key.append(m_strDescription).push_back(kKeyPartEnd);
}

bool CSpecialToolItem::IsSeparatorRow() const { return m_strToolNumber.find("------") != std::string::npos; }
