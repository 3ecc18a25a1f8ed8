// The viewer's decisions that need no window: list documents, links, the picture page, help topics.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/timer.h>

#include "controls/InfoMessageDlg.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/DocOpener.h"
#include "display/ImagePage.h"
#include "display/LinkAsWritten.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLinkHandler.h"
#include "display/ViewerLists.h"
#include "display/ViewerTypeLists.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityItem.h"
#include "model/ValidityKind.h"
#include "framework/Log.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "storage/WorkingFolder.h"
#include "support/ShellRecorder.h"
#include "support/TempDir.h"

// Exercises the viewer's choices about paths, links and picture pages as plain calls on strings,
// without opening a viewer. Tables pair an input with its expected answer, and a failing row
// prints the text it was tried with. Three tests work on real folders through a working folder:
// the link split, and the two PDF tests, which also record what would be handed to the desktop.
// The viewer kinds, saved selections, text store and current folder outlive a single test, so the
// tests that change them empty them or put them back before they end.
TEST(ViewerTypeListsTest, WhichDocumentsOfferListsAndWhereTheListsLie)
{
  // The file name decides as well as the folder: POS.XML offers lists, while BS.XML and WAU.XML
  // beside it do not. A name equal to its folder's is not enough either, as TD/.../TD.XML shows.
  // Letter case does not matter, since zerl.xml counts like ZERL.
  const struct {
    const char* path;
    bool offers;
  } offers[] = {
      {"/m/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML", true},
      {"/m/Datas/Tessid/Qor-Pelvanor/DYN-I-POS/1120/K101/01/DYN-I-POS.XML", true},
      {"/m/Datas/Tessid/Qor-Pelvanor/R-W-HINWEISE/KG/K101/01/R-W-HINWEISE.XML", true},
      {"/m/Datas/Tessid/Qor-Pelvanor/ZERL/1110/K101/01/0001/zerl.xml", true},
      {"/m/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/BS.XML", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/WAU.XML", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/TD/11/K101/01/TD.XML", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/ZERL/1110/K101/01/0001/AD.XML", false},
  };
  for (const auto& c : offers) EXPECT_EQ(CViewerTypeLists::OffersTypeButtons(c.path), c.offers) << c.path;

  EXPECT_EQ(CViewerTypeLists::ListPath("/m/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML", "REPSCH"),
            "/m/Qor-Pelvanor/POS/1110/K101/01/0001/REPSCH.XML");
  // A backslash ends the folder part too, but the list's name is joined with "/", so the result
  // mixes both signs.
  EXPECT_EQ(CViewerTypeLists::ListPath("C:\\m\\POS.XML", "AD"), "C:\\m/AD.XML");
  // Without a separator there is no folder to put the list in, and the path comes back unchanged
  // instead of as "AD.XML".
  EXPECT_EQ(CViewerTypeLists::ListPath("POS.XML", "AD"), "POS.XML");

  // The base name comes back in capitals, and it needs both a folder in front and an XML extension
  // in any letter case. Failing either, as the next two calls do, the result is empty.
  EXPECT_EQ(CViewerTypeLists::GetDocumentBaseName("/a/ZERL/b/ein.xml"), "EIN");
  EXPECT_EQ(CViewerTypeLists::GetDocumentBaseName("EIN.XML"), "");
  EXPECT_EQ(CViewerTypeLists::GetDocumentBaseName("/a/EIN.htm"), "");

  // The document's own name gives way to the list's; folders keep their spelling.
  EXPECT_EQ(CViewerTypeLists::ListDocumentToTest("/m/Qor-Pelvanor/DYN-I-POS/1120/K101/01/DYN-I-POS.XML", "WAU"),
            "/m/Qor-Pelvanor/DYN-I-POS/1120/K101/01/WAU.XML");
  // The path is tidied on the way: "/m//Qor-Pelvanor" loses its doubled slash, and the mixed-case
  // "Zerl.Xml" is still recognised and replaced by "TD.XML".
  EXPECT_EQ(CViewerTypeLists::ListDocumentToTest("/m//Qor-Pelvanor/ZERL/1110/K101/01/0001/Zerl.Xml", "TD"),
            "/m/Qor-Pelvanor/ZERL/1110/K101/01/0001/TD.XML");
  // An empty string is the refusal here, unlike ListPath, which hands back its input when it can't
  // build a path.
  EXPECT_EQ(CViewerTypeLists::ListDocumentToTest("/m/Qor-Pelvanor/POS/1110/K101/01/0001/BS.XML", "TD"), "");
  EXPECT_EQ(CViewerTypeLists::ListDocumentToTest("/m/POS.XML", "XYZ"), "");

  // The two leading slashes stay because they mark a network share; doubled ones further on shrink
  // to one. In the next call a doubled backslash becomes one backslash, not a slash, so the kind
  // of separator is kept.
  EXPECT_EQ(CViewerTypeLists::CollapseSeparators("//server//share//POS.XML"), "//server/share/POS.XML");
  EXPECT_EQ(CViewerTypeLists::CollapseSeparators("/a\\\\b//c"), "/a\\b/c");

  EXPECT_TRUE(ContainsWorkStepCode("zerl", ""));
  // The second argument is the ending to allow for: with ".XML" the code is found in a whole file
  // path, with an empty one the bare code is enough.
  EXPECT_TRUE(ContainsWorkStepCode("/x/ZERL.XML", ".XML"));
  EXPECT_FALSE(ContainsWorkStepCode("/x/POS.XML", ".XML"));
  // Trailing blanks and small letters are tolerated, but the code must match as a whole: "ZERL-X"
  // below starts with it and is refused.
  EXPECT_TRUE(CDocOpener::IsWorkStepCode("zerl  "));
  EXPECT_FALSE(CDocOpener::IsWorkStepCode("POS"));
  EXPECT_FALSE(CDocOpener::IsWorkStepCode("ZERL-X"));
}

TEST(ViewerLinkTest, LinkKindsAndTheirAddressParts)
{
  // Both separator styles and a PDF with a small-letter ending count as documents. A "#S1" behind
  // an otherwise accepted POS.XML path turns the answer to false, and so do HTML pages, pictures
  // and web addresses.
  const struct {
    const char* url;
    bool document;
  } links[] = {
      {"/m/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0002/POS.XML", true},
      {"C:\\m\\Datas\\Tessid\\Qor-Pelvanor\\TD\\11\\K101\\01\\TD.XML", true},
      {"/m/Datas/Tessid/Qor-Pelvanor/SERVICEDAT/KG/K101/01/A/SD_A.pdf", true},
      {"/m/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0002/POS.XML#S1", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/Tools/Unit.htm", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/Tools/Unit.html", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/BILD/0042.JPG", false},
      {"/m/Datas/Tessid/Qor-Pelvanor/BILD/0042.gif", false},
      {"image::/m/Datas/Tessid/Qor-Pelvanor/BILD/0042.tif::160::120::694::520", false},
      {"IMAGE::/m/Datas/Tessid/Qor-Pelvanor/BILD/0042.tif::160", false},
      {"/m/Datas/Tessid/QOR-PELVANOR/POS/POS.XML", false},
      {"http://www.example.com/", false},
  };
  for (const auto& c : links) EXPECT_EQ(CViewerDlg::IsDocumentLink(c.url), c.document) << c.url;
  EXPECT_TRUE(CViewerDlg::IsNewViewerLink("deriromax::Qor-Pelvanor/Tools/Unit.htm"));
  // The prefix is compared with its letter case, so the same link in capitals is not a new-viewer
  // link. This is why the spelling of the scheme must survive until the check is made.
  EXPECT_FALSE(CViewerDlg::IsNewViewerLink("DERIROMAX::Qor-Pelvanor/Tools/Unit.htm"));
  EXPECT_FALSE(CViewerDlg::IsNewViewerLink("deriro::Qor-Pelvanor/Tools/Unit.htm"));
  EXPECT_FALSE(CViewerLinkHandler::IsPictureLink("IMAGE::a::1"));

  // A working folder with the brand's name in it: the parts come after the product data folder.
  CWorkingFolder folder;
  // The brand folder appears here above the data folder as well. A split that took the first
  // "Qor-Pelvanor" in a full path would begin at "Qor-Pelvanor/x" and shift the parts that follow.
  const std::string root = folder.Root() + "Qor-Pelvanor/x";
  std::filesystem::create_directories(root);
  std::filesystem::current_path(root);
  const auto a =
      CViewerLinkHandler::SplitLink("tessid://" + GetProductDataPath() + "Qor-Pelvanor/POS/1110/K101/01/0002/POS.XML");
  EXPECT_TRUE(a.found);
  EXPECT_EQ(a.brandPath, "Qor-Pelvanor/POS/1110/K101/01/0002/POS.XML");
  EXPECT_EQ(std::vector<std::string>({a.infoType, a.hardware, a.variant, a.language, a.anchor}),
            std::vector<std::string>({"POS", "1110", "K101", "01", "0002"}));
  // This document lies directly in the language folder, so the anchor must stay empty rather than
  // pick up "TD.XML". Backslashes split like slashes.
  const auto b = CViewerLinkHandler::SplitLink(GetProductDataPath() + "Qor-Pelvanor\\TD\\11\\K101\\01\\TD.XML");
  EXPECT_EQ(std::vector<std::string>({b.infoType, b.hardware, b.variant, b.language, b.anchor}),
            std::vector<std::string>({"TD", "11", "K101", "01", ""}));
  // A link with no product data path in front is split at the brand itself. Without the brand, as
  // in the check after next, nothing is found.
  const auto c = CViewerLinkHandler::SplitLink("deriromax::Qor-Pelvanor/Tools/Unit.htm");
  EXPECT_EQ(c.brandPath, "Qor-Pelvanor/Tools/Unit.htm");
  EXPECT_FALSE(CViewerLinkHandler::SplitLink("deriromax::Tools/Unit.htm").found);

  EXPECT_TRUE(CViewerLinkHandler::IsValidityType("DYN-I-POS"));
  EXPECT_TRUE(CViewerLinkHandler::IsValidityType("zerl"));
  EXPECT_TRUE(CViewerLinkHandler::IsValidityType("R-W-HINWEISE"));
  EXPECT_FALSE(CViewerLinkHandler::IsValidityType("TD"));
  EXPECT_FALSE(CViewerLinkHandler::IsValidityType("AD"));
  // The current folder belongs to the whole process, so the test steps out of the nested folder
  // before the working folder object goes.
  std::filesystem::current_path(folder.Root());
}

// The engine hands a navigation over with its scheme in small letters; the link's written text gives
// the scheme back when it names the same address, and nothing else.
TEST(ViewerLinkTest, TheSchemeIsTakenBackAsTheLinkWroteIt)
{
  // Only the scheme's letters come from the written text; the remainder is the engine's, so
  // "a%20b.jpg" yields "Image::/m/a b.jpg::1". Blanks and line ends around the written link are
  // ignored. A drive letter is treated like a scheme, which turns "c:" back into "C:". The schemes
  // must be equal apart from letter case: "DERIROMAX" does not stand in for "deriro", although it
  // begins with it.
  const struct {
    const char* engine;
    const char* written;
    const char* expected;
  } cases[] = {
      {"image::/m/BILD/0042.jpg::160::120::694::520", "IMAGE::/m/BILD/0042.jpg::160::120::694::520",
       "IMAGE::/m/BILD/0042.jpg::160::120::694::520"},
      {"deriromax::/m/Tools/Unit.htm", "  DeriroMax::/m/Tools/Unit.htm\n", "DeriroMax::/m/Tools/Unit.htm"},
      {"deriro::/m/Tools/Unit.htm", "DERIRO::/m/Tools/Unit.htm", "DERIRO::/m/Tools/Unit.htm"},
      {"app:find", "APP:find", "APP:find"},
      {"c:\\m\\Datas\\Tessid\\Qor-Pelvanor\\POS\\POS.XML", "C:\\m\\Datas\\Tessid\\Qor-Pelvanor\\POS\\POS.XML",
       "C:\\m\\Datas\\Tessid\\Qor-Pelvanor\\POS\\POS.XML"},
      // The engine's address decoded, the written one percent-encoded.
      {"image::/m/a b.jpg::1", "Image::/m/a%20b.jpg::1", "Image::/m/a b.jpg::1"},
      // Written in small letters already, or no link text at all.
      {"image::/m/0042.jpg::1", "image::/m/0042.jpg::1", "image::/m/0042.jpg::1"},
      {"image::/m/0042.jpg::1", "", "image::/m/0042.jpg::1"},
      // Another address than the link's: the engine's stands.
      {"image::/m/other.jpg::1", "IMAGE::/m/0042.jpg::1", "image::/m/other.jpg::1"},
      {"deriro::/m/Tools/Unit.htm", "DERIROMAX::/m/Tools/Unit.htm", "deriro::/m/Tools/Unit.htm"},
      {"tessid:///m/Tools/Umrechnung.htm", "Umrechnung.htm", "tessid:///m/Tools/Umrechnung.htm"},
      {"tessid:///m/x", "IMAGE::x", "tessid:///m/x"},
      {"image::x", "1MAGE::x", "image::x"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkAsWritten(c.engine, c.written), c.expected) << c.written;
}

TEST(ViewerImagePageTest, PictureLinkToPage)
{
  // The four numbers are read by position: print width and height first, then screen width and
  // height. The page uses the first pair as millimetres and the second as pixels.
  const auto link = CImagePage::ParseLink("image::/m/Qor-Pelvanor/BILD/0042.jpg::160::120::694::520");
  EXPECT_EQ(link.path, "/m/Qor-Pelvanor/BILD/0042.jpg");
  EXPECT_EQ(std::vector<std::string>({link.printWidth, link.printHeight, link.screenWidth, link.screenHeight}),
            std::vector<std::string>({"160", "120", "694", "520"}));
  // The window must exceed the picture by 30 in width and 85 in height: 694 + 30 = 724 and 520 +
  // 85 = 605. An exact fit needs no scrolling; one less in either direction, as in the next two
  // checks, does.
  EXPECT_EQ(CImagePage::ScrollValue(link, 724, 605), "no");
  EXPECT_EQ(CImagePage::ScrollValue(link, 723, 605), "yes");
  EXPECT_EQ(CImagePage::ScrollValue(link, 724, 604), "yes");

  // The picture is placed twice, in a block for the screen and one for paper, so the two sizes
  // never compete.
  const std::string page = CImagePage::MakeText(link, "no");
  EXPECT_NE(page.find("<div class=\"Only_Screen\"><img border=\"0\" src=\"/m/Qor-Pelvanor/BILD/0042.jpg\" "
                      "style=\"height: 520px; width: 694px\"/></div>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<div class=\"Only_Print\"><img border=\"0\" src=\"/m/Qor-Pelvanor/BILD/0042.jpg\" "
                      "style=\"height: 120mm; width: 160mm\"/></div>"),
            std::string::npos);
  EXPECT_NE(page.find("<body scroll=\"no\" leftmargin=\"0\""), std::string::npos);
  // Placeholders in the page's template begin with "@", so a sign left over would mean one that
  // was not filled in.
  EXPECT_EQ(page.find('@'), std::string::npos);

  // Missing parts: the units alone; the values are escaped and never read as placeholders.
  const auto bare = CImagePage::ParseLink("image::/m/a\"b<c>@width.jpg");
  EXPECT_EQ(bare.path, "/m/a\"b<c>@width.jpg");
  EXPECT_TRUE(bare.screenWidth.empty() && bare.screenHeight.empty());
  // A missing size counts as 0, which leaves the margins of 30 and 85 as the limit.
  EXPECT_EQ(CImagePage::ScrollValue(bare, 30, 85), "no");
  EXPECT_EQ(CImagePage::ScrollValue(bare, 29, 85), "yes");
  // The path contains "@width" on purpose. Written as "&#64;width" it is out of reach of the
  // placeholder replacement, while a browser still reads it as "@".
  const std::string bareText = CImagePage::MakeText(bare, "no");
  EXPECT_NE(bareText.find("src=\"/m/a&quot;b&lt;c&gt;&#64;width.jpg\" style=\"height: px; width: px\""),
            std::string::npos)
      << bareText;
  EXPECT_NE(bareText.find("style=\"height: mm; width: mm\""), std::string::npos);
  // With two numbers given, the print size is filled and the screen size stays empty. "12x" counts
  // as 12 by its leading digits, and text without any gives 0.
  const auto shortLink = CImagePage::ParseLink("image::p::12x::7");
  EXPECT_EQ(CImagePage::SizeValue(shortLink.printWidth), 12);
  EXPECT_EQ(CImagePage::SizeValue("abc"), 0);
  EXPECT_EQ(shortLink.screenWidth, "");
}

TEST(ViewerHelpTest, TopicByPageKind)
{
  // I-POS, POS and WRKST-POS lead to topics 2, 3 and 8, so a plain search for "POS" in the path
  // would mix them up. DYN-I-POS shares topic 2 with I-POS, and a page of no known kind gets 0.
  const struct {
    const char* path;
    unsigned topic;
  } topics[] = {
      {"/m/Datas/Vorwort/Vorwort01.htm", 1},
      {"/m/Datas/Tessid/Qor-Pelvanor/I-POS/1110/K101/01/I-POS.XML", 2},
      {"/m/Datas/Tessid/Qor-Pelvanor/DYN-I-POS/1120/K101/01/DYN-I-POS.XML", 2},
      {"/m/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML", 3},
      {"/m/Datas/Tessid/Qor-Pelvanor/REPSCH/11/K101/01/REPSCH.XML", 4},
      {"/m/Datas/Tessid/Qor-Pelvanor/TD/11/K101/01/TD.XML", 5},
      {"/m/Datas/Tessid/Qor-Pelvanor/AD/11/K101/01/AD.XML", 6},
      {"/m/Datas/Tessid/Qor-Pelvanor/SERVICEDAT/KG/K101/01/A/SD_A.pdf", 7},
      {"/m/Datas/Tessid/Qor-Pelvanor/WRKST-POS/3410/K101/01/0001/WRKST-POS.XML", 8},
      {"C:\\m\\Datas\\Tessid\\Qor-Pelvanor\\R-W-HINWEISE\\KG\\K101\\01\\R-W-HINWEISE.XML", 9},
      {"/tmp/Tessid/Image.htm", 0},
  };
  for (const auto& c : topics) EXPECT_EQ(CViewerDlg::HelpTopicFor(c.path), c.topic) << c.path;
}

TEST(ViewerListsTest, KindsNestAndSelectionsAreCopies)
{
  CTotalDok outer;
  CBasisDok inner;
  EXPECT_EQ(GetCurrentViewerKind(), nullptr);
  // Kinds are kept by address, not copied, and the last one added is the current one. Both objects
  // live in this test, so they must be taken off before it ends.
  AddViewerKind(&outer);
  AddViewerKind(&inner);
  EXPECT_EQ(GetCurrentViewerKind(), &inner);
  RemoveLastViewerKind();
  EXPECT_EQ(GetCurrentViewerKind(), &outer);
  RemoveLastViewerKind();
  // One removal more than there were additions: on an empty list it does nothing, and the count
  // stays 0 instead of going negative.
  RemoveLastViewerKind();
  EXPECT_EQ(GetViewerKindCount(), 0);

  auto selection = std::make_unique<CValidityClauseList>();
  selection->InsertAt(0, new CValidityItem("Qor-Pelvanor", "BST", "GUL", "K101", "01", "B2"), false);
  AddViewerContext(*selection);
  selection.reset();  // the live list goes; the saved copy stays
  // These two checks stop the test on failure, because the lines after them use the saved list and
  // its first item.
  ASSERT_NE(GetLastViewerContext(), nullptr);
  ASSERT_EQ(GetLastViewerContext()->GetCount(), 1);
  EXPECT_EQ(GetLastViewerContext()->GetItemAt(0)->GetField6(), "B2");
  // The saved selections are shared state, and clearing them also keeps this one from showing up
  // in a later test.
  ClearViewerContextList();
  EXPECT_EQ(GetLastViewerContext(), nullptr);
}

TEST(DocOpenerTest, FileNamesOfTheRows)
{
  CDocReference position("Qor-Pelvanor", "POS", "1110", "K101", "01", "0001", "", 0);
  position.SetFileName("AD.XML");
  CDocRecord record("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", "A", 0);
  // The blanks at the end are deliberate: FileNameOf must drop them, or the name would match no
  // file.
  record.SetFileName("Qor-Pelvanor/SERVICEDAT/KG/K101/01/A/SD_A.pdf  ");
  EXPECT_EQ(CDocOpener::FileNameOf(&position), "AD.XML");
  EXPECT_EQ(CDocOpener::FileNameOf(&record), "Qor-Pelvanor/SERVICEDAT/KG/K101/01/A/SD_A.pdf");
  EXPECT_EQ(CDocOpener::FileNameOf(nullptr), "");
}

// The desktop gets the file the existence check saw: a ".." after a linked folder stays inside the
// medium, where the check took it, and never climbs past the link's target.
TEST(DocOpenerTest, APdfHandedToTheDesktopIsTheFileTheCheckSaw)
{
  CWorkingFolder cwd;
  CTempDir outside;
  cwd.Write("Datas/Tessid/Qor-Pelvanor/SD.pdf", "%PDF inside");
  std::filesystem::create_directories(outside.Path() / "Deep");
  // This is the file the system itself would reach: it follows Link to Deep first, and ".." from
  // there is the outside folder. Taken as text, "Link/.." cancels out and leads back to the
  // medium.
  std::ofstream(outside / "sd.pdf") << "%PDF outside";
  std::filesystem::create_directory_symlink(outside.Path() / "Deep", cwd / "Datas/Tessid/Qor-Pelvanor/Link");
  CShellRecorder shell;
  CDocOpener::ShowPdf(cwd / "Datas/Tessid/Qor-Pelvanor/Link/../sd.pdf", nullptr);
  // The request said "sd.pdf", yet the desktop gets "SD.pdf", the spelling on the disk.
  EXPECT_EQ(shell.files, std::vector<std::string>{cwd / "Datas/Tessid/Qor-Pelvanor/SD.pdf"});
}

// A file that is not there: the user reads the text of a missing document, the desktop gets nothing,
// and the log has one line naming the file.
TEST(DocOpenerTest, AMissingPdfIsToldAndLoggedOnce)
{
  CWorkingFolder cwd;
  // Another PDF makes the folder exist, so the missing file is the sole reason for the failure.
  cwd.Write("Datas/Tessid/Qor-Pelvanor/Other.pdf", "%PDF");
  CTextStore& store = CTextStore::Instance();
  // The text store is one shared object; its language is noted here and put back at the end.
  const std::string heldLanguage = store.GetCurrentLanguage();
  store.SetCurrentLanguage(GetCurrentLanguage());
  store.Replace({{"4009", "Das Dokument wurde nicht gefunden."}});
  CShellRecorder shell;
  const std::string missing = cwd / "Datas/Tessid/Qor-Pelvanor/SD.pdf";

  std::vector<std::string> told;
  // ShowPdf does not return while its message is open, so the answer has to come from a timer that
  // the dialog's own event loop keeps running.
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<CInfoMessageDlg*>(window); dialog && dialog->IsModal()) {
        // The text is read before the dialog is closed. Collecting into a list would also reveal a
        // second message, as a second entry.
        told.push_back(FromWx(dialog->GetMessageLabel()->GetLabel()));
        dialog->EndModal(wxID_OK);
      }
  });
  // The timer repeats every 100 ms, so a dialog that is not up at the first tick is caught by a
  // later one.
  answer.Start(100);
  // Capturing starts just before the call, which keeps log lines from the preparation out of the
  // count.
  CLogCapture log;
  CDocOpener::ShowPdf(missing, nullptr);
  answer.Stop();

  EXPECT_EQ(told, std::vector<std::string>{"Das Dokument wurde nicht gefunden."});
  EXPECT_TRUE(shell.files.empty());
  // Exactly one line is required before its text is looked at, since the next check reads the
  // first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(missing), std::string::npos) << log.Lines()[0];
  store.Clear();
  store.SetCurrentLanguage(heldLanguage);
}
