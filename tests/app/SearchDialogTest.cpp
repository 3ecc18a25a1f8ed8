// The full-text search from the main window on the demo medium: the dialog opens preset with the main window's model,
// node and types; the search button follows the text; a search lists its hits under the header; a hit opens its
// document highlighted, a special-tools hit the catalogue on the tool, a hit's count its phrases; the list takes what
// the window grows by.
#include <functional>
#include <numeric>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include "AppWindowFixture.h"
#include "app/main/MainController.h"
#include "controls/DialogTemplate.h"
#include "controls/DocTypeButton.h"
#include "controls/InfoMessageDlg.h"
#include "controls/KeyedComboBox.h"
#include "controls/KeyedListBox.h"
#include "controls/SearchTextCombo.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/FindDlg.h"
#include "display/viewer/ViewerTestSupport.h"
#include "framework/TreeEntry.h"
#include "framework/TrimText.h"
#include "medium/DemoWords.h"
#include "model/ModelInfo.h"
#include "model/SpecialToolItem.h"
#include "search/ContentIndex.h"
#include "search/PhrasesDlg.h"
#include "search/SearchController.h"
#include "search/SearchDlg.h"
#include "search/SearchHit.h"
#include "search/SearchHitAreas.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SettingsFolders.h"
#include "storage/TextStore.h"
#include "tools/SpecialToolsDlg.h"

namespace {

// The keyboard focus is in the search text field.
bool FocusInText(CSearchDlg& dialog)
{
  const wxWindow* focus = wxWindow::FindFocus();
  CSearchTextCombo* combo = dialog.GetSearchTextCombo();
  return focus && (focus == combo || focus == combo->GetTextCtrl());
}

using apptest::CProgramRun;
using apptest::CWhenShown;
using apptest::SelectModel;

// Runs the body in the search dialog that the main window's search button opens, then closes it.
void InSearchDialog(CMainDlg& main, const std::function<void(CSearchDlg&)>& body)
{
  bool shown = false;
  CWhenShown<CSearchDlg> search([&](CSearchDlg& dialog) {
    shown = true;
    body(dialog);
    if (dialog.IsModal()) dialog.OnCloseButton();
  });
  apptest::Press(main.GetSearchButton());
  EXPECT_TRUE(windowtest::RunUntil([&] { return shown; }, 20000));
}

// Types into the search text field with real keys.
void Type(CSearchDlg& dialog, const std::string& text)
{
  dialog.GetSearchTextCombo()->GetTextCtrl()->SetFocus();
  windowtest::Settle(50);
  wxUIActionSimulator().Text(text.c_str());
  windowtest::Settle(150);
}

// Searches the program text as the search button does; answers the message it showed ("" none), closing it.
std::string Search(CSearchDlg& dialog, const std::string& text)
{
  std::string shown;
  CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& box) {
    shown = FromWx(box.GetMessageLabel()->GetLabel());
    box.EndModal(wxID_OK);
  });
  dialog.GetSearchTextCombo()->SetSearchText(text);
  dialog.UpdateSearchButton();
  dialog.OnSearch();
  windowtest::Settle(100);
  return shown;
}

std::vector<CSearchHit*> Hits(CSearchDlg& dialog)
{
  std::vector<CSearchHit*> hits;
  for (int line = 0; line < dialog.GetResultList()->GetCount(); ++line)
    if (CSearchHit* hit = dialog.HitAt(line)) hits.push_back(hit);
  return hits;
}

int LineOf(CSearchDlg& dialog, const std::function<bool(const CSearchHit&)>& wanted)
{
  for (int line = 0; line < dialog.GetResultList()->GetCount(); ++line)
    if (const CSearchHit* hit = dialog.HitAt(line); hit && wanted(*hit)) return line;
  return -1;
}

// A point inside the text of a row, clear of its count.
wxPoint RowPoint(wxVListBox* list, int line)
{
  const wxRect rect = list->GetItemRect(line);
  return wxPoint(rect.x + 12, rect.y + rect.height / 2);
}

