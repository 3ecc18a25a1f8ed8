// A dialog with the data-bound controls on fixture data, photographed for a person to look at.
#include <gtest/gtest.h>

#include <wx/dialog.h>

#include "controls/DialogTemplate.h"
#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/SearchTextCombo.h"
#include "controls/TextItemPainter.h"
#include "controls/TextTreeItemPainter.h"
#include "controls/WxText.h"
#include "controls/ControlFixtures.h"
#include "controls/LanguageGuard.h"
#include "storage/Language.h"
#include "support/WindowTest.h"

namespace {

// Two columns: the key in bold, then the text; right to left in right-to-left languages.
class CColumnPainter : public CItemPainter {
public:
  // Fonts are made through the owner list, so a call before the painter is given to a list box
  // does nothing.
  void InitFonts() override
  {
    if (GetOwnerList()) {
      GetOwnerList()->MakeFont(m_normal, 14, "");
      GetOwnerList()->MakeFont(m_bold, 14, "B");
    }
  }
  // Serves two passes. With draw false it reports the row's width and returns its height; with
  // draw true it paints and returns the same height. A missing item has height 0.
  int Paint(wxDC& dc, CKeyedItem* item, wxRect rect, bool draw, bool /*selected*/) override
  {
    auto* row = static_cast<CRowItem*>(item);
    if (!row) return 0;
    // Text is measured with the font currently set in the dc, so each font is selected before its
    // own column is measured, and again before it is drawn.
    dc.SetFont(m_bold);
    wxSize key = MeasureRowText(dc, row->key);
    dc.SetFont(m_normal);
    wxSize text = MeasureRowText(dc, row->text);
    // The taller column decides. The 4 extra pixels become a margin of 2 above and 2 below, as the
    // text is drawn at rect.y + 2.
    int height = std::max(key.y, text.y) + 4;
    if (!draw) {
      // The text column starts at 60 and gets 8 pixels of space behind it: a text 100 pixels wide
      // makes a row of 168.
      SetLastWidth(60 + text.x + 8);
      return height;
    }
    bool rtl = IsRightToLeftLanguage();
    dc.SetFont(m_bold);
    // Right to left mirrors the columns by their right edges. With GetRight() at 199, a key 30
    // wide starts at 199 - 4 - 30 = 165, and a text 80 wide starts at 199 - 60 - 80 = 59.
    DrawRowText(dc, row->key, rtl ? rect.GetRight() - 4 - key.x : rect.x + 4, rect.y + 2);
    dc.SetFont(m_normal);
    DrawRowText(dc, row->text, rtl ? rect.GetRight() - 60 - text.x : rect.x + 60, rect.y + 2);
    return height;
  }

private:
  wxFont m_normal;
  wxFont m_bold;
};

// Builds the dialog from a template, binds the controls to local data, photographs it and destroys
// it. The language is left to the caller, as Paint asks for the direction each time it draws.
void ShowDialog(const std::string& name)
{
  CRowList list;
  const char* texts[] = {"Zylinderkopf",
                         "Kurbelwelle",
                         "\xD6lpumpe",
                         "Getriebe",
                         "Kupplung",
                         "Bremsanlage vorn",
                         "Bremsanlage hinten",
                         "Vergaser",
                         "Z\xFCndanlage",
                         "Rahmen",
                         "Federbein mit sehr langem Text"};
  // Keys run from P10 to P20, so P12 is the oil pump, P14 is "Kupplung" and the long text is P20.
  int k = 10;
  for (const char* text : texts) list.Add("P" + std::to_string(k++), text);
  CColumnPainter columnPainter;
  CTextItemPainter comboPainter([](const CKeyedItem& item) { return static_cast<const CRowItem&>(item).text; });
  CTestTreeModel model;
  CTreeNode* root = model.MakeRoot("R", "Qor-Pelvanor");
  CTreeNode* engine = CTestTreeModel::Child(root, 1, "E", "Motor");
  CTestTreeModel::Child(engine, 1, "E1", "Zylinder");
  CTestTreeModel::Child(engine, 2, "E2", "\xD6lkreislauf");
  CTreeNode* frame = CTestTreeModel::Child(root, 2, "F", "Fahrwerk");
  CTestTreeModel::Child(frame, 1, "F1", "Gabel");
  CTestTreeModel::Child(root, 3, "L", "Elektrik");
  CTextTreeItemPainter treePainter;

  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Tessid", wxPoint(30, 30), wxDefaultSize);
  // The size is given here, not in the constructor. The layout fits into 330 by 190: the last
  // button ends at 273 + 50 = 323 and 166 + 16 = 182.
  CDialogTemplate::SetupDialog(dialog, "Arial", 8, 330, 190);
  CDialogTemplate dialogTemplate({
      {3041, EControlKind::ListBox, 7, 7, 150, 100, kCtlSort, "", 0},
      {3042, EControlKind::DropDownList, 7, 114, 150, 80, 0, "", 0},
      {3043, EControlKind::ComboBox, 7, 140, 150, 80, 0, "", 0},
      {1500, EControlKind::Tree, 165, 7, 158, 150, 0, "", 0},
      {1, EControlKind::DefPushButton, 220, 166, 50, 16, 0, "OK", 0},
      {2, EControlKind::PushButton, 273, 166, 50, 16, 0, "Abbrechen", 0},
  });
  // The factories must be set before Build, so that the template creates the keyed controls. This
  // one also turns the template's sort style into the list box's sort argument.
  dialogTemplate.SetFactory(
      EControlKind::ListBox,
      [](wxWindow* parent, const SDialogControl& c, wxWindowID id, const wxPoint& pos, const wxSize& size)
          -> wxWindow* { return new CKeyedListBox(parent, id, pos, size, (c.style & kCtlSort) != 0, wxBORDER_THEME); });
  dialogTemplate.SetFactory(
      EControlKind::DropDownList,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        // Only the width is taken from the template. The height of -1 leaves the closed field at
        // its natural height instead of stretching it to the template's 80.
        return new CKeyedComboBox(parent, id, pos, wxSize(size.x, -1), true);
      });
  dialogTemplate.SetFactory(
      EControlKind::ComboBox,
      [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos, const wxSize& size) -> wxWindow* {
        return new CSearchTextCombo(parent, id, pos, wxSize(size.x, -1));
      });
  dialogTemplate.SetFactory(EControlKind::Tree,
                            [](wxWindow* parent, const SDialogControl&, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) -> wxWindow* { return new CKeyedTreeCtrl(parent, id, pos, size); });
  // The windows come back in the order of the template's rows. The casts below rely on that order
  // and on the factories above, so a row inserted before the tree shifts the indexes.
  std::vector<wxWindow*> made = dialogTemplate.Build(dialog);
  auto* listBox = static_cast<CKeyedListBox*>(made[0]);
  auto* combo = static_cast<CKeyedComboBox*>(made[1]);
  auto* search = static_cast<CSearchTextCombo*>(made[2]);
  auto* tree = static_cast<CKeyedTreeCtrl*>(made[3]);
  listBox->SetList(&list);
  listBox->SetPainter(&columnPainter);
  // Has to follow SetPainter, since InitFonts needs the owner list, and precede Refill, so that
  // rows are measured with the right fonts.
  columnPainter.InitFonts();
  listBox->Refill();
  listBox->SelectByKey("P12");
  combo->SetList(&list);
  combo->SetPainter(&comboPainter);
  comboPainter.InitFonts();
  combo->Refill();
  combo->SelectByKey("P14");
  // The search box is given no painter here, unlike the other two row controls.
  search->SetList(&list);
  search->Refill();
  search->SetSearchText("Z\xFCndkerze");
  tree->SetModel(&model);
  tree->SetPainter(&treePainter);
  tree->Rebuild();
  tree->Expand("R");
  tree->Expand("E");
  tree->SelectByKey("E2");
  ASSERT_TRUE(windowtest::ShowAndWait(dialog));
  listBox->SetFocus();
  windowtest::Settle(300);
  std::string file = windowtest::TakeScreenshot(name);
  EXPECT_FALSE(file.empty());
  std::printf("screenshot: %s\n", file.c_str());
  // Only a positive value is asked for, because the exact width depends on the installed fonts.
  EXPECT_GT(listBox->GetHorizontalExtent(), 0);
  // Settling after Destroy lets wx delete the dialog while the list, model and painters it points
  // to still exist.
  dialog->Destroy();
  windowtest::Settle(20);
}

TEST(ControlsScreenshot, DialogWithDataBoundControls)
{
  // The guard has to stay in scope for the whole call, because the language is read during
  // painting.
  CLanguageGuard language("01");
  ShowDialog("keyed_controls");
}

TEST(ControlsScreenshot, DialogWithDataBoundControlsRightToLeft)
{
  // Same dialog and data in a right-to-left language, which takes the mirrored branch of
  // CColumnPainter::Paint.
  CLanguageGuard language("69");
  ShowDialog("keyed_controls_rtl");
}

}  // namespace
