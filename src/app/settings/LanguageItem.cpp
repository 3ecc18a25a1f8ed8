/*
 * Loads the flag once at construction and caches its size, which stays 0 by 0 without a valid
 * picture.
 */
#include "app/settings/LanguageItem.h"

#include "app/settings/LanguageFlags.h"

CLanguageItem::CLanguageItem(const std::string& code, int textNumber, int flagId)
    : m_textNumber(textNumber), m_code(code), m_flag(LoadLanguageFlag(flagId, code))
{
  if (m_flag.IsOk()) {
    m_width = m_flag.GetWidth();
    m_height = m_flag.GetHeight();
  }
}
