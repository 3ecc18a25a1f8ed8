#include "app/painters/ChooserRowPainter.h"

void CChooserRowPainter::SetFont(const wxFont& normal, const wxFont& bold)
{
  m_normalFont = normal;
  m_boldFont = bold;
}
