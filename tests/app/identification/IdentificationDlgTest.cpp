// The vehicle identification dialog and the retrofit dialog on the scenario documents of the demo
// medium, driven with real clicks and keys.
#include "app/identification/IdentificationFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <wx/dcmemory.h>

#include "controls/DialogTemplate.h"
#include "controls/KeyedListBox.h"
#include "controls/ItemPainter.h"
#include "model/ValidityKind.h"
#include "print/dialogs/DemoLanguage.h"
#include "support/DarkTheme.h"
#include "support/RowPixels.h"

namespace {

using Dlg = CValidityDlgBase;

TEST_F(IdentificationTest, ListsWithCheckPicturesTickByMouseAndSpaceAndCancelLeavesNoChoice)
{
  SetDesign(0);
  ASSERT_TRUE(LoadDocument("POS", "1110", "0001"));
  CHelpRecorder help;
  int installation = 0;
  int code = 0;
  {
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    code = RunModal(dialog, [&] {
      EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(227));
      // Build states with the default entry on the left, criteria without the retrofit on the right.
      EXPECT_EQ(dialog.GetLineCount(Dlg::kFirstList), 4);
      for (const char* title : {"Serienstand", "Baustand bis 12/2009", "Baustand 01/2010", "Baustand ab 07/2011"})
        EXPECT_GE(LineOf(dialog, Dlg::kFirstList, title), 0) << title;
      EXPECT_GE(LineOf(dialog, Dlg::kSecondList, "ABS"), 0);
      EXPECT_LT(LineOf(dialog, Dlg::kSecondList, "Nachr"), 0);
      EXPECT_EQ(m_context->GetRetrofitList().GetCount(), 1);
      EXPECT_EQ(dialog.GetShowButtonState(), 0);
      EXPECT_FALSE(dialog.GetButton(Dlg::kShow)->IsEnabled());
      EXPECT_FALSE(dialog.GetButton(Dlg::kTotal)->IsShown());
      EXPECT_FALSE(dialog.GetLabel(Dlg::kStatus)->IsShown());
      const wxImage start = Shot("vehicle-id-design-off");
      // Every line shows its (empty) check box.
      EXPECT_GT(CountNear(start, dialog.GetList(Dlg::kFirstList), kBoxFrame), 4 * 20);
      EXPECT_GT(CountNear(start, dialog.GetList(Dlg::kSecondList), kBoxFrame), 20);
      EXPECT_LT(CountNear(start, dialog.GetList(Dlg::kFirstList), kTickedBlue), 5);

      // A click ticks the build state: the status shows its range, the choice fits the tree.
      const std::string before = StatusText(dialog);
      ClickLine(dialog, Dlg::kFirstList, LineOf(dialog, Dlg::kFirstList, "Baustand 01/2010"));
      CValidityItem* b2 = ItemOf(dialog, Dlg::kFirstList, "Baustand 01/2010");
      ASSERT_NE(b2, nullptr);
      EXPECT_EQ(b2->GetCheckState(), 1);
      EXPECT_NE(StatusText(dialog), before);
      EXPECT_EQ(StatusText(dialog).rfind("EProd = 201001 AProd = ", 0), 0u) << StatusText(dialog);
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      EXPECT_TRUE(dialog.GetButton(Dlg::kShow)->IsEnabled());
      const wxImage ticked = Shot("vehicle-id-design-off-ticked");
      EXPECT_GT(CountNear(ticked, dialog.GetList(Dlg::kFirstList), kTickedBlue), 20);

      // Space and Enter on the selected line untick and tick again, and neither ends the dialog, also
      // while the choice could be shown; arrows only move the selection.
      ASSERT_EQ(wxWindow::FindFocus(), dialog.GetList(Dlg::kFirstList));
      for (int key : {WXK_SPACE, WXK_RETURN, WXK_NUMPAD_ENTER}) {
        SCOPED_TRACE(key);
        windowtest::PressKey(key);
        EXPECT_EQ(b2->GetCheckState(), 0);
        EXPECT_EQ(dialog.GetShowButtonState(), 0);
        windowtest::PressKey(key);
        EXPECT_EQ(b2->GetCheckState(), 1);
        EXPECT_EQ(dialog.GetShowButtonState(), 1);
        EXPECT_TRUE(dialog.IsModal());
      }
      const int line = dialog.GetList(Dlg::kFirstList)->GetCurSel();
      windowtest::PressKey(line + 1 < dialog.GetLineCount(Dlg::kFirstList) ? WXK_DOWN : WXK_UP);
      EXPECT_NE(dialog.GetList(Dlg::kFirstList)->GetCurSel(), line);
      EXPECT_EQ(b2->GetCheckState(), 1);

      // The criterion: a click ticks it and leaves only its line selected, Space unticks it.
      const int abs = LineOf(dialog, Dlg::kSecondList, "ABS");
      ClickLine(dialog, Dlg::kSecondList, abs);
      CValidityItem* s507 = ItemOf(dialog, Dlg::kSecondList, "ABS");
      ASSERT_NE(s507, nullptr);
      EXPECT_EQ(s507->GetCheckState(), 1);
      EXPECT_EQ(dialog.GetList(Dlg::kSecondList)->GetCurSel(), abs);
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      windowtest::PressKey(WXK_SPACE);
      EXPECT_EQ(s507->GetCheckState(), 0);
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      // Enter ticks it again and keeps only its line selected; the dialog stays.
      windowtest::PressKey(WXK_RETURN);
      EXPECT_EQ(s507->GetCheckState(), 1);
      EXPECT_EQ(dialog.GetList(Dlg::kSecondList)->GetCurSel(), abs);
      EXPECT_TRUE(dialog.IsModal());
      windowtest::PressKey(WXK_SPACE);
      EXPECT_EQ(s507->GetCheckState(), 0);

      // Clicking the ticked build state unticks it: without a build state nothing can be shown.
      ClickLine(dialog, Dlg::kFirstList, LineOf(dialog, Dlg::kFirstList, "Baustand 01/2010"));
      EXPECT_EQ(b2->GetCheckState(), 0);
      EXPECT_EQ(dialog.GetShowButtonState(), 0);
      // Enter in the list ticks it again.
      windowtest::PressKey(WXK_RETURN);
      EXPECT_EQ(b2->GetCheckState(), 1);
      EXPECT_TRUE(dialog.IsModal());

      // Help: F1 and the help button.
      windowtest::PressKey(WXK_F1);
      ClickButton(dialog, Dlg::kHelp);
      ASSERT_EQ(help.requests.size(), 2u);
      EXPECT_EQ(help.requests[0].number, 227u);
      EXPECT_EQ(help.requests[1].number, 227u);

      ClickLine(dialog, Dlg::kFirstList, LineOf(dialog, Dlg::kFirstList, "Baustand 01/2010"));
      ClickButton(dialog, Dlg::kCancel);
    });
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_NE(m_context->GetDocKind(), 2);
  }
  // The dialog's end empties what was shown and chosen.
  EXPECT_EQ(m_context->GetChosenEntries().GetCount(), 0);
  EXPECT_EQ(m_context->GetBuildStateList().GetCount(), 0);
  EXPECT_EQ(m_context->GetDialog(), nullptr);
}

