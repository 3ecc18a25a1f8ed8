/*
 * Paints a tree row with the text the owner's model gives for the node with the item's key, or
 * with an empty text when there is no owner or model.
 */
#include "controls/TextTreeItemPainter.h"

#include "controls/KeyedTreeCtrl.h"
#include "framework/KeyedItem.h"
#include "framework/TreeModel.h"

std::string CTextTreeItemPainter::ItemText(CKeyedItem* item)
{
  CKeyedTreeCtrl* owner = GetOwner();
  CTreeModel* model = owner ? owner->GetModel() : nullptr;
  if (!item || !model) return std::string();
  return model->DisplayText(model->FindNode(item->GetKey()));
}

int CTextTreeItemPainter::Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/)
{
  if (!item) return 0;
  std::string text = ItemText(item);
  // A fixed sample keeps the height independent of the item's text.
  wxSize size = dc.GetTextExtent(wxString::FromAscii("Ag"));
  if (draw) DrawItemText(dc, text, rect.x + kMargin, rect.y + (rect.height - size.y) / 2);
  return size.y;
}