// The middle of a row's count in the list's client area.
wxPoint CountPoint(CSearchDlg& dialog, CMainDlg& main, int line)
{
  CKeyedListBox* list = dialog.GetResultList();
  const CSearchHitPainter& painter = main.GetController()->GetSearchController()->GetHitPainter();
  const wxRect area = CSearchHitAreas::CountArea(*dialog.HitAt(line), list->GetItemRect(line),
                                                 painter.GetCaptionWidth(), painter.GetGroupWidth());
  return wxPoint(area.x + area.width / 2 - list->GetHorizontalPos(), area.y + area.height / 2);
}

// The number of highlighted spans in a viewer's page; -1 while the script cannot run.
int HighlightCount(CViewerDlg& viewer)
{
  CHtmlCtrl* ctrl = HtmlOf(&viewer);
  wxString out;
  if (!ctrl || !ctrl->GetWebView()->RunScript("document.querySelectorAll('span[preselected]').length", &out)) return -1;
  long count = -1;
  return out.ToLong(&count) ? static_cast<int>(count) : -1;
}

// The text of the page's selection when the selection lies inside the view ("" when there is none or it lies
// outside).
std::string SelectionInView(CViewerDlg& viewer)
{
  CHtmlCtrl* ctrl = HtmlOf(&viewer);
  wxString out;
  const char* script =
      "(function(){var s=window.getSelection();if(!s||!s.rangeCount||s.isCollapsed)return '';"
      "var r=s.getRangeAt(0).getBoundingClientRect();"
      "return r.height>0&&r.top>=0&&r.bottom<=window.innerHeight?s.toString():'';})()";
  if (!ctrl || !ctrl->GetWebView()->RunScript(script, &out)) return "";
  return std::string(out.utf8_str());
}

std::string ProgramWord(const std::string& key, const std::string& lang)
{
  return Utf8ToLanguageText(medium::DemoWord(key, lang), lang);
}

}  // namespace

TEST(SearchDialog, OpensPresetWithTheModelTheNodeAndTheTypes)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    ASSERT_TRUE(main.GetSearchButton()->IsEnabled());
    SelectModel(main, "K101");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      EXPECT_EQ(FromWx(dialog.GetTitle()), GetProgramText(CSearchDlg::kDialogNumber));
      for (int i = 0; i < ISearchView::kTypeCount; ++i)
        EXPECT_EQ(dialog.IsTypeChecked(i), main.GetTypeFlag(i) != 0) << "type box " << i;
      EXPECT_FALSE(dialog.IsAllSeriesChosen());
      const CKeyedItem* series = dialog.GetSeriesCombo()->GetSelectedItem();
      ASSERT_NE(series, nullptr);
      EXPECT_EQ(series->GetKey(), main.GetSelectedModel()->GetKey());
      EXPECT_TRUE(dialog.IsAllGroupsChosen());
      const CKeyedItem* group = dialog.GetGroupCombo()->GetSelectedItem();
      ASSERT_NE(group, nullptr) << "the main window's node is preselected";
      EXPECT_EQ(group->GetKey().rfind(main.GetSelectedNode()->GetField4() + "[][", 0), 0u) << group->GetKey();
      // Only the header row, and the focus in the empty text field.
      EXPECT_EQ(dialog.GetResultList()->GetCount(), 1);
      EXPECT_TRUE(FocusInText(dialog));
      EXPECT_GE(dialog.GetRect().width, main.GetRect().width) << "the dialog stands over the main window";
    });

    // The all-models entry searches every type in every series.
    SelectModel(main, "MODELLE");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      for (int i = 0; i < ISearchView::kTypeCount; ++i) EXPECT_TRUE(dialog.IsTypeChecked(i)) << "type box " << i;
      EXPECT_TRUE(dialog.IsAllSeriesChosen());
    });
  }));
}

