// Which languages the combo box offers for the databases present, and what choosing one does.
#include "StartupFixture.h"

#include <wx/dialog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/odcombo.h>

#include "app/settings/LanguageCombo.h"
#include "app/settings/LanguageFlags.h"
#include "app/settings/SetupController.h"
#include "app/settings/SetupDlg.h"
#include "app/startup/FirstStartController.h"
#include "app/startup/FirstStartDlg.h"
#include "controls/LanguageFont.h"
#include "controls/SkinButton.h"
#include "controls/WxText.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

std::vector<std::string> Codes(const CLanguageCombo& combo)
{
  std::vector<std::string> codes;
  for (int i = 0; i < combo.GetItemCount(); ++i) codes.push_back(combo.GetCodeAt(i));
  return codes;
}

TEST(LanguageCombo, OffersTheLanguagesWhoseDatabaseExists)
{
  struct SCase {
    std::vector<std::string> files;
    std::vector<std::string> offered;
  };
  const std::vector<std::string> all = {"00", "01", "02", "03", "04", "06", "07", "08", "16", "17", "18", "21"};
  const SCase cases[] = {
      {{"Tessid00.db3", "Tessid01.db3", "Tessid16.db3"}, {"00", "01", "07", "16"}},
      {{"Tessid00.db3", "Tessid02.db3"}, {"00", "02"}},
      {{"Tessid01.db3", "Tessid06.db3", "Tessid08.db3"}, {"01", "06", "07", "08"}},
      {{"Tessid01.db3"}, {"01", "07"}},
      {{"TESSID21.DB3", "Tessid69.db3"}, {"21"}},  // names without regard to case; unknown codes left out
      {{}, all},                                   // none found: all twelve
  };
  const auto previous = std::filesystem::current_path();
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Sprache", wxDefaultPosition, wxSize(300, 200));
  auto* combo = new CLanguageCombo(dialog, 3014, wxPoint(10, 10), wxSize(200, -1));
  for (const SCase& c : cases) {
    CTempDir dir;
    std::filesystem::create_directories(dir.Path() / "Datas/Tessid");
    for (const std::string& file : c.files) std::ofstream(dir.Path() / "Datas/Tessid" / file) << "x";
    std::filesystem::current_path(dir.Path());
    SetCurrentLanguage("01");
    combo->Fill();
    EXPECT_EQ(Codes(*combo), c.offered) << c.files.size();
    const bool has01 = std::find(c.offered.begin(), c.offered.end(), "01") != c.offered.end();
    EXPECT_EQ(combo->GetSelectedCode(), has01 ? "01" : "") << "the language in force is selected";
    std::filesystem::current_path(previous);
  }
  // Every item carries its 32 x 20 flag; the name starts 5 pixels after it.
  for (int i = 0; i < combo->GetItemCount(); ++i) {
    const CLanguageItem* item = combo->GetItemRecord(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFlagWidth(), kFlagWidth);
    EXPECT_EQ(item->GetFlagHeight(), kFlagHeight);
  }
  EXPECT_EQ(kFlagWidth + CLanguageCombo::kTextGap, 37);
  EXPECT_EQ(combo->GetItemRecord(combo->GetItemCount()), nullptr);

  // No selection: choosing does nothing.
  combo->SetSelection(wxNOT_FOUND);
  SetCurrentLanguage("02");
  combo->ApplySelection(nullptr);
  EXPECT_EQ(GetCurrentLanguage(), "02");
  SetCurrentLanguage("01");
  dialog->Destroy();
  windowtest::Settle(20);
}

// The combo's drawing of one entry, called as the box calls it.
class CDrawnLanguageCombo : public CLanguageCombo {
public:
  using CLanguageCombo::CLanguageCombo;
  using CLanguageCombo::OnDrawItem;
};

// Rows of the picture that hold a pixel the test counts, within the columns.
std::pair<int, int> InkRows(const wxImage& image, int left, int right, bool (*ink)(const unsigned char*))
{
  int top = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = left; x < right && x < image.GetWidth(); ++x)
      if (ink(image.GetData() + 3 * (y * image.GetWidth() + x))) {
        if (top < 0) top = y;
        bottom = y;
      }
  return {top, bottom};
}