TEST_F(IdentificationTest, ShowRunsTheRetrofitChoiceAndTakesTheTickedRetrofits)
{
  SetDesign(1);
  ASSERT_TRUE(LoadDocument("POS", "1110", "0001"));
  CHelpRecorder help;
  int installation = 0;
  int code = 0;
  bool retrofitSeen = false;
  std::string instruction;
  {
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    EXPECT_EQ(dialog.GetDesign(), 1);
    CWhenShown<CRetrofitDlg> retrofit([&](CRetrofitDlg& nested) {
      retrofitSeen = true;
      EXPECT_FALSE(dialog.IsShown());
      EXPECT_EQ(FromWx(nested.GetTitle()), GetProgramText(228));
      // Only the retrofit is offered.
      ASSERT_EQ(nested.GetLineCount(Dlg::kSecondList), 1);
      EXPECT_GE(LineOf(nested, Dlg::kSecondList, "Nachr"), 0);
      EXPECT_FALSE(nested.GetList(Dlg::kFirstList)->IsShown());
      ClickLine(nested, Dlg::kSecondList, 0);
      CValidityItem* r01 = ItemOf(nested, Dlg::kSecondList, "Nachr");
      ASSERT_NE(r01, nullptr);
      EXPECT_EQ(r01->GetCheckState(), 1);
      const wxImage shot = Shot("retrofit-design-on");
      EXPECT_GT(CountNear(shot, nested.GetList(Dlg::kSecondList), kTickedBlue), 20);
      windowtest::PressKey(WXK_F1);
      EXPECT_EQ(nested.GetShowButtonState(), 1);
      ClickButton(nested, Dlg::kShow);
    });
    code = RunModal(dialog, [&] {
      Shot("vehicle-id-design-on");
      ClickLine(dialog, Dlg::kFirstList, LineOf(dialog, Dlg::kFirstList, "Baustand ab 07/2011"));
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      Shot("vehicle-id-design-on-ticked");
      // Enter on the focused show button asks for the documentation: the retrofit dialog runs in between.
      dialog.GetButton(Dlg::kShow)->SetFocus();
      windowtest::Settle(50);
      windowtest::PressKey(WXK_RETURN);
      windowtest::RunUntil([&] { return !dialog.IsModal(); }, 8000);
    });
    EXPECT_TRUE(retrofit.ran);
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(m_context->GetDocKind(), 2);
    bool hasRetrofit = false;
    const CValidityClauseList& chosen = m_context->GetChosenEntries();
    for (int i = 0; i < chosen.GetCount(); ++i)
      if (auto* item = dynamic_cast<CValidityItem*>(chosen.GetAt(i));
          item && item->GetKind().rfind("BST-UPDATE", 0) == 0)
        hasRetrofit = true;
    EXPECT_TRUE(hasRetrofit);
    std::unique_ptr<CValidityKind> kind(m_context->CreateValidityKind(1));
    ASSERT_NE(kind, nullptr);
    instruction = kind->GetInstruction();
  }
  EXPECT_TRUE(retrofitSeen);
  EXPECT_NE(instruction.find("R01"), std::string::npos) << instruction;
  EXPECT_NE(instruction.find("B3"), std::string::npos) << instruction;
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].number, 228u);
}