TEST(SearchDialog, TheSearchButtonFollowsTheTextAndEnterSearches)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    SelectModel(main, "K101");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      CDocTypeButton* button = dialog.GetSearchButton();
      EXPECT_FALSE(button->IsEnabled());
      EXPECT_EQ(dialog.GetSearchButtonIcon(), CSearchDlg::kNoTextIcon);

      // Enter without a text neither searches nor ends the dialog.
      bool messaged = false;
      {
        CWhenShown<CInfoMessageDlg> message([&](CInfoMessageDlg& box) {
          messaged = true;
          box.EndModal(wxID_OK);
        });
        windowtest::PressKey(WXK_RETURN);
        windowtest::RunFor(300);  // no message comes within this time
      }
      EXPECT_TRUE(dialog.IsModal());
      EXPECT_FALSE(messaged);
      EXPECT_EQ(dialog.GetLastSearchText(), "");

      Type(dialog, "Schraube");
      EXPECT_TRUE(button->IsEnabled());
      EXPECT_EQ(dialog.GetSearchButtonIcon(), CSearchDlg::kSearchIcon);
      for (int i = 0; i < 8; ++i) windowtest::PressKey(WXK_BACK);
      EXPECT_FALSE(button->IsEnabled());
      EXPECT_EQ(dialog.GetSearchButtonIcon(), CSearchDlg::kNoTextIcon);
      EXPECT_TRUE(FocusInText(dialog));

      // Enter searches and the dialog stays; the first hit is selected under the header.
      Type(dialog, "Schraube");
      windowtest::PressKey(WXK_RETURN);
      EXPECT_TRUE(windowtest::RunUntil([&] { return dialog.GetResultList()->GetCount() > 1; }, 20000));
      EXPECT_TRUE(dialog.IsModal());
      EXPECT_EQ(dialog.GetLastSearchText(), "Schraube");
      EXPECT_EQ(dialog.GetResultList()->GetCurSel(), 1);

      // The history offers the text searched; picking it makes it ready before the field changes.
      dialog.GetSearchTextCombo()->GetTextCtrl()->SetFocus();
      for (int i = 0; i < 8; ++i) windowtest::PressKey(WXK_BACK);
      EXPECT_FALSE(dialog.IsTextReady());
      CSearchTextCombo* combo = dialog.GetSearchTextCombo();
      combo->Popup();
      EXPECT_TRUE(windowtest::RunUntil([&] { return combo->IsPopupShown(); }, 3000));
      ASSERT_EQ(combo->GetLineCount(), 1);
      EXPECT_EQ(combo->GetLineText(0), "Schraube");
      auto* popup = dynamic_cast<wxVListBox*>(combo->GetPopupControl()->GetControl());
      ASSERT_NE(popup, nullptr);
      windowtest::ClickAt(popup, RowPoint(popup, 0));
      EXPECT_TRUE(windowtest::RunUntil([&] { return dialog.IsTextReady(); }, 3000));
      EXPECT_TRUE(button->IsEnabled());
      EXPECT_EQ(dialog.GetSearchButtonIcon(), CSearchDlg::kSearchIcon);

      // A text that is nowhere says so and leaves the header alone.
      EXPECT_EQ(Search(dialog, "Xylophonklammer"), GetProgramText(CSearchDlg::kNotFoundText));
      EXPECT_EQ(dialog.GetResultList()->GetCount(), 1);
    });
  }));
}

TEST(SearchDialog, ScrewListsItsHitsWithTheHeaderAndCounts)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    SelectModel(main, "MODELLE");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      // The settings' limit of 30 hit rows says so once the list is filled.
      EXPECT_EQ(Search(dialog, "Schraube"), GetProgramText(4020) + " 30 " + GetProgramText(4021));
      CKeyedListBox* list = dialog.GetResultList();
      EXPECT_EQ(list->GetCount(), 31);
      main.GetController()->GetSettings()->GetGeneralLayout().SetSearchLimit("0");
      ASSERT_EQ(Search(dialog, "Schraube"), "");
      auto* header = dynamic_cast<CSearchHit*>(list->GetItemAt(0));
      ASSERT_NE(header, nullptr);
      EXPECT_TRUE(header->IsHeader());
      const std::vector<CSearchHit*> hits = Hits(dialog);
      ASSERT_EQ(static_cast<int>(hits.size()), list->GetCount() - 1);
      int rows = 0;
      for (const CSearchHit* hit : hits) {
        const int count = std::stoi(hit->GetHitCount());
        EXPECT_GE(count, 1);
        EXPECT_EQ(static_cast<int>(hit->GetMatchedContents().size()), count);
        rows += count;
      }
      EXPECT_GT(rows, static_cast<int>(hits.size())) << "rows of one document part merge";
      EXPECT_GE(rows, 60) << "every Schraube of the demo medium's documents";
      // With all series chosen every row names its series.
      for (const CSearchHit* hit : hits) {
        if (TrimmedRight(hit->GetField2()) != "SW") {
          EXPECT_FALSE(hit->GetLabel().empty()) << hit->GetKey();
        }
      }
      windowtest::TakeScreenshot("search-01-hits");
    });
  }));
}

