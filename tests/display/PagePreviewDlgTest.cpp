// The preview of the shown page's print: it shows the pages the print dialog chose, one sheet at a
// time, pages by keys and scroll bar without leaving them, and ends as Print or Close says.
#include <cairo/cairo-pdf.h>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/scrolbar.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/DialogKeys.h"
#include "controls/SkinButton.h"
#include "display/PagePreviewDlg.h"
#include "display/PrintBandComposer.h"
#include "support/ModalDialog.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// Page p of the PDF holds p black squares in a row across its middle.
std::unique_ptr<IPdfDocument> MarkedPdf(const CTempDir& dir, int pages)
{
  const std::string path = dir / "marked.pdf";
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (int page = 1; page <= pages; ++page) {
    for (int i = 0; i < page; ++i) cairo_rectangle(cr, 60 + i * 100, 380, 60, 60);
    cairo_fill(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  std::string error;
  auto document = CPrintBandComposer::OpenPdf(path, error);
  EXPECT_TRUE(document) << error;
  return document;
}

// The dark runs along the middle line of the sheet the preview painted last.
int MarksOnTheSheet(const CPagePreviewDlg& dialog)
{
  if (!dialog.GetSheetPicture().IsOk()) return -1;
  const wxImage sheet = dialog.GetSheetPicture().ConvertToImage();
  const int y = sheet.GetHeight() * (380 + 30) / 842;
  int marks = 0;
  bool dark = false;
  for (int x = 0; x < sheet.GetWidth(); ++x) {
    const bool now = sheet.GetRed(x, y) < 128;
    marks += now && !dark ? 1 : 0;
    dark = now;
  }
  return marks;
}

}  // namespace

// Of three pages the dialog chose the first and the third: two sheets, the second one page 3.
TEST(PagePreviewDlgTest, ShowsTheChosenPagesAndPagesWithinThem)
{
  CTempDir dir;
  const auto document = MarkedPdf(dir, 3);
  ASSERT_TRUE(document);
  CPagePreviewDlg dialog(nullptr, *document, {0, 2}, 0);
  EXPECT_EQ(dialog.GetSheetCount(), 2);
  const int result = RunDialogModal(dialog, [&] {
    struct SKey {
      int focus, key, sheet, marks;
    };
    const SKey keys[] = {
        {CPagePreviewDlg::kPrint, WXK_PAGEUP, 1, 1},   {CPagePreviewDlg::kPrint, WXK_PAGEDOWN, 2, 3},
        {CPagePreviewDlg::kClose, WXK_PAGEDOWN, 2, 3}, {CPagePreviewDlg::kClose, WXK_HOME, 1, 1},
        {CPagePreviewDlg::kPrint, WXK_END, 2, 3},
    };
    for (const SKey& k : keys) {
      dialog.GetButton(k.focus)->SetFocus();
      windowtest::Settle(50);
      windowtest::PressKey(k.key);
      EXPECT_EQ(dialog.GetShownSheet(), k.sheet) << "key " << k.key;
      EXPECT_EQ(dialog.GetScrollBar()->GetThumbPosition(), k.sheet - 1);
      windowtest::RunUntil([&] { return MarksOnTheSheet(dialog) == k.marks; }, 3000);
      EXPECT_EQ(MarksOnTheSheet(dialog), k.marks) << "key " << k.key;
    }
    const std::pair<wxEventType, int> scrolls[] = {
        {wxEVT_SCROLL_TOP, 1},    {wxEVT_SCROLL_LINEUP, 1}, {wxEVT_SCROLL_LINEDOWN, 2},
        {wxEVT_SCROLL_BOTTOM, 2}, {wxEVT_SCROLL_PAGEUP, 1},
    };
    for (const auto& [type, sheet] : scrolls) {
      wxScrollEvent event(type, dialog.GetScrollBar()->GetId(), 0, wxVERTICAL);
      event.SetEventObject(dialog.GetScrollBar());
      dialog.GetScrollBar()->ProcessWindowEvent(event);
      EXPECT_EQ(dialog.GetShownSheet(), sheet) << "scroll event " << type;
    }
    // Enter prints nothing by itself.
    windowtest::PressKey(WXK_RETURN);
    EXPECT_TRUE(dialog.IsModal());
    windowtest::PressKey(WXK_ESCAPE);
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

TEST(PagePreviewDlgTest, PrintAndCloseEndItAsTheySay)
{
  CTempDir dir;
  const auto document = MarkedPdf(dir, 1);
  ASSERT_TRUE(document);
  const std::pair<int, int> cases[] = {{CPagePreviewDlg::kPrint, wxID_PRINT}, {CPagePreviewDlg::kClose, wxID_CANCEL}};
  for (const auto& [button, result] : cases) {
    CPagePreviewDlg dialog(nullptr, *document, {0}, 1);
    EXPECT_FALSE(dialog.GetScrollBar()->IsEnabled()) << "one sheet";
    EXPECT_EQ(RunDialogModal(dialog, [&] { ASSERT_TRUE(CDialogKeys::PressButton(dialog.GetButton(button))); }), result);
  }
}
