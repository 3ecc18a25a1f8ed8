/*
 * Keeps the two given fonts and derives the italic note font from the normal one.
 */
#include "app/ValidityRowPainter.h"

#include "app/RowPainting.h"

void CValidityRowPainter::SetFont(const wxFont& normal, const wxFont& bold)
{
  m_normalFont = normal;
  m_boldFont = bold;
  rowpaint::MakeArialFont(normal, m_noteFont, 14, true);
}