TEST(SearchDialog, AHitOpensItsDocumentWithTheTextHighlighted)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    SelectModel(main, "K101");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      ASSERT_EQ(Search(dialog, "*Schraube "), "");
      const int line = LineOf(dialog, [](const CSearchHit& hit) { return TrimmedRight(hit.GetField2()) == "POS"; });
      ASSERT_GE(line, 1);
      int highlighted = -1;
      CWhenShown<CViewerDlg> viewer([&](CViewerDlg& shown) {
        windowtest::RunUntil(
            [&] {
              highlighted = HighlightCount(shown);
              return highlighted > 0;
            },
            30000);
        windowtest::TakeScreenshot("search-hit-viewer");
        shown.EndModal(wxID_CANCEL);
      });
      windowtest::DoubleClickAt(dialog.GetResultList(), RowPoint(dialog.GetResultList(), line));
      EXPECT_TRUE(windowtest::RunUntil([&] { return viewer.Done(); }, 30000));
      EXPECT_GT(highlighted, 0) << "the viewer marks the search text, asterisks and blanks taken off";
      EXPECT_TRUE(dialog.IsModal()) << "back in the search dialog";
    });
  }));
}

TEST(SearchDialog, ASpecialToolsHitOpensTheCatalogueOnTheTool)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    SelectModel(main, "K101");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      apptest::Press(dialog.GetButton(CSearchDlg::kNoTypes));
      for (int i = 0; i < ISearchView::kTypeCount; ++i) EXPECT_FALSE(dialog.IsTypeChecked(i));
      dialog.GetTypeBox(ISearchView::kSpecialToolsType)->SetValue(true);
      const std::string puller = ProgramWord("tool-puller", "01");
      ASSERT_EQ(Search(dialog, puller), "");
      const int line = LineOf(dialog, [](const CSearchHit& hit) {
        return TrimmedRight(hit.GetField2()) == "SW" && TrimmedRight(hit.GetField4()) == "11";
      });
      ASSERT_GE(line, 1);
      bool shown = false;
      CWhenShown<CSpecialToolsDlg> tools([&](CSpecialToolsDlg& catalogue) {
        shown = true;
        EXPECT_EQ(catalogue.GetFindActive(), 1) << "the find runs on the search text";
        const auto* row = dynamic_cast<const CSpecialToolItem*>(catalogue.GetToolList().GetSelectedItem());
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->GetDescription().find(puller), std::string::npos) << row->GetDescription();
        const CSkinLabel* group = catalogue.GetLabel(CSpecialToolsDlg::kGroup);
        EXPECT_EQ(FromWx(group->GetLabel()).rfind("11 - ", 0), 0u) << FromWx(group->GetLabel());
        windowtest::TakeScreenshot("search-special-tools");
        catalogue.EndModal(wxID_CANCEL);
      });
      windowtest::DoubleClickAt(dialog.GetResultList(), RowPoint(dialog.GetResultList(), line));
      EXPECT_TRUE(windowtest::RunUntil([&] { return shown; }, 20000));
    });
  }));
}

