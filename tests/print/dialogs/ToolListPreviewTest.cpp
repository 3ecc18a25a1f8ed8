// The printed tool list from a real list box: the shown rows in the box's order, and the preview
// paging through them on portrait paper and printing what it counted.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>

#include "controls/DialogKeys.h"
#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
#include "framework/KeyedList.h"
#include "model/SpecialToolItem.h"
#include "print/ToolListPageSource.h"
#include "print/dialogs/PreviewFixture.h"
#include "storage/TextStore.h"
#include "support/ModalDialog.h"
#include "support/WindowTest.h"

namespace {

// Owns its rows; a line shows the tool number, so a sorted box orders the rows by it.
class CToolRows : public CKeyedList {
public:
  // Called here and not left to the base destructor, because a virtual call made there would no
  // longer reach the DeleteAll of this class.
  ~CToolRows() override { Clear(); }
  // Appends at the end, so the list keeps the order of the calls; the new row belongs to the list
  // from then on.
  void Add(const std::string& number, int shown, int setState = CSpecialToolItem::kOtherRow)
  {
    auto* row = new CSpecialToolItem(number, "Werkzeug " + number, "Usage", "T", "", "Qor-Pelvanor", "SPEZW", "21",
                                     "K101", "01", "A" + number, "");
    row->SetShownFlag(shown);
    row->SetSetState(setState);
    InsertAt(GetCount(), row, false);
  }
  std::string DisplayText(int index) const override
  {
    // The cast holds because Add puts in nothing but CSpecialToolItem rows; a null row gives an
    // empty text.
    auto* row = static_cast<CSpecialToolItem*>(GetAt(index));
    return row ? row->GetToolNumber() : std::string();
  }
  bool Load(std::vector<std::string>&) override { return false; }
  bool DeleteAll() override
  {
    // Frees the rows but leaves their pointers in the list, so nothing may read the rows after
    // this.
    for (int i = 0; i < GetCount(); ++i) delete GetAt(i);
    return true;
  }
};

std::vector<std::string> Numbers(const CToolListPageSource& source)
{
  std::vector<std::string> numbers;
  for (const CSpecialToolItem& row : source.GetRows()) numbers.push_back(row.GetToolNumber());
  return numbers;
}

}  // namespace

TEST(ToolListPreviewTest, TheShownRowsOfTheListBoxAreCopiedInItsOrder)
{
  auto* frame = new wxFrame(nullptr, wxID_ANY, "tools");
  CToolRows rows;
  // Added out of order on purpose: W30, W10, W20 must come out as W10, W20, W30, which shows that
  // the box's order counts and not the list's.
  rows.Add("W30", 1);
  rows.Add("W10", 1, CSpecialToolItem::kSetClosed);
  rows.Add("W11", 0);  // a member of the closed set
  rows.Add("W20", 1);
  auto* box = new CKeyedListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), true);
  box->SetList(&rows);
  box->Refill();

  CToolListPageSource source("K101", "21 Motor", "2024-05-01");
  source.CopyShownRows();
  EXPECT_TRUE(source.GetRows().empty()) << "without a list box nothing is copied";
  source.SetListBox(box);
  source.CopyShownRows();
  EXPECT_EQ(Numbers(source), std::vector<std::string>({"W10", "W20", "W30"}));
  // W10 is the only row given kSetClosed, so finding it in the first copied row shows that the set
  // state travels with the row.
  EXPECT_EQ(source.GetRows()[0].GetSetState(), CSpecialToolItem::kSetClosed);
  EXPECT_EQ(source.GetPageCount(), 1);
  frame->Destroy();
}

TEST(ToolListPreviewTest, ThePreviewPagesThroughTheRowsOnPortraitPaperAndPrintsThem)
{
  CTextStore::Instance().SetCurrentLanguage("01");
  CTextStore::Instance().Replace({{"2051", "Sonderwerkzeuge"}});
  SPreviewJob fixture(0);
  CToolListPageSource source("K101 Pelvanor", "21 Motor", "2024-05-01");
  // Numbers run from W100 to W174, all of one width; the rows go straight into the source, without
  // a list box.
  for (int i = 0; i < 75; ++i) {
    CSpecialToolItem row("W" + std::to_string(100 + i), "Abzieher", "Usage", "T", "", "Qor-Pelvanor", "SPEZW", "21",
                         "K101", "01", "A" + std::to_string(i), "");
    source.AddRow(row);
  }
  source.PrepareJob(*fixture.job);
  CPrintPreviewDlg dialog(*fixture.job, nullptr);
  RunDialogModal(dialog, [&] {
    EXPECT_EQ(dialog.GetScrollBar()->GetRange(), 2);
    EXPECT_EQ(dialog.GetPageListText(), "1-2");
    const SPrinterMetrics& metrics = fixture.job->GetMetrics();
    EXPECT_LT(metrics.horzRes, metrics.vertRes) << "portrait";
    // A failed ASSERT here leaves only the lambda; the test itself goes on to the checks of the
    // PDF.
    ASSERT_TRUE(CDialogKeys::PressButton(dialog.GetButton(CPrintPreviewDlg::kPrint)));
  });
  ASSERT_EQ(pdftext::PageCount(fixture.pdf), 2);
  // W149 is the 50th row and W150 the 51st, so the page break is expected between them: 50 rows on
  // the first page, the other 25 on the second.
  EXPECT_NE(fixture.PageText(1).find("W149"), std::string::npos);
  EXPECT_NE(fixture.PageText(2).find("W150"), std::string::npos);
  EXPECT_NE(fixture.PageText(2).find("W174"), std::string::npos);
  // The source is declared after the fixture and so is destroyed before it; the job must not keep
  // a pointer to it.
  fixture.job->SetPageSource(nullptr);
  // The text store is one instance for the whole process, so the texts set above would otherwise
  // still be there for later tests.
  CTextStore::Instance().Clear();
}
