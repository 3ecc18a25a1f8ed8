// The print selection dialog on the demo medium: the picture sections of a document as ticked rows,
// real clicks and keys, Select All, OK following the ticks, its layout in the demo languages, and the
// picture-sheet printer around it (cancel prints nothing; OK hands the chosen sections to the preview).
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "medium/DocXml.h"
#include "medium/TextCodec.h"
#include "model/DocEntry.h"
#include "print/PicturePageSource.h"
#include "print/PictureSheetPrinter.h"
#include "print/PictureSectionList.h"
#include "print/PrintSelectDlg.h"
#include "print/PrintSelectRowPainter.h"
#include "print/PrintSelection.h"
#include "print/dialogs/DemoLanguage.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "support/DarkTheme.h"
#include "support/ModalDialog.h"
#include "support/RowPixels.h"
#include "display/viewer/ViewerTestSupport.h"

namespace {

const std::vector<std::string> kTitles = {"Vorderrad", "Gabel", "Bremse", "Kette"};

// A document as the builder writes it (UTF-16LE after FF FE): four picture sections, the first twice.
std::string WriteSections(const std::string& folder)
{
  medium::CDocXml doc("REPSCH");
  int anchor = 0;
  for (const std::string& title : kTitles) {
    medium::CDocXml::SPictureSection section;
    section.anchor = "B" + std::to_string(++anchor);
    section.titleXml = title;
    section.pictureInstruction = "SECTION.004" + std::to_string(anchor) + ".TIF";
    section.texts = {"Schritt"};
    doc.AddPictureSection(section);
    if (anchor == 1) doc.AddPictureSection(section);
  }
  const std::string path = folder + "Temp.xml";
  std::ofstream(path, std::ios::binary) << "\xFF\xFE" << medium::Utf8ToUtf16Le(doc.Text());
  return path;
}

// Picture sections as documents have them: a title after a paragraph, after a comment, an empty
// title and none at all; the two without a title are no rows to offer.
const std::vector<std::string> kCaptionedTitles = {"Motor", "Zylinderkopf", "Nach Kommentar"};

std::string WriteSectionsWithTitlesAnywhere(const std::string& folder)
{
  medium::CDocXml doc("REPSCH");
  medium::CDocXml::SPictureSection section;
  section.anchor = "B1";
  section.titleXml = "Motor";
  section.pictureInstruction = "SECTION.0042.TIF";
  doc.AddPictureSection(section);
  section.anchor = "B2";
  section.titleXml = "Zylinderkopf";
  section.titleNotFirst = true;
  section.pictureText = "Bild 0045";
  doc.AddPictureSection(section);
  doc.AddRaw("<SECT STYLE=\"bildsch\" ANKER=\"B3\"><TITLE></TITLE><SECT-CONTENT/></SECT>\r\n");
  doc.AddRaw("<SECT STYLE=\"bildsch\" ANKER=\"B4\"><SECT-CONTENT><PARA>ohne Titel</PARA></SECT-CONTENT></SECT>\r\n");
  doc.AddRaw("<SECT STYLE=\"bildsch\" ANKER=\"B5\"><!-- Notiz --><TITLE>Nach Kommentar</TITLE></SECT>\r\n");
  const std::string path = folder + "Titles.xml";
  std::ofstream(path, std::ios::binary) << "\xFF\xFE" << medium::Utf8ToUtf16Le(doc.Text());
  return path;
}

// The height of one line of text in the font, as the rows lay it out.
int LineHeight(const wxFont& font)
{
  wxBitmap bitmap(10, 10, 24);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetCharHeight();
}

std::vector<int> Ticks(const CPrintSelection& selection)
{
  std::vector<int> ticks;
  for (int i = 0; i < selection.GetSections().GetCount(); ++i)
    ticks.push_back(selection.GetSections().GetEntryAt(i)->GetPrintFlag());
  return ticks;
}

bool OkEnabled(const CPrintSelectDlg& dialog)
{
  const CSkinButton* ok = dialog.GetButton(CPrintSelectDlg::kOk);
  return ok && ok->IsEnabled();
}

void ClickRow(CPrintSelectDlg& dialog, int row)
{
  CKeyedListBox* list = dialog.GetSectionList();
  const wxRect rect = list->GetItemRect(row);
  windowtest::ClickAt(list, wxPoint(rect.x + 40, rect.y + rect.height / 2));
}

void ClickButton(CPrintSelectDlg& dialog, int number)
{
  CSkinButton* button = dialog.GetButton(number);
  windowtest::ClickAt(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
}

// Remembers what the preview would have shown.
class CPreviewRecorder : public CPictureSheetPrinter {
public:
  using CPictureSheetPrinter::CPictureSheetPrinter;
  std::function<void(CPrintSelectDlg&)> steps;
  struct SPreview {
    int pages;
    bool landscape;
    std::vector<std::string> titles;  // of the sheets, in page order
  };
  std::vector<SPreview> previews;

protected:
  int RunSelectDialog(CPrintSelection& selection, wxWindow* parent) override
  {
    CPrintSelectDlg dialog(selection, parent);
    return RunDialogModal(dialog, [&] { steps(dialog); });
  }
  void RunPreview(CPrintJob& job, wxWindow*) override
  {
    SPreview preview{0, false, {}};
    if (auto* source = dynamic_cast<CPicturePageSource*>(job.GetPageSource())) {
      preview.pages = source->GetPageCount();
      if (const CKeyedList* entries = source->GetEntries())
        for (int i = 0; i < entries->GetCount(); ++i)
          if (auto* entry = dynamic_cast<const CDocEntry*>(entries->GetAt(i)))
            preview.titles.push_back(entry->GetTitle());
      job.ReadPrinter(nullptr);
      preview.landscape = job.GetMetrics().horzRes > job.GetMetrics().vertRes;
    }
    previews.push_back(preview);
  }
};

}  // namespace

TEST(PrintSelectDlgTest, RowsTicksSelectAllAndOkFollowTheTicks)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CPrintSelection selection(nullptr);
  selection.Load(WriteSections(medium.TempFolder() + "/") + "#B2");
  CPrintSelectDlg dialog(selection, nullptr);
  const int result = RunDialogModal(dialog, [&] {
    CKeyedListBox* list = dialog.GetSectionList();
    ASSERT_NE(list, nullptr);
    // The repeated section shows once.
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(Ticks(selection), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(OkEnabled(dialog));

    ClickRow(dialog, 2);
    EXPECT_EQ(Ticks(selection), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(OkEnabled(dialog));
    // A ticked row clicked again unticks and stays the only highlighted one.
    ClickRow(dialog, 2);
    EXPECT_EQ(Ticks(selection), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_FALSE(OkEnabled(dialog));

    // Keys: Down twice stops at the last row, Space ticks it, Up on the first row goes nowhere.
    windowtest::PressKey(WXK_DOWN);
    windowtest::PressKey(WXK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 3);
    windowtest::PressKey(WXK_SPACE);
    EXPECT_EQ(Ticks(selection), (std::vector<int>{0, 0, 0, 1}));
    for (int i = 0; i < 4; ++i) windowtest::PressKey(WXK_UP);
    EXPECT_EQ(list->GetCurSel(), 0);
    windowtest::PressKey(WXK_RETURN);
    EXPECT_EQ(Ticks(selection), (std::vector<int>{1, 0, 0, 1}));

    // Select All sets every tick and clears none.
    ClickButton(dialog, CPrintSelectDlg::kSelectAll);
    EXPECT_EQ(Ticks(selection), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(OkEnabled(dialog));
    windowtest::TakeScreenshot("print_select_ticked");
    ClickButton(dialog, CPrintSelectDlg::kOk);
  });
  EXPECT_EQ(result, wxID_OK);
}

TEST(PrintSelectDlgTest, AnUnreadableDocumentShowsNoRowsAndOnlyCancelEnds)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  CPrintSelection selection(nullptr);
  selection.Load(medium.TempFolder() + "/missing.xml");
  CPrintSelectDlg dialog(selection, nullptr);
  const int result = RunDialogModal(dialog, [&] {
    EXPECT_EQ(dialog.GetSectionList()->GetCount(), 0);
    ClickButton(dialog, CPrintSelectDlg::kSelectAll);
    EXPECT_FALSE(OkEnabled(dialog));
    windowtest::PressKey(WXK_ESCAPE);
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

// Every text fits its control in the four demo languages; German and Japanese are photographed.
TEST(PrintSelectDlgTest, TextsFitInTheDemoLanguages)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string document = WriteSections(medium.TempFolder() + "/");
  for (const char* code : {"01", "02", "08", "16"}) {
    SCOPED_TRACE(code);
    UseDemoLanguage(code);
    CPrintSelection selection(nullptr);
    selection.Load(document);
    CPrintSelectDlg dialog(selection, nullptr);
    RunDialogModal(dialog, [&] {
      EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(CPrintSelectDlg::kDialogNumber));
      for (int number : {CPrintSelectDlg::kSelectAll, CPrintSelectDlg::kOk, CPrintSelectDlg::kCancel}) {
        CSkinButton* button = dialog.GetButton(number);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(FromWx(button->GetLabel()), GetProgramText(number)) << number;
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << number;
        EXPECT_GE(button->GetSize().y, button->GetBestSize().y) << number;
        // Inside the dialog, not under its edge.
        EXPECT_LE(button->GetRect().GetRight(), dialog.GetClientSize().x) << number;
        EXPECT_LE(button->GetRect().GetBottom(), dialog.GetClientSize().y) << number;
      }
      CSkinLabel* prompt = dialog.GetPrompt();
      ASSERT_NE(prompt, nullptr);
      EXPECT_GE(prompt->GetSize().x, prompt->GetBestSize().x);
      EXPECT_EQ(dialog.GetSectionList()->GetCount(), 4);
      if (std::string(code) == "01" || std::string(code) == "08") {
        windowtest::Settle(300);
        windowtest::TakeScreenshot(std::string("print_select_") + code);
      }
      dialog.EndModal(wxID_CANCEL);
    });
  }
  UseDemoLanguage("01");
}

TEST(PrintSelectDlgTest, SheetPrinterPreviewsTheTickedSectionsAndAlwaysEmptiesTheSelection)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string document = WriteSections(medium.TempFolder() + "/");
  CPrinterDefaults printer;
  CPreviewRecorder sheets(nullptr, printer);

  // Cancel: no preview, nothing left in the selection.
  sheets.steps = [](CPrintSelectDlg& dialog) {
    ClickRow(dialog, 1);
    ClickButton(dialog, CPrintSelectDlg::kCancel);
  };
  sheets.PrintSelection(document, nullptr);
  EXPECT_TRUE(sheets.previews.empty());
  EXPECT_EQ(sheets.GetPrintSelection().GetSections().GetCount(), 0);

  // The next print starts from a freshly loaded, unticked list; OK previews the ticked sections.
  sheets.steps = [&](CPrintSelectDlg& dialog) {
    EXPECT_EQ(Ticks(sheets.GetPrintSelection()), (std::vector<int>{0, 0, 0, 0}));
    ClickRow(dialog, 3);
    ClickRow(dialog, 1);
    ClickButton(dialog, CPrintSelectDlg::kOk);
  };
  sheets.PrintSelection(document, nullptr);
  ASSERT_EQ(sheets.previews.size(), 1u);
  EXPECT_EQ(sheets.previews[0].pages, 2);
  EXPECT_TRUE(sheets.previews[0].landscape);
  EXPECT_EQ(sheets.GetPrintSelection().GetSections().GetCount(), 0);
  EXPECT_EQ(sheets.GetPrintJob().GetPageSource(), nullptr);
}

// Every row shows its section's title at least one text line high, wherever the TITLE stands in the
// section; a section without a title is no row, and Select All prints exactly the rows listed.
TEST(PrintSelectDlgTest, EveryRowIsAReadableTitleAndSelectAllPrintsWhatIsListed)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string document = WriteSectionsWithTitlesAnywhere(medium.TempFolder() + "/");
  CPrinterDefaults printer;
  CPreviewRecorder sheets(nullptr, printer);
  sheets.steps = [&](CPrintSelectDlg& dialog) {
    CKeyedListBox* list = dialog.GetSectionList();
    ASSERT_NE(list, nullptr);
    const CPictureSectionList& sections = sheets.GetPrintSelection().GetSections();
    ASSERT_EQ(list->GetCount(), static_cast<int>(kCaptionedTitles.size()));
    ASSERT_EQ(sections.GetCount(), list->GetCount());
    windowtest::Settle(100);
    const int line = LineHeight(dialog.GetFont());
    for (int row = 0; row < list->GetCount(); ++row) {
      EXPECT_EQ(sections.GetEntryAt(row)->GetTitle(), kCaptionedTitles[row]) << row;
      EXPECT_GE(list->GetItemRect(row).height, line) << "row " << row << " is no text line high";
    }
    windowtest::TakeScreenshot("print_select_titles_anywhere");
    ClickButton(dialog, CPrintSelectDlg::kSelectAll);
    EXPECT_EQ(Ticks(sheets.GetPrintSelection()), (std::vector<int>{1, 1, 1}));
    ClickButton(dialog, CPrintSelectDlg::kOk);
  };
  sheets.PrintSelection(document, nullptr);
  ASSERT_EQ(sheets.previews.size(), 1u);
  EXPECT_EQ(sheets.previews[0].pages, static_cast<int>(kCaptionedTitles.size()));
  EXPECT_EQ(sheets.previews[0].titles, kCaptionedTitles);
}

// The row painter itself: a section whose title is empty still gets a row one text line high, with
// its tick box in it.
TEST(PrintSelectDlgTest, ARowWithoutTitleIsStillOneTextLineHigh)
{
  const wxFont font(wxFontInfo(9).FaceName("DejaVu Sans"));
  CPrintSelectRowPainter painter;
  painter.SetFonts(&font, &font);
  for (const char* title : {"Motor", ""}) {
    CDocEntry entry;
    entry.SetTitle(title);
    entry.SetAnchor("B1");
    wxBitmap bitmap(300, 40, 24);
    wxMemoryDC dc(bitmap);
    const int height = painter.Paint(dc, &entry, wxRect(0, 0, 300, 40), false, false);
    EXPECT_GE(height, 2 + LineHeight(font) + 2) << '"' << title << '"';
  }
}

// The rows are painted in the list's own colours, under the light and the dark desktop theme, with
// the design on and off: no white rows in a dark theme's list, and their titles readable.
TEST(PrintSelectDlgTest, RowsTakeTheListsColoursInBothThemesAndDesigns)
{
  CViewerMedium medium;
  ASSERT_TRUE(medium.opened);
  const std::string document = WriteSections(medium.TempFolder() + "/");
  const std::string theme = darktheme::IsDarkRun() ? "dark" : "light";
  for (int design : {1, 0}) {
    SCOPED_TRACE(theme + " theme, design " + std::to_string(design));
    CAppSettings settings;
    settings.GetGeneralLayout().SetDesign(design);
    CPrintSelection selection(&settings);
    selection.Load(document);
    CPrintSelectDlg dialog(selection, nullptr);
    RunDialogModal(dialog, [&] {
      CKeyedListBox* list = dialog.GetSectionList();
      ASSERT_NE(list, nullptr);
      ClickRow(dialog, 1);
      const std::string file =
          windowtest::TakeScreenshot("print-select-rows-" + theme + "-design" + std::to_string(design));
      const wxImage shot(file, wxBITMAP_TYPE_PNG);
      ASSERT_TRUE(shot.IsOk());
      rowtest::ExpectRowsLikeTheirList(shot, *list);
      dialog.EndModal(wxID_CANCEL);
    });
  }
  if (!darktheme::IsDarkRun()) {
    EXPECT_EQ(darktheme::RunDark("PrintSelectDlgTest.RowsTakeTheListsColours*"), 0);
  }
}
