/*
 * Turns a validity record into a check line with up to three aligned columns and a note line below
 * it. Paint serves two passes: with draw false it measures the texts into the shared column
 * widths, with draw true it places the texts at those widths. The rows therefore have to be
 * measured before any is drawn, or the columns do not line up. MakeColumns supplies the same texts
 * to both passes and leaves the wording of each month to PeriodText.
 */
#include "app/painters/BuildStateRowPainter.h"

#include "app/painters/RowPainting.h"
#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/VertBox.h"
#include "framework/TrimText.h"
#include "model/ValidityRecord.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

using namespace rowpaint;

namespace {

const char kOpenMonth[] = "999999";

}  // namespace

std::string CBuildStateRowPainter::PeriodText(const std::string& month, int textNumber, const std::string& language)
{
  // The length test also protects the split below: substr(4) throws for a text shorter than four
  // characters and gives an empty month for exactly four.
  if (month == kOpenMonth || month.size() <= 4) return std::string();
  const std::string year = month.substr(0, 4);
  const std::string monthPart = month.substr(4);
  if (language == "08") return monthPart + " / " + year + " " + GetProgramText(textNumber);
  return GetProgramText(textNumber) + " " + monthPart + " / " + year;
}

CBuildStateRowPainter::SColumns CBuildStateRowPainter::MakeColumns(const CValidityRecord& record,
                                                                   const std::string& language)
{
  const std::string start = TrimmedRight(record.GetStartMonth());
  const std::string end = TrimmedRight(record.GetEndMonth());
  SColumns columns;
  // Both ends have to be open for this case. With "201003" to "999999" the record goes on below
  // and gets a title and a start, while its end column stays empty.
  if (start == kOpenMonth && end == kOpenMonth) {
    columns.from = GetProgramText(kUnrestrictedTextNumber);
    return columns;
  }
  // The closing blank belongs to the text, so the measured title width already includes the gap to
  // the next column.
  columns.title = "(" + TrimmedRight(record.GetTitle()) + ") ";
  columns.from = PeriodText(start, kStartTextNumber, language);
  columns.to = PeriodText(end, kEndTextNumber, language);
  // Without a blank the two periods would run into one another.
  if (!columns.from.empty() && !columns.to.empty()) columns.from += " ";
  return columns;
}

int CBuildStateRowPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected)
{
  if (IsFreshFill(*this)) m_titleWidth = m_fromWidth = m_toWidth = 0;
  const wxFont* normal = FontIfOk(m_normalFont);
  const int left = rect.GetLeft();
  CVertBox column(left, rect.GetTop(), left + rect.GetWidth(), rect.GetTop() + rect.GetHeight(), &dc);
  auto* row = dynamic_cast<CValidityRecord*>(item);
  PreparePlainRow(*this, dc, rect, draw);
  column.Advance(0, 2);
  if (row) {
    const SColumns columns = MakeColumns(*row, GetCurrentLanguage());
    if (!draw) {
      if (!columns.title.empty()) MeasureTextWidth(normal, columns.title, m_titleWidth);
      MeasureTextWidth(normal, columns.from, m_fromWidth);
      MeasureTextWidth(normal, columns.to, m_toWidth);
    }
    // The note's grey depends on both flags, while the check line below is given GetEnabled alone.
    const bool usable = row->GetInRange() && row->GetEnabled();
    {
      CHorzBox line(&column);
      StartCheckLine(dc, line, left, row->GetCheckState(), !row->GetEnabled(), draw);
      // An unrestricted record has no title, and skipping the column lets its text begin where the
      // titles of other rows begin.
      if (!columns.title.empty()) line.DrawText(normal, columns.title, draw, m_titleWidth);
      line.DrawText(normal, columns.from, draw, m_fromWidth);
      line.DrawText(normal, columns.to, draw, m_toWidth);
    }
    DrawNoteLine(*this, dc, column, m_noteFont, TrimmedRight(row->GetDescription()), kTextIndent, usable, draw);
  }
  const int height = EndValidityRow(*this, dc, column, rect, draw, selected);
  // IsFreshFill reads this width: once it is above 0, the next row keeps the column widths
  // gathered so far.
  if (!draw) SetLastWidth(column.GetUsed().Width());
  return height;
}