TEST(SearchDialog, ACountOpensThePhrasesAndAPhraseItsDocument)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    SelectModel(main, "K101");
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      ASSERT_EQ(Search(dialog, "Schraube"), "");
      CKeyedListBox* list = dialog.GetResultList();
      ASSERT_GE(list->GetCount(), 3) << "two hits at least";
      // The selected row's count: the selection does not change, nothing opens.
      bool phrases = false;
      {
        CWhenShown<CPhrasesDlg> any([&](CPhrasesDlg& shown) {
          phrases = true;
          shown.EndModal(wxID_CANCEL);
        });
        // A document opened here by mistake is closed, so that the case fails instead of waiting.
        bool document = false;
        CWhenShown<CViewerDlg> viewer([&](CViewerDlg& shown) {
          document = true;
          shown.EndModal(wxID_CANCEL);
        });
        windowtest::ClickAt(list, CountPoint(dialog, main, 1));
        windowtest::RunFor(400);  // no document opens within this time
        EXPECT_FALSE(document);
      }
      EXPECT_FALSE(phrases);

      const int line = LineOf(dialog, [](const CSearchHit& hit) { return TrimmedRight(hit.GetField2()) == "POS"; });
      ASSERT_GE(line, 1);
      const int target = line == 1 ? 2 : line;
      // A phrase is the text of a whole part of the document, its title and table cells with it, which the page
      // never holds as one run: the viewer marks the phrase's first run that the page holds and shows it.
      const std::string phrase = LanguageTextToUtf8(dialog.HitAt(target)->GetMatchedContents().front(), "01");
      bool opened = false;
      int highlighted = -1;
      std::string selected;
      bool inView = false;
      CWhenShown<CViewerDlg> viewer([&](CViewerDlg& shown) {
        opened = true;
        windowtest::RunUntil(
            [&] {
              highlighted = HighlightCount(shown);
              selected = SelectionInView(shown);
              return highlighted > 0 && !selected.empty();
            },
            30000);
        inView = !selected.empty();
        // A not-found message would come now, from the find that showed the run.
        windowtest::RunFor(500);
        windowtest::TakeScreenshot("search-phrase-viewer");
        shown.EndModal(wxID_CANCEL);
      });
      std::string message;
      CWhenShown<CInfoMessageDlg> notFound([&](CInfoMessageDlg& box) {
        message = FromWx(box.GetMessageLabel()->GetLabel());
        box.EndModal(wxID_OK);
      });
      CWhenShown<CPhrasesDlg> shownPhrases([&](CPhrasesDlg& shown) {
        phrases = true;
        CKeyedListBox* rows = shown.GetPhraseList();
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->GetCount(), static_cast<int>(dialog.HitAt(target)->GetMatchedContents().size()));
        windowtest::TakeScreenshot("search-phrases");
        // The document opens once the phrases dialog has ended, after this returns.
        windowtest::DoubleClickAt(rows, RowPoint(rows, 0));
      });
      windowtest::ClickAt(list, CountPoint(dialog, main, target));
      EXPECT_TRUE(windowtest::RunUntil([&] { return phrases && opened && viewer.Done(); }, 30000));
      EXPECT_EQ(list->GetCurSel(), target);
      EXPECT_GT(highlighted, 0) << "the phrase's first run in the page is marked";
      EXPECT_TRUE(inView) << "and selected in view";
      EXPECT_NE(phrase.find(selected), std::string::npos) << "selected: " << selected << "\nphrase: " << phrase;
      EXPECT_EQ(message, "") << "no not-found message";
    });
  }));
}

