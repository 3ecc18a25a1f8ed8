// The model usage dialog on the demo medium: the models of a tool once each under the header row, a
// tool without models, the heights and look of the rows, how it ends, and its size in the four demo
// languages (German and Japanese photographed).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "AppWindowFixture.h"
#include "app/main/MainController.h"
#include "app/tools/ModelUsageController.h"
#include "app/tools/ModelUsageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/LanguageFont.h"
#include "controls/SkinButton.h"
#include "controls/TextLayout.h"
#include "controls/WxText.h"
#include "model/ModelInfo.h"
#include "model/SpecialToolItem.h"
#include "print/PrinterDefaults.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"
#include "support/MediumStay.h"
#include "support/ModalDialog.h"

namespace {

// The demo medium in one language, applied as the program applies it: its database and program texts.
class CUsageMedium {
public:
  explicit CUsageMedium(const std::string& code, int design = 0)
  {
    m_stay.Enter(apptest::DemoMedium());
    ClearPathCache();
    settings = std::make_unique<CAppSettings>();
    settings->GetGeneralLayout().SetDesign(design);
    settings->GetLanguage().SetLanguage(code);
    SetCurrentLanguage(code);
    opened = CAppDatabase::Instance().IsDatabaseOpen();
  }
  ~CUsageMedium()
  {
    settings.reset();
    m_stay.Leave();
    ClearPathCache();
  }
  std::unique_ptr<CAppSettings> settings;
  bool opened = false;

private:
  CMediumStay m_stay;
};

// A tool row as the special-tools list makes it.
CSpecialToolItem ToolRow(const std::string& anchor, const std::string& kind, const std::string& language = "01")
{
  CSpecialToolItem row("83 30 0 413 124", "Halter", "", "", "", "Qor-Pelvanor", "SPEZW", "11", "ALLE", language, anchor,
                       "");
  row.SetKindText(kind);
  return row;
}

std::map<std::string, int> TypeKeysShown(CKeyedListBox* list)
{
  std::map<std::string, int> keys;
  for (int line = 0; line < list->GetCount(); ++line)
    if (auto* model = dynamic_cast<CModelInfo*>(list->GetItemAt(line))) ++keys[model->GetTypSchl()];
  return keys;
}

// The height of one line of text in the font, as the painters' layout boxes measure it.
int TextHeight(wxWindow* window, const wxFont& font, const std::string& text)
{
  wxClientDC dc(window);
  dc.SetFont(font);
  return CTextLayout::Layout(dc, ToWx(text), wxRect(0, 0, 1000, 1000), kTextNoPrefix | kTextCalcRect).height;
}

int TextWidth(wxWindow* window, const wxFont& font, const std::string& text)
{
  wxClientDC dc(window);
  dc.SetFont(font);
  return dc.GetTextExtent(ToWx(text)).x;
}

}  // namespace

TEST(ModelUsageDlg, ListsTheModelsOfTheToolOnceEachUnderTheHeader)
{
  CUsageMedium medium("01");
  ASSERT_TRUE(medium.opened);
  CModelUsageController controller(medium.settings.get());
  // As a member of its set and as a single tool: K101 uses it through both of its sets and K102 directly.
  for (const char* kind : {CSpecialToolItem::kKindMember, CSpecialToolItem::kKindTool}) {
    SCOPED_TRACE(kind);
    CModelUsageDlg dialog(controller, nullptr);
    ASSERT_TRUE(controller.LoadToolModels(ToolRow("T002", kind)));
    RunDialogModal(dialog, [&] {
      EXPECT_EQ(controller.GetDialog(), &dialog);
      EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(CModelUsageDlg::kDialogNumber));
      EXPECT_EQ(TypeKeysShown(dialog.GetModelList()), (std::map<std::string, int>{{"K101", 1}, {"K102", 1}}));
      EXPECT_EQ(dialog.GetModelList()->GetCurSel(), 0);
      CKeyedListBox* header = dialog.GetHeaderList();
      ASSERT_EQ(header->GetCount(), 1);
      auto* title = dynamic_cast<CModelInfo*>(header->GetItemAt(0));
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->GetModellBez(), GetProgramText(CModelUsageController::kHeaderText));
      EXPECT_EQ(title->GetHeadingFlag(), 1);
      // The header stands right above the models.
      EXPECT_EQ(header->GetRect().GetBottom() + 1, dialog.GetModelList()->GetRect().GetTop());
    });
  }
  // The dialog has gone: the controller no longer reaches it, and fills nothing.
  EXPECT_EQ(controller.GetDialog(), nullptr);
  controller.FillLists();
}