TEST_F(IdentificationTest, CancelInTheRetrofitChoiceCancelsTheIdentification)
{
  SetDesign(0);
  ASSERT_TRUE(LoadDocument("POS", "1110", "0001"));
  int installation = 0;
  int code = 0;
  {
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    CWhenShown<CRetrofitDlg> retrofit([&](CRetrofitDlg& nested) {
      Shot("retrofit-design-off");
      windowtest::PressKey(WXK_ESCAPE);
      EXPECT_FALSE(nested.IsModal());
    });
    code = RunModal(dialog, [&] {
      ClickLine(dialog, Dlg::kFirstList, LineOf(dialog, Dlg::kFirstList, "Baustand ab 07/2011"));
      ClickButton(dialog, Dlg::kShow);
      windowtest::RunUntil([&] { return !dialog.IsModal(); }, 8000);
    });
    EXPECT_TRUE(retrofit.ran);
  }
  EXPECT_EQ(code, wxID_CANCEL);
}

}  // namespace

namespace {

TEST_F(IdentificationTest, InitialisationDirectTotalWorkshopCriteriaAndFileChoice)
{
  SetDesign(0);
  int noInstallation = 0;
  // Direct total: the dialog never shows and the kind is total.
  ASSERT_TRUE(LoadDocument("POS", "1110", "0001"));
  {
    CVehicleIdDlg dialog(m_context.get(), &noInstallation, nullptr);
    dialog.SetDirectTotal(1);
    bool shown = false;
    EXPECT_EQ(RunModal(dialog, [&] { shown = true; }), wxID_OK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(m_context->GetDocKind(), 1);
  }

  // A workshop position: the preselected "SZ" criterion is chosen and its line is gone.
  ASSERT_TRUE(LoadDocument("WRKST-POS", "3410", "0001"));
  {
    int installation = 1;
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    const int code = RunModal(dialog, [&] {
      EXPECT_LT(LineOf(dialog, Dlg::kSecondList, "Werkstatt"), 0);
      bool chosen = false;
      for (int i = 0; i < m_context->GetChosenEntries().GetCount(); ++i)
        if (auto* item = dynamic_cast<CValidityItem*>(m_context->GetChosenEntries().GetAt(i)))
          chosen = chosen || item->GetTitle().rfind("Werkstatt", 0) == 0;
      EXPECT_TRUE(chosen);
      windowtest::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(code, wxID_CANCEL);
  }

  // The files of a document that differ by validity: one is picked and becomes the chosen entry.
  CDocRecord service("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", "A", 0);
  service.SetFileName("A.pdf");
  m_context->SetListMode(0);
  ASSERT_TRUE(m_context->LoadDocumentFiles(service));
  m_context->SplitRecords(m_context->GetDocumentFiles());
  {
    CVehicleIdDlg dialog(m_context.get(), &noInstallation, nullptr);
    CValidityRecord* picked = nullptr;
    const int code = RunModal(dialog, [&] {
      const int lines = dialog.GetLineCount(Dlg::kFirstList) + dialog.GetLineCount(Dlg::kSecondList);
      EXPECT_GE(lines, 2);
      EXPECT_EQ(dialog.GetShowButtonState(), 0);
      Shot("vehicle-id-file-choice");
      const int box = dialog.GetLineCount(Dlg::kFirstList) > 0 ? Dlg::kFirstList : Dlg::kSecondList;
      ClickLine(dialog, box, 0);
      picked = dynamic_cast<CValidityRecord*>(dialog.GetItemAt(box, 0));
      ASSERT_NE(picked, nullptr);
      EXPECT_EQ(picked->GetCheckState(), 1);
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      // The other lines cannot be picked any more.
      if (dialog.GetLineCount(box) > 1) {
        auto* other = dynamic_cast<CValidityRecord*>(dialog.GetItemAt(box, 1));
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->GetEnabled(), 0);
      }
      Shot("vehicle-id-file-choice-picked");
      // Enter in the list puts the pick back and takes it again, as a click does; the show button then
      // shows the picked file.
      ASSERT_EQ(wxWindow::FindFocus(), dialog.GetList(box));
      windowtest::PressKey(WXK_RETURN);
      EXPECT_EQ(picked->GetCheckState(), 0);
      EXPECT_EQ(dialog.GetShowButtonState(), 0);
      EXPECT_TRUE(dialog.IsModal());
      windowtest::PressKey(WXK_RETURN);
      EXPECT_EQ(picked->GetCheckState(), 1);
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      ClickButton(dialog, Dlg::kShow);
    });
    EXPECT_EQ(code, wxID_OK);
    ASSERT_NE(m_context->GetChosenEntry(), nullptr);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(m_context->GetChosenEntry()->GetKey(), picked->GetKey());
  }
}

}  // namespace

namespace {

using Dlg = CValidityDlgBase;

// Pixels of the shot along a row of the screen, from left to right, that lie near the colour.
int CountOnRow(const wxImage& image, int y, int left, int right, const wxColour& colour)
{
  int count = 0;
  for (int x = left; x <= right; ++x)
    if (std::abs(image.GetRed(x, y) - colour.Red()) < 12 && std::abs(image.GetGreen(x, y) - colour.Green()) < 12 &&
        std::abs(image.GetBlue(x, y) - colour.Blue()) < 12)
      ++count;
  return count;
}

// The group frame's top edge runs unbroken, also where the header reaches over it.
void ExpectUnbrokenFrame(const wxImage& shot, CValidityDlgBase& dialog, int design)
{
  ASSERT_TRUE(shot.IsOk());
  wxWindow* frame = CDialogTemplate::FindControl(&dialog, Dlg::kFrame);
  ASSERT_NE(frame, nullptr);
  const wxRect edge = frame->GetScreenRect();
  const int left = edge.GetLeft() + 2, right = edge.GetRight() - 2;
  const wxColour line = design ? wxColour(225, 225, 225) : wxColour(128, 128, 128);
  // Without a window manager the dialog's place on the screen is known to a few pixels only: the
  // edge is the row near the expected one that has most of its colour.
  int best = 0;
  for (int y = std::max(0, edge.y + 4 - 12); y <= std::min(shot.GetHeight() - 1, edge.y + 4 + 12); ++y)
    best = std::max(best, CountOnRow(shot, y, left, right, line));
  EXPECT_EQ(best, right - left + 1) << "the frame's top edge is broken";
}

// Every note shows all its lines and ends above the buttons below it; Cancel is as high as its text
// needs and the dialog keeps its margin below it.
void ExpectTextsFit(CValidityDlgBase& dialog)
{
  for (int number : {Dlg::kLeftNote, Dlg::kRightNote}) {
    CSkinLabel* note = dialog.GetLabel(number);
    if (!note || !note->IsShown()) continue;
    const wxRect place = note->GetRect();
    EXPECT_LE(note->GetTextHeight(place.width), place.height) << "note " << number << " is cut off";
    for (int below : {Dlg::kShow, Dlg::kBasis, Dlg::kTotal}) {
      wxWindow* button = CDialogTemplate::FindControl(&dialog, below);
      if (button && button->IsShown()) {
        EXPECT_FALSE(button->GetRect().Intersects(place)) << number << " on " << below;
      }
    }
  }
  wxWindow* cancel = CDialogTemplate::FindControl(&dialog, Dlg::kCancel);
  ASSERT_NE(cancel, nullptr);
  cancel->InvalidateBestSize();
  EXPECT_GE(cancel->GetSize().y, cancel->GetBestSize().y);
  EXPECT_GE(windowtest::BottomGap(&dialog), dialog.ConvertDialogToPixels(wxSize(0, kDialogMargin)).y);
}

// Where a row's title starts as its list draws it, with the dialog's fonts and painter: the left stem of
// its first letter, right of the check box, and that stem's top and height.
struct STitleStem {
  int left = -1, top = -1, height = 0;
};

STitleStem TitleStem(CValidityDlgBase& dialog, int listBox, int line)
{
  STitleStem stem;
  CKeyedListBox* list = dialog.GetList(listBox);
  CKeyedItem* item = dialog.GetItemAt(listBox, line);
  if (!list || !item || !list->GetPainter()) return stem;
  const wxRect rect = list->GetItemRect(static_cast<size_t>(line));
  wxBitmap bitmap(rect.width, rect.height, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetFont(list->GetFont());
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    list->GetPainter()->Paint(dc, item, wxRect(rect.GetSize()), true, false);
  }
  const wxImage image = bitmap.ConvertToImage();
  auto dark = [&](int x, int y) {
    return y >= 0 && y < image.GetHeight() && image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 330;
  };
  // Mid-height of the check box: inside a capital letter of the first line.
  const int middle = 2 + 2 + 6;
  for (int x = 18; x < image.GetWidth() && stem.left < 0; ++x)
    if (dark(x, middle)) stem.left = x;
  if (stem.left < 0) return stem;
  stem.top = middle;
  while (dark(stem.left, stem.top - 1)) --stem.top;
  int bottom = middle;
  while (dark(stem.left, bottom + 1)) ++bottom;
  stem.height = bottom - stem.top + 1;
  return stem;
}

TEST_F(IdentificationTest, BothDialogsInEveryDemoLanguageWithAndWithoutTheDesign)
{
  for (const std::string code : {"01", "02", "08", "16"}) {
    for (int design : {0, 1}) {
      SCOPED_TRACE("language " + code + ", design " + std::to_string(design));
      const std::string suffix = code + "-design" + std::to_string(design);
      UseDemoLanguage(code);
      SetDesign(design);
      ASSERT_TRUE(LoadDocument("POS", "1110", "0001"));
      int installation = 0;
      CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
      // A retrofit's row is drawn as a build state's: its title right after the check box, in the
      // same font ("Nachrüstung ..." and "Baustand ..." both begin with a capital's stem).
      STitleStem retrofitTitle;
      STitleStem buildStateTitle;
      CWhenShown<CRetrofitDlg> retrofit([&](CRetrofitDlg& nested) {
        ExpectUnbrokenFrame(Shot("retrofit-" + suffix), nested, design);
        ExpectTextsFit(nested);
        retrofitTitle = TitleStem(nested, Dlg::kSecondList, LineOf(nested, Dlg::kSecondList, "Nachr"));
        windowtest::PressKey(WXK_ESCAPE);
      });
      RunModal(dialog, [&] {
        ExpectUnbrokenFrame(Shot("vehicle-id-" + suffix), dialog, design);
        ExpectTextsFit(dialog);
        const int line = LineOf(dialog, Dlg::kFirstList, "Baustand ab 07/2011");
        buildStateTitle = TitleStem(dialog, Dlg::kFirstList, line);
        ClickLine(dialog, Dlg::kFirstList, line);
        ClickButton(dialog, Dlg::kShow);
        windowtest::RunUntil([&] { return !dialog.IsModal(); }, 8000);
      });
      EXPECT_TRUE(retrofit.ran);
      ASSERT_GE(buildStateTitle.left, 0);
      ASSERT_GE(retrofitTitle.left, 0);
      EXPECT_LE(std::abs(retrofitTitle.left - buildStateTitle.left), 1) << "the retrofit's title stands elsewhere";
      EXPECT_EQ(retrofitTitle.top, buildStateTitle.top);
      EXPECT_EQ(retrofitTitle.height, buildStateTitle.height) << "the retrofit's title is in another font";
    }
  }
  UseDemoLanguage("01");
}

// The rows of both lists are painted in the lists' own colours, under the light and the dark desktop
// theme, with the design on and off: no white rows in a dark theme's list, and their texts readable.
TEST_F(IdentificationTest, RowsTakeTheListsColoursInBothThemesAndDesigns)
{
  const std::string theme = darktheme::IsDarkRun() ? "dark" : "light";
  for (int design : {1, 0}) {
    SCOPED_TRACE(theme + " theme, design " + std::to_string(design));
    SetDesign(design);
    ASSERT_TRUE(LoadDocument("POS", "1110", "0001"));
    int installation = 0;
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    RunModal(dialog, [&] {
      ClickLine(dialog, Dlg::kFirstList, 1);
      const wxImage shot = Shot("vehicle-id-rows-" + theme + "-design" + std::to_string(design));
      ASSERT_TRUE(shot.IsOk());
      for (int number : {Dlg::kFirstList, Dlg::kSecondList}) {
        SCOPED_TRACE("list " + std::to_string(number));
        ASSERT_NE(dialog.GetList(number), nullptr);
        rowtest::ExpectRowsLikeTheirList(shot, *dialog.GetList(number));
      }
      windowtest::PressKey(WXK_ESCAPE);
    });
  }
  if (!darktheme::IsDarkRun()) {
    EXPECT_EQ(darktheme::RunDark("IdentificationTest.RowsTakeTheListsColoursInBothThemesAndDesigns"), 0);
  }
}

}  // namespace
