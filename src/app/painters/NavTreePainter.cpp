/*
 * Paints a tree node as an id column followed by its text, and estimates the width the node needs.
 * Paint and AdjustWidth obtain the id separately: the first through ShownMainGroupId, the second
 * through TrimmedId. Both go through AsEntry, so items that are not tree entries yield no text and
 * no added width.
 */
#include "app/painters/NavTreePainter.h"

#include <wx/window.h>

#include "controls/DrawingHelpers.h"
#include "controls/HorzBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/VertBox.h"
#include "controls/WxText.h"
#include "framework/TreeEntry.h"
#include "framework/TrimText.h"
#include "model/MainGroupId.h"

namespace {

// The type id guards the static_cast; callers get null for a null item or another type.
const CTreeEntry* AsEntry(const CKeyedItem* item)
{
  return item && item->GetType() == CTreeEntry::kTypeId ? static_cast<const CTreeEntry*>(item) : nullptr;
}

// "KG" counts as no id, also with trailing blanks, because the trimming comes before the
// comparison.
std::string TrimmedId(const CTreeEntry& entry)
{
  std::string id = entry.GetField4();
  TrimTrailingWhiteSpace(id);
  return id == "KG" ? std::string() : id;
}

}  // namespace

int CNavTreePainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool selected)
{
  if (draw && selected && GetOwner() && wxWindow::FindFocus() == GetOwner())
    DrawDottedRect(dc, rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(),
                   rect.GetTop() + rect.GetHeight(), *wxWHITE);
  CVertBox column(rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(), rect.GetTop() + rect.GetHeight(),
                  &dc);
  if (const CTreeEntry* entry = AsEntry(item)) {
    // Falls back from the bold font to the painter's own, then to null when neither is usable.
    const wxFont* font = m_bold && m_bold->IsOk() ? m_bold : (GetFont().IsOk() ? &GetFont() : nullptr);
    CHorzBox row(&column);
    row.Advance(kIndent, 0);
    const std::string id = ShownMainGroupId(entry->GetField4());
    // Without an id the column is left out and the text starts right at the indent.
    if (!id.empty()) row.DrawText(font, id, draw, id.size() <= 2 ? 20 : 35);
    row.DrawText(font, entry->GetField6(), draw, kTextColumn);
  }
  return column.GetUsed().Height();
}

std::string CNavTreePainter::ItemText(CKeyedItem* item)
{
  const CTreeEntry* entry = AsEntry(item);
  return entry ? entry->GetField6() : std::string();
}

int CNavTreePainter::AdjustWidth(int /*textWidth*/, CKeyedItem* item, wxDC& dc)
{
  const CTreeEntry* entry = AsEntry(item);
  if (!entry) return 0;
  const std::string id = TrimmedId(*entry);
  const wxSize size = dc.GetTextExtent(ToWx(id + entry->GetField6()));
  // The pad depends on the id's length. For "21" and a text extent of 100 the result is (100 + 20)
  // * 1.13 = 135.6, cut to 135.
  const int pad = id.empty() ? 30 : id.size() <= 2 ? 20 : 40;
  return static_cast<int>((size.x + pad) * 1.13);
}
