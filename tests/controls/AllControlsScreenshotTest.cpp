// One dialog with every control of the framework on fixture data, with the design on and off,
// photographed for a person to look at; the pictures go to the build folder's artefacts.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "controls/ControlFixtures.h"
#include "controls/ImageFrame.h"
#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/KeyedTreeCtrl.h"
#include "controls/LangEdit.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SearchTextCombo.h"
#include "controls/SkinBackground.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/StyledButton.h"
#include "controls/TextItemPainter.h"
#include "controls/TextTreeItemPainter.h"
#include "controls/WxText.h"
#include "medium/pictures/Pictures.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// Text source for the three row painters. The cast holds because CRowList::Add creates CRowItem
// objects only.
std::string RowText(const CKeyedItem& item) { return static_cast<const CRowItem&>(item).text; }

// The dialog of every control; design points at the flag all of them read.
void ShowAllControls(const std::string& designFolder, int& design, const std::string& shotName)
{
  // The lists, the tree model and the painters are locals that the controls use through pointers,
  // so they must outlive the dialog; the end of this function sees to that.
  CRowList rows;
  // Keys run from P10 to P17 in the order of the texts, so P12 is the oil pump and P14 is
  // "Kupplung", the two rows selected below.
  int k = 10;
  for (const char* text : {"Zylinderkopf", "Kurbelwelle", "\xD6lpumpe", "Getriebe", "Kupplung", "Bremsanlage vorn",
                           "Z\xFCndanlage", "Rahmen"})
    rows.Add("P" + std::to_string(k++), text);
  CTestTreeModel model;
  CTreeNode* root = model.MakeRoot("R", "Qor-Pelvanor");
  CTreeNode* engine = CTestTreeModel::Child(root, 1, "E", "Motor");
  CTestTreeModel::Child(engine, 1, "E1", "Zylinder");
  CTestTreeModel::Child(engine, 2, "E2", "\xD6lkreislauf");
  CTestTreeModel::Child(root, 2, "F", "Fahrwerk");
  CTextItemPainter listPainter(&RowText), comboPainter(&RowText), searchPainter(&RowText);
  CTextTreeItemPainter treePainter;

  // The dialog is created with new because wx deletes it through Destroy, together with its child
  // controls.
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Tessid", wxPoint(20, 20), wxSize(640, 420));
  CSkinBackground background;
  // The background and the image frame take the address of the flag, not its value, so the
  // caller's variable has to live as long as the dialog.
  background.Set(&design, designFolder + "BkPattrn.bmp", true);
  background.Attach(dialog);

  auto* frame = new CImageFrame(dialog, wxID_ANY, wxPoint(10, 10), wxSize(300, 150));
  frame->SetImage(&design, designFolder + "BkPattrn.bmp");
  auto* label = new CSkinLabel(dialog, 1038, "", wxPoint(20, 20), wxSize(280, 66));
  label->m_wordBreak = true;
  label->m_align = CSkinLabel::kAlignCentre;
  label->SetText(
      "Meldung im Nachrichtenfenster:\r\nder Text wird zentriert und an Wortgrenzen umbrochen, "
      "wenn er breiter als sein Feld ist.");
  // The label and the radio buttons lie within the frame's rectangle (10 to 310 across, 10 to 160
  // down) but are children of the dialog, as the frame is.
  auto* radioBasis = new CSkinRadioButton(dialog, 2111, "Basis", wxPoint(24, 96), wxSize(120, 20));
  auto* radioTotal = new CSkinRadioButton(dialog, 2112, "Total", wxPoint(24, 121), wxSize(120, 20));
  radioBasis->SetCheck(true);
  radioTotal->SetCheck(false);

  auto* list = new CKeyedListBox(dialog, 3041, wxPoint(10, 170), wxSize(200, 150), true, wxBORDER_THEME);
  // The list box, combo box and search box are set up in the same order: list, painter, fonts,
  // then Refill. Selecting by key comes last, when there are rows to find.
  list->SetList(&rows);
  list->SetPainter(&listPainter);
  listPainter.InitFonts();
  list->Refill();
  list->SelectByKey("P12");
  auto* combo = new CKeyedComboBox(dialog, 3042, wxPoint(220, 170), wxSize(180, -1));
  combo->SetList(&rows);
  combo->SetPainter(&comboPainter);
  comboPainter.InitFonts();
  combo->Refill();
  combo->SelectByKey("P14");
  auto* search = new CSearchTextCombo(dialog, 3043, wxPoint(220, 215), wxSize(180, -1));
  search->SetList(&rows);
  search->SetPainter(&searchPainter);
  searchPainter.InitFonts();
  search->Refill();
  // This text matches none of the rows; the search box has to show free text that isn't in its
  // list.
  search->SetSearchText("Z\xFCndkerze");
  auto* edit = new wxTextCtrl(dialog, 3011, "", wxPoint(220, 260), wxSize(180, -1));
  CLangEdit langEdit;
  langEdit.Attach(edit);
  // The literal is split because "e" is a hex digit and would otherwise be read as part of the
  // escape \xDF.
  langEdit.SetText(
      "Stra\xDF"
      "e 30");

  auto* tree = new CKeyedTreeCtrl(dialog, 1078, wxPoint(420, 10), wxSize(200, 200));
  tree->SetModel(&model);
  tree->SetPainter(&treePainter);
  tree->Rebuild();
  // Both levels are opened from the top down, since E2 lies under E and E under R; a closed parent
  // would hide the selected node in the picture.
  tree->Expand("R");
  tree->Expand("E");
  tree->SelectByKey("E2");

  auto* styled = new CStyledButton(dialog, 2014, "Einstellungen", wxPoint(420, 230), wxSize(200, 32));
  styled->SetIconHandles(LoadResourceIcon(kProgramIconId), wxIcon(), true);
  auto* skinned = new CSkinButton(dialog, 1, "OK", wxPoint(420, 280), wxSize(95, 28), EButtonKind::DefaultPush);
  auto* skinnedOff = new CSkinButton(dialog, 2, "Abbrechen", wxPoint(525, 280), wxSize(95, 28));
  skinnedOff->Disable();
  // Both buttons get the same treatment, so the picture shows the enabled and the disabled state
  // side by side. With the design off the picture is switched off and plain colours are used.
  for (CSkinButton* b : {skinned, skinnedOff}) {
    b->SetImages(design != 0, designFolder + "Taste2.bmp");
    b->SetColor(1, design ? wxColour(255, 255, 0) : wxColour(0, 100, 255));
    b->SetColor(3, design ? *wxWHITE : *wxBLACK);
  }

  // ASSERT_TRUE leaves only this function, which is why it has to return void; the calling test
  // goes on with its next dialog.
  ASSERT_TRUE(windowtest::ShowAndWait(dialog));
  // The focus is set once the window is shown, and the pause lets pending drawing finish before
  // the screenshot.
  list->SetFocus();
  windowtest::Settle(300);
  EXPECT_EQ(skinned->HasFacePicture(), design != 0);
  EXPECT_TRUE(radioBasis->GetCheck());
  EXPECT_EQ(langEdit.GetText(),
            "Stra\xDF"
            "e 30");
  const std::string file = windowtest::TakeScreenshot(shotName);
  EXPECT_FALSE(file.empty());
  std::printf("screenshot: %s\n", file.c_str());
  // Destroy only schedules the deletion of a shown dialog; the events handled while settling carry
  // it out before the locals above go out of scope.
  dialog->Destroy();
  windowtest::Settle(50);
}

TEST(AllControlsScreenshot, EveryControlWithTheDesignOnAndOff)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  // The pictures have to be written before the first dialog, which loads BkPattrn.bmp and
  // Taste2.bmp from the design folder.
  ASSERT_TRUE(medium::WriteDesignPictures(dir.Path().string()));
  const std::string designFolder = dir / "Datas/Design/";
  int design = 1;
  ShowAllControls(designFolder, design, "all_controls_design");
  // The first dialog is gone by now, so the flag changes between two separately built dialogs and
  // not under a visible one.
  design = 0;
  ShowAllControls(designFolder, design, "all_controls_plain");
}

}  // namespace