TEST(SearchDialog, TheListTakesWhatTheWindowGrowsBy)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      const auto widthOf = [&](int number) { return CDialogTemplate::FindControl(&dialog, number)->GetSize().x; };
      const auto leftOf = [&](int number) { return CDialogTemplate::FindControl(&dialog, number)->GetPosition().x; };
      const int list = widthOf(CSearchDlg::kResults);
      const int text = widthOf(CSearchDlg::kTextCombo);
      const int combo = widthOf(CSearchDlg::kGroupCombo);
      const int comboLeft = leftOf(CSearchDlg::kGroupCombo);
      const int secondColumn = leftOf(1214);
      const int toolsBox = leftOf(1127);
      const int height = CDialogTemplate::FindControl(&dialog, CSearchDlg::kResults)->GetSize().y;
      const wxSize size = dialog.GetSize();
      dialog.SetSize(wxSize(size.x + 100, size.y + 40));
      EXPECT_TRUE(windowtest::RunUntil([&] { return widthOf(CSearchDlg::kResults) == list + 100; }, 5000))
          << widthOf(CSearchDlg::kResults) << " from " << list;
      EXPECT_EQ(widthOf(CSearchDlg::kTextCombo), text + 100);
      EXPECT_NEAR(widthOf(CSearchDlg::kGroupCombo), combo + 50, 1);
      EXPECT_NEAR(leftOf(CSearchDlg::kGroupCombo), comboLeft + 50, 1);
      EXPECT_NEAR(leftOf(1214), secondColumn + 35, 1);
      EXPECT_NEAR(leftOf(1127), toolsBox + 70, 1);
      EXPECT_EQ(CDialogTemplate::FindControl(&dialog, CSearchDlg::kResults)->GetSize().y, height + 40);
      // Never smaller than it opened.
      dialog.SetSize(wxSize(size.x - 200, size.y - 200));
      windowtest::Settle(200);
      EXPECT_GE(dialog.GetSize().x, size.x);
      EXPECT_GE(dialog.GetSize().y, size.y);
    });
  }));
}

// How the dialog looks, with a search's hits, in the four demo languages, designed and plain: every
// label shows its whole text, the check boxes have GTK's room, the combo boxes show their choice in
// their middle, and the radio buttons' texts keep clear of their circles.
TEST(SearchDialog, ScreenshotsInFourLanguages)
{
  for (const std::string lang : {"01", "02", "08", "16"}) {
    for (int design : {0, 1}) {
      SCOPED_TRACE(lang + (design ? " designed" : " plain"));
      CProgramRun run(apptest::DemoMedium(), {design, lang});
      EXPECT_TRUE(run.Run([&](CMainDlg& main) {
        InSearchDialog(main, [&](CSearchDlg& dialog) {
          EXPECT_EQ(Search(dialog, ProgramWord("screw", lang)), "");
          EXPECT_GT(dialog.GetResultList()->GetCount(), 1);
          for (int number : {CSearchDlg::kTermLabel, CSearchDlg::kTypesLabel, CSearchDlg::kGroupLabel,
                             CSearchDlg::kSeriesLabel, CSearchDlg::kResultLabel, CSearchDlg::kRangeLabel}) {
            CSkinLabel* label = dialog.GetLabel(number);
            label->InvalidateBestSize();
            EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << "label " << number;
          }
          for (int number : CSearchDlg::kTypeLabels) {
            CSkinLabel* label = dialog.GetLabel(number);
            label->InvalidateBestSize();
            EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << "label " << number;
          }
          for (int i = 0; i < ISearchView::kTypeCount; ++i) {
            wxCheckBox* box = dialog.GetTypeBox(i);
            EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << "box " << i;
            EXPECT_GE(box->GetSize().y, box->GetBestSize().y) << "box " << i;
          }
          const std::string file = windowtest::TakeScreenshot("search-" + lang + (design ? "-design" : "-plain"));
          wxImage shot;
          ASSERT_TRUE(!file.empty() && shot.LoadFile(file, wxBITMAP_TYPE_PNG));
          const auto inkIn = [&](wxRect area, int darkest) {
            area.Intersect(wxRect(shot.GetSize()));
            wxRect ink;
            for (int y = area.y; y < area.GetBottom(); ++y)
              for (int x = area.x; x < area.GetRight(); ++x) {
                const int luminance =
                    (299 * shot.GetRed(x, y) + 587 * shot.GetGreen(x, y) + 114 * shot.GetBlue(x, y)) / 1000;
                if (luminance < darkest) ink.Union(wxRect(x, y, 1, 1));
              }
            return ink;
          };
          // The chosen entry stands in the middle of its box (the text field's part, left of the arrow).
          for (int number : {CSearchDlg::kGroupCombo, CSearchDlg::kSeriesCombo}) {
            const wxRect box = CDialogTemplate::FindControl(&dialog, number)->GetScreenRect();
            const wxRect ink = inkIn(wxRect(box.x + 4, box.y + 3, box.width * 3 / 5, box.height - 6), 110);
            ASSERT_FALSE(ink.IsEmpty()) << "combo " << number;
            EXPECT_NEAR(ink.y + ink.height / 2.0, box.y + box.height / 2.0, 3) << "combo " << number;
          }
          // Black text right of GTK's circle, with a gap.
          for (int number : {CSearchDlg::kAllGroups, CSearchDlg::kAllSeries}) {
            wxWindow* radio = CDialogTemplate::FindControl(&dialog, number);
            const wxRect ink = inkIn(radio->GetScreenRect(), 80);
            ASSERT_FALSE(ink.IsEmpty()) << "radio " << number;
            EXPECT_GE(ink.x - radio->GetScreenRect().x, wxRendererNative::Get().GetCheckBoxSize(radio).x + 2)
                << "radio " << number;
          }
        });
      }));
    }
  }
}