TEST(ModelUsageDlg, AToolWithoutModelsShowsOnlyTheHeader)
{
  CUsageMedium medium("01");
  ASSERT_TRUE(medium.opened);
  CModelUsageController controller(nullptr);
  ASSERT_TRUE(controller.LoadToolModels(ToolRow("T002", CSpecialToolItem::kKindTool)));
  // The rows of the tool before are gone too.
  EXPECT_FALSE(controller.LoadToolModels(ToolRow("T404", CSpecialToolItem::kKindTool)));
  CModelUsageDlg dialog(controller, nullptr);
  RunDialogModal(dialog, [&] {
    EXPECT_EQ(dialog.GetModelList()->GetCount(), 0);
    EXPECT_EQ(dialog.GetModelList()->GetCurSel(), wxNOT_FOUND);
    EXPECT_EQ(dialog.GetHeaderList()->GetCount(), 1);
  });
}

TEST(ModelUsageDlg, HeaderIsBoldOnGreyAndTallerThanTheModelRows)
{
  CUsageMedium medium("01");
  ASSERT_TRUE(medium.opened);
  CModelUsageController controller(nullptr);
  ASSERT_TRUE(controller.LoadToolModels(ToolRow("T002", CSpecialToolItem::kKindTool)));
  CModelUsageDlg dialog(controller, nullptr);
  RunDialogModal(dialog, [&] {
    CKeyedListBox* header = dialog.GetHeaderList();
    CKeyedListBox* models = dialog.GetModelList();
    wxFont normal, bold;
    ASSERT_TRUE(CreateStyledFont(normal, 0, "", dialog.GetFont()));
    ASSERT_TRUE(CreateStyledFont(bold, 0, "B", dialog.GetFont()));
    const std::string title = GetProgramText(CModelUsageController::kHeaderText);
    // 3 above, 1, the text, 1, 7 below; a model 1 above and 1 below.
    EXPECT_EQ(header->GetItemRect(0).height, TextHeight(header, bold, title) + 12);
    EXPECT_EQ(header->GetSize().y, header->GetItemRect(0).height);
    for (int line = 0; line < models->GetCount(); ++line) {
      const auto* model = dynamic_cast<CModelInfo*>(models->GetItemAt(line));
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(models->GetItemRect(line).height, TextHeight(models, normal, model->GetModellBez()) + 2) << line;
    }
    // The header's column is its text in the bold font, which is wider than the normal one.
    EXPECT_EQ(controller.GetHeaderPainter().GetTextWidth(), TextWidth(header, bold, title));
    EXPECT_GT(TextWidth(header, bold, title), TextWidth(header, normal, title));

    // On the screen: grey beside the title and behind it, white beside the models.
    const std::string file = windowtest::TakeScreenshot("model_usage_probe");
    wxImage shot;
    ASSERT_TRUE(!file.empty() && shot.LoadFile(file));
    const wxPoint headerAt = header->ClientToScreen(wxPoint(header->GetClientSize().x - 3, 2));
    EXPECT_EQ(wxColour(shot.GetRed(headerAt.x, headerAt.y), shot.GetGreen(headerAt.x, headerAt.y),
                       shot.GetBlue(headerAt.x, headerAt.y)),
              CModelUsagePainter::kHeaderGrey);
    const wxPoint modelAt =
        models->ClientToScreen(wxPoint(models->GetClientSize().x - 3, models->GetItemRect(1).y + 1));
    EXPECT_EQ(wxColour(shot.GetRed(modelAt.x, modelAt.y), shot.GetGreen(modelAt.x, modelAt.y),
                       shot.GetBlue(modelAt.x, modelAt.y)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  });
}

TEST(ModelUsageDlg, TheCloseButtonEndsItWithOkAndEscapeCancels)
{
  CUsageMedium medium("01");
  ASSERT_TRUE(medium.opened);
  CModelUsageController controller(nullptr);
  controller.LoadToolModels(ToolRow("T002", CSpecialToolItem::kKindTool));
  {
    CModelUsageDlg dialog(controller, nullptr);
    EXPECT_EQ(RunDialogModal(dialog,
                             [&] {
                               CSkinButton* close = dialog.GetCloseButton();
                               ASSERT_NE(close, nullptr);
                               // Without the design the close icon, no text.
                               EXPECT_TRUE(close->GetLabel().empty());
                               windowtest::ClickAt(close, apptest::Centre(close));
                             }),
              wxID_OK);
  }
  CModelUsageDlg dialog(controller, nullptr);
  EXPECT_EQ(RunDialogModal(dialog, [&] { windowtest::PressKey(WXK_ESCAPE); }), wxID_CANCEL);
}

TEST(ModelUsageDlg, TheMainControllerMakesItsControllerOnceAndKeepsIt)
{
  CAppSettings settings;
  CPrinterDefaults printer;
  CMainController main(&settings, printer);
  CModelUsageController* first = main.GetModelUsageController();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(main.GetModelUsageController(), first);
  EXPECT_EQ(first->GetSettings(), &settings);
}

// The lists are as wide as their widest row needs, the button holds its icon or picture, nothing
// leaves the dialog; with and without the design.
TEST(ModelUsageDlg, GrowsWithItsTextsInTheDemoLanguages)
{
  for (const std::string code : {"01", "02", "08", "16"}) {
    for (int design : {0, 1}) {
      SCOPED_TRACE("language " + code + " design " + std::to_string(design));
      CUsageMedium medium(code, design);
      ASSERT_TRUE(medium.opened);
      CModelUsageController controller(medium.settings.get());
      ASSERT_TRUE(controller.LoadToolModels(ToolRow("T002", CSpecialToolItem::kKindMember, code)));
      CModelUsageDlg dialog(controller, nullptr);
      RunDialogModal(dialog, [&] {
        EXPECT_EQ(dialog.GetDesign(), design);
        EXPECT_NE(FromWx(dialog.GetTitle()), "???");
        CKeyedListBox* header = dialog.GetHeaderList();
        CKeyedListBox* models = dialog.GetModelList();
        EXPECT_GE(models->GetCount(), 1);
        EXPECT_NE(dynamic_cast<CModelInfo*>(header->GetItemAt(0))->GetModellBez(), "???");
        EXPECT_GE(header->GetClientSize().x, controller.GetHeaderPainter().GetTextWidth());
        EXPECT_GE(models->GetClientSize().x, controller.GetRowPainter().GetTextWidth());
        CSkinButton* close = dialog.GetCloseButton();
        EXPECT_GE(close->GetSize().x, close->GetBestSize().x);
        EXPECT_GE(close->GetSize().y, close->GetBestSize().y);
        EXPECT_EQ(close->HasFacePicture(), design == 1);
        for (wxWindow* control : std::initializer_list<wxWindow*>{close, header, models}) {
          EXPECT_LE(control->GetRect().GetRight(), dialog.GetClientSize().x);
          EXPECT_LE(control->GetRect().GetBottom(), dialog.GetClientSize().y);
        }
        if (code == "01" || code == "08")
          windowtest::TakeScreenshot("model_usage_" + code + "_design" + std::to_string(design));
      });
    }
  }
}