TEST(LanguageCombo, TheNameStandsCentredOnTheFlagInTheBoxAndInItsList)
{
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Sprache", wxDefaultPosition, wxSize(300, 200));
  auto* combo = new CDrawnLanguageCombo(dialog, 3014, wxPoint(10, 10), wxSize(200, -1));
  CTextStore::Instance().Replace({{"1001", "Deutsch"}});
  combo->AddItem("01", 1001, 131);
  ASSERT_TRUE(combo->GetItemRecord(0)->GetFlag().IsOk());
  // The list's line (22 high) and the box itself, which GTK makes taller than the flag.
  for (const auto& [height, flags] :
       {std::pair<int, int>{CLanguageCombo::kItemHeight, 0}, {34, wxODCB_PAINTING_CONTROL}}) {
    SCOPED_TRACE("height " + std::to_string(height));
    wxBitmap bitmap(200, height, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      combo->OnDrawItem(dc, wxRect(0, 0, 200, height), 0, flags);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The German flag's black and red stripes; the name's dark pixels right of the flag.
    const auto flag = InkRows(image, 0, kFlagWidth, [](const unsigned char* p) { return p[0] + p[1] + p[2] < 600; });
    const auto name =
        InkRows(image, kFlagWidth + 2, 200, [](const unsigned char* p) { return p[0] + p[1] + p[2] < 300; });
    ASSERT_GE(flag.first, 0);
    ASSERT_GE(name.first, 0) << "no name drawn";
    EXPECT_EQ(flag.second - flag.first + 1, kFlagHeight);
    // The flag in the middle of the line, the name's middle within 2 px of the flag's.
    EXPECT_LE(std::abs(flag.first - (height - 1 - flag.second)), 1)
        << "flag rows " << flag.first << ".." << flag.second;
    EXPECT_LE(std::abs((name.first + name.second) - (flag.first + flag.second)), 4)
        << "name rows " << name.first << ".." << name.second << ", flag rows " << flag.first << ".." << flag.second;
  }
  CTextStore::Instance().Clear();
  dialog->Destroy();
  windowtest::Settle(20);
}

// The width a language's name takes as the combo draws it: flag, gap and the name in the language's font.
int NameWidth(const CLanguageCombo& combo, int index)
{
  const CLanguageItem* item = combo.GetItemRecord(index);
  if (!item) return 0;
  wxFont font;
  RecreateFontForLanguage(font, combo.GetFont());
  int width = 0, height = 0;
  combo.GetTextExtent(ToWx(GetProgramText(item->GetTextNumber())), &width, &height, nullptr, nullptr,
                      font.IsOk() ? &font : nullptr);
  return item->GetFlagWidth() + CLanguageCombo::kTextGap + width;
}

// In the four demo languages every language's name fits the closed box when it is the one chosen, and
// the lines of the opened list; the box stays clear of the dialog's other controls.
void ExpectEveryNameWhole(wxDialog& dialog, CLanguageCombo* combo,
                          const std::function<bool(CLanguageCombo*, const std::string&)>& choose)
{
  ASSERT_NE(combo, nullptr);
  for (const std::string code : {"01", "02", "08", "16"}) {
    SCOPED_TRACE("language " + code);
    ASSERT_TRUE(choose(combo, code));
    for (int i = 0; i < combo->GetItemCount(); ++i)
      EXPECT_LE(NameWidth(*combo, i), combo->GetTextRect().width) << combo->GetCodeAt(i) << " cut in the box";
    combo->Popup();
    ASSERT_TRUE(windowtest::RunUntil([&] { return combo->IsPopupShown(); }));
    windowtest::Settle(100);
    const int lineWidth = combo->GetPopupControl()->GetControl()->GetClientSize().x;
    for (int i = 0; i < combo->GetItemCount(); ++i)
      EXPECT_LE(NameWidth(*combo, i), lineWidth) << combo->GetCodeAt(i) << " cut in the list";
    windowtest::TakeScreenshot("language-list-" + code + "-" + FromWx(dialog.GetName()));
    combo->Dismiss();
    ASSERT_TRUE(windowtest::RunUntil([&] { return !combo->IsPopupShown(); }));
    const wxRect box = combo->GetRect();
    EXPECT_TRUE(wxRect(dialog.GetClientSize()).Contains(box));
    for (wxWindow* child : dialog.GetChildren())
      if (child != combo && child->IsShown() && dynamic_cast<wxButton*>(child)) {
        EXPECT_FALSE(child->GetRect().Intersects(box)) << "the box covers control " << child->GetId();
      }
  }
}

TEST_F(StartupTest, EveryLanguageNameShowsWholeInTheFirstStartAndTheSetup)
{
  {
    SCOPED_TRACE("first start");
    CFirstStartController controller(m_settings.get());
    CFirstStartDlg dialog(&controller);
    dialog.SetName("first-start");
    RunModal(dialog, [&] {
      ExpectEveryNameWhole(dialog, dialog.GetLanguageCombo(), ChooseLanguage);
      windowtest::ClickAt(dialog.GetExitButton(), wxPoint(10, 10));
    });
  }
  {
    SCOPED_TRACE("setup");
    CSetupController controller(m_settings.get());
    CSetupDlg dialog(&controller);
    dialog.SetName("setup");
    RunModal(dialog, [&] {
      ExpectEveryNameWhole(dialog, dialog.GetLanguageCombo(), ChooseLanguage);
      windowtest::PressKey(WXK_ESCAPE);
    });
  }
}

}  // namespace