TEST(SearchDialog, WithoutALanguageDatabaseTheButtonSaysWhy)
{
  // The demo medium without its language databases: the program texts are still there to say why.
  CTempDir medium;
  medium::BuildDemoMedium(medium.Path().string(), medium::SMediumOptions{});
  for (const auto& entry : std::filesystem::directory_iterator(medium.Path() / "Datas" / "Tessid"))
    if (entry.path().extension() == ".db3") std::filesystem::remove(entry.path());
  CProgramRun run(std::filesystem::canonical(medium.Path()).string(), {});
  // The start tells that the database is missing.
  apptest::CWhenShown<CInfoMessageDlg> told([](CInfoMessageDlg& dialog) { dialog.EndModal(wxID_OK); });
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    EXPECT_TRUE(told.Done());
    CSkinButton* button = main.GetSearchButton();
    EXPECT_FALSE(button->IsEnabled());
    ASSERT_NE(button->GetToolTip(), nullptr);
    EXPECT_EQ(FromWx(button->GetToolTipText()), GetProgramText(4031));
    EXPECT_NE(GetProgramText(4031), "???");
  }));
}

// The program builds the trigram index of its language database in the background, in the user's cache
// folder; a search through it finds the same hits as the table scan. A change of language empties the
// history and keeps the index of a database that stays.
TEST(SearchDialog, TheProgramsTextIndexFindsWhatTheScanFinds)
{
  CProgramRun run(apptest::DemoMedium(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    CMainController& controller = *main.GetController();
    CContentIndex* index = controller.GetContentIndex();
    ASSERT_NE(index, nullptr);
    index->Wait();
    ASSERT_EQ(index->GetState(), CContentIndex::EState::Ready);
    EXPECT_EQ(index->GetReadyPath().rfind(CSettingsFolders::GetCacheFolder(), 0), 0u) << index->GetReadyPath();
    controller.GetSettings()->GetGeneralLayout().SetSearchLimit("0");
    SelectModel(main, "MODELLE");
    std::vector<std::string> withIndex, withScan;
    InSearchDialog(main, [&](CSearchDlg& dialog) {
      ASSERT_EQ(Search(dialog, "schraube"), "");
      for (const CSearchHit* hit : Hits(dialog)) withIndex.push_back(hit->GetKey() + " " + hit->GetHitCount());
      controller.GetSearchController()->SetContentIndex(nullptr);
      ASSERT_EQ(Search(dialog, "schraube"), "");
      for (const CSearchHit* hit : Hits(dialog)) withScan.push_back(hit->GetKey() + " " + hit->GetHitCount());
      controller.GetSearchController()->SetContentIndex(index);
    });
    EXPECT_GT(withIndex.size(), 30u);
    EXPECT_EQ(withIndex, withScan);
    EXPECT_FALSE(controller.GetSearchController()->GetHistory().empty());
    controller.ReloadForLanguage();
    EXPECT_TRUE(controller.GetSearchController()->GetHistory().empty());
    EXPECT_EQ(controller.GetContentIndex(), index) << "the same database keeps its index";
  }));
}
