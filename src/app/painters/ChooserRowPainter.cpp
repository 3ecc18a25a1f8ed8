/*
 * Keeps the derived painters' fonts and sizes the hardware column by text length: "21" gives 20,
 * "2100" gives 35.
 */
#include "app/painters/ChooserRowPainter.h"

void CChooserRowPainter::SetFont(const wxFont& normal, const wxFont& bold)
{
  m_normalFont = normal;
  m_boldFont = bold;
}

int CChooserRowPainter::HardwareColumn(const std::string& hardware)
{
  if (hardware.size() <= 2) return kGroupColumn;
  return hardware.size() <= 4 ? kSubGroupColumn : 0;
}
