// The view host in a window: the hint and preface pages from the database with their pictures, and
// the shown page printed into a PDF file with the margins, header and footer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/WebPagePrinter.h"
#include "display/XmlDocBuilder.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "storage/KeyValueFile.h"
#include "storage/Language.h"
#include "support/DocumentShown.h"
#include "support/PdfText.h"
#include "support/WindowTest.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// Makes a picture of a single colour as PNG file bytes. The PNG handler is registered for the
// whole process, so it is added only if it is not there yet.
std::string PngBytes(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), r, g, b);
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_PNG);
  // PNG data contains NUL bytes, so the string is given its full length first and filled by count.
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// A frame with the viewer's placeholder 5004 and a host on it.
class CHostWindow {
public:
  // The host is built from the services recorder, so services must stay declared before host. The
  // tests read w.services.messages to see what the host told the user.
  explicit CHostWindow(CAppSettings* settings = nullptr) : host(settings, services)
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(1000, 760));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
    frame->SetSizer(sizer);
    host.SetParentWindow(frame);
  }
  ~CHostWindow()
  {
    // The frame goes while host and services still exist, and settling lets its delayed deletion
    // run before those members are destroyed.
    frame->Destroy();
    windowtest::Settle(50);
  }
  // Null until the host has shown something, and still null if it found no placeholder. ShownFile,
  // Script and WaitForPage use the result unchecked, so ShowHtmlIn has to come first.
  CHtmlCtrl* Ctrl() const { return host.GetHtmlCtrl(); }
  std::string ShownFile() const
  {
    return CDocSchemeHandler::UrlToPath(std::string(Ctrl()->GetWebView()->GetCurrentURL().utf8_str()));
  }
  std::string Script(const std::string& js) const
  {
    wxString out;
    if (!Ctrl()->GetWebView()->RunScript(wxString::FromUTF8(js), &out)) return "<script failed>";
    return std::string(out.utf8_str());
  }
  // Waits until the file is shown and its document is complete.
  bool WaitForPage(const std::string& file)
  {
    // Any finished load counts here, not just one since the call, so it is the comparison of the
    // address that ties the wait to the wanted file.
    return windowtest::RunUntil(
        [&] {
          return Ctrl()->GetCompletedLoads() > 0 && ShownFile() == file &&
                 windowtest::DocumentShown(*Ctrl()->GetWebView());
        },
        15000);
  }

  CViewerServicesRecorder services;
  CDocViewHost host;
  wxFrame* frame = nullptr;
};

using pdftext::PageWords;
using pdftext::RunCommand;
using pdftext::SWord;

// Where a word stands on the first page.
bool FindWord(const std::string& pdf, const std::string& word, SWord& box)
{
  // Looks at page 1 only and leaves box untouched when the word is not there.
  const std::vector<SWord> words = PageWords(pdf, 1);
  const SWord* found = pdftext::Find(words, word);
  if (found) box = *found;
  return found != nullptr;
}

// A document long enough for several printed pages.
std::string BuildLongDocument(CDocFixture& fx)
{
  // 40 sections of four paragraphs each give 160 paragraphs, enough for the two or more pages the
  // print test asks for.
  medium::CDocXml doc("POS");
  for (int i = 1; i <= 40; ++i) {
    std::string paras;
    for (int j = 0; j < 4; ++j)
      paras += medium::CDocXml::Para("Abschnitt " + std::to_string(i) + " Zeile " + std::to_string(j) +
                                     ": Schrauben lösen, Dichtung prüfen, neue Schrauben mit 25 Nm anziehen.");
    doc.AddSection("text", "S" + std::to_string(i), "Arbeitsschritt " + std::to_string(i), paras);
  }
  // These address parts come back as the folders of the path given to the builder below; the two
  // must agree or the document is not found.
  fx.Db().AddDocument({"POS", "1110", "K101", "01", "0001"}, "POS.XML",
                      medium::StoreDocumentXml(doc.Text(), medium::EContentForm::PlusPak));
  fx.Open();
  // Temporary documents are numbered across the process. Resetting before and after keeps the
  // written name independent of earlier tests and later tests independent of this one.
  ResetTempXmlNumbering();
  const std::string out = fx.Root() + "Datas/out";
  std::filesystem::create_directories(out);
  CShowerRecorder shower;
  CXmlDocBuilder b(shower, fx.DocPath("POS/1110/K101/01/0001/POS.XML"), out, std::string("<?guelt totdok?>"), nullptr,
                   0);
  b.WriteAndShow(0, "", 0);
  ResetTempXmlNumbering();
  return b.GetWrittenFile();
}

}  // namespace

TEST(DocViewHostTest, HintAndPrefaceComeFromTheDatabaseWithTheirPictures)
{
  CEnvVar artefacts("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string());
  CDocFixture fx;
  // The host writes the pages it takes from the database below the runtime folder. Pointing that
  // into the fixture's folder keeps them out of the user's session and lets the test predict their
  // path.
  CEnvVar runtime("XDG_RUNTIME_DIR", fx.Root() + "run");
  std::filesystem::create_directories(fx.Root() + "run");
  SetCurrentLanguage("01");
  fx.Db().AddHtml(
      "01", "HINWEIS",
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p><img id=\"logo\" src=\"logo.png\"></p>"
      "<h1 id=\"t\">Hinweis aus der Datenbank</h1><p><img id=\"sym\" src=\"hint.png\"> Bitte lesen.</p></body></html>");
  fx.Db().AddHtml("01", "VORWORT",
                  "<html><head><meta charset=\"utf-8\"></head><body><h1 id=\"t\">Vorwort aus der Datenbank</h1>"
                  "<img id=\"logo\" src=\"logo.png\"></body></html>");
  // The two pictures differ in width, so a natural width of 160 or 32 proves that the right one
  // was loaded; one that did not load would have 0.
  fx.Db().AddHtmlImage("logo.png", PngBytes(160, 48, 30, 60, 140));
  fx.Db().AddHtmlImage("hint.png", PngBytes(32, 32, 220, 180, 0));
  fx.Open();
  {
    CHostWindow w;
    ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
    const std::string hint = w.host.GetDataFolder() + "Hinweis/Hinweis_01.htm";
    w.host.ShowHtmlIn(hint);
    ASSERT_NE(w.Ctrl(), nullptr);
    // The control shows the host's written copy, not the path asked for, so the wait is for
    // GetHintFile().
    ASSERT_TRUE(w.WaitForPage(w.host.GetHintFile())) << w.ShownFile();
    EXPECT_EQ(w.host.GetHintFile(), fx.Root() + "run/Tessid/" + std::to_string(getpid()) + "/Hinweis_01.htm");
    EXPECT_EQ(w.Script("document.getElementById('t').textContent"), "Hinweis aus der Datenbank");
    // The picture is polled for because its width is known only once it has been loaded and
    // decoded.
    ASSERT_TRUE(
        windowtest::RunUntil([&] { return w.Script("document.getElementById('logo').naturalWidth") == "160"; }));
    EXPECT_EQ(w.Script("document.getElementById('sym').naturalWidth"), "32");
    windowtest::TakeScreenshot("view_host_hint");
  }
  {
    // The main controller's host serves one viewer after the other.
    CHostWindow first;
    first.host.ShowHtmlIn(first.host.GetDataFolder() + "Vorwort/Vorwort01.htm");
    ASSERT_TRUE(first.WaitForPage(first.host.GetPrefaceFile()));
    EXPECT_EQ(first.Script("document.getElementById('t').textContent"), "Vorwort aus der Datenbank");
    EXPECT_EQ(first.Script("document.getElementById('logo').naturalWidth"), "160");
  }
  {
    // Another spelling is not the notice page: the data folder's own file is shown.
    CHostWindow w;
    ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
    // The current language is 01, so the notice of language 02 is not replaced by the database
    // text. The script looks for a word that only the database pages contain and expects -1, not
    // found.
    const std::string other = w.host.GetDataFolder() + "Hinweis/Hinweis_02.htm";
    w.host.ShowHtmlIn(other);
    ASSERT_TRUE(w.WaitForPage(other)) << w.ShownFile();
    EXPECT_EQ(w.Script("document.body.innerText.indexOf('Datenbank')"), "-1");
    windowtest::TakeScreenshot("view_host_hint_from_disk");
  }
  {
    // No placeholder: no control, no page.
    CHostWindow w;
    // With its id changed the placeholder cannot be found, so ShowHtmlIn has nowhere to put a
    // control.
    w.frame->FindWindow(5004)->SetId(5005);
    w.host.ShowHtmlIn(w.host.GetDataFolder() + "Hinweis/Hinweis_01.htm");
    EXPECT_EQ(w.Ctrl(), nullptr);
  }
}

// Prints the same page several times. The first print checks the PDF and that the user's page
// setup comes back; the second checks values that became unreadable or vanished in between; then
// come the restore by hand and a print that fails. The later steps rely on the values saved by the
// first.
TEST(DocViewHostTest, PrintsTheShownPageIntoAPdfWithMarginsHeaderAndFooter)
{
  CEnvVar artefacts("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string());
  CDocFixture fx;
  const std::string file = BuildLongDocument(fx);
  ASSERT_FALSE(file.empty());
  const std::string setupFile = fx.Root() + "WebView.ini";
  // This file and the printer's output file are static settings that outlive the test, so both are
  // set back to empty at the end.
  CHtmlCtrl::SetPageSetupFile(setupFile);
  {
    // What the user had: a left margin and a font of their own, no right margin at all.
    CKeyValueFile values(setupFile);
    // Values far from those used for printing, so that it shows in the PDF which ones were
    // applied, and in the file whether they came back.
    values.Write("PageSetup", "margin_left", "1.5");
    values.Write("PageSetup", "margin_top", "0.1");
    values.Write("PageSetup", "margin_bottom", "0.2");
    values.Write("International\\Scripts\\3", "IEPropFontName", "Times New Roman");
  }
  const std::string pdf = windowtest::ArtefactFolder().string() + "/view_host_print.pdf";
  std::filesystem::create_directories(windowtest::ArtefactFolder());
  // A PDF left by an earlier run would otherwise be read as this run's result if nothing were
  // printed.
  std::filesystem::remove(pdf);
  CWebPagePrinter::SetOutputFile(pdf);

  CHostWindow w;
  // A reference to the recorder's list, so messages that arrive later show up in it too.
  const std::vector<std::string>& messages = w.services.messages;
  ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
  w.host.ShowHtmlIn(file);
  ASSERT_TRUE(w.WaitForPage(file));
  EXPECT_EQ(w.Ctrl()->MarginsChanged(), 0);
  // Taken before the print, to compare the page's whole markup afterwards.
  const std::string pageBefore = w.Script("document.documentElement.outerHTML");
  w.host.PrintHtml();
  EXPECT_TRUE(messages.empty()) << messages.front();
  // The count stays at 1 after the print although the values are back; only RestorePageMargins
  // sets it to 0 further down.
  EXPECT_EQ(w.Ctrl()->MarginsChanged(), 1);

  const int pages = pdftext::PageCount(pdf);
  ASSERT_GE(pages, 2) << "a long document";
  for (int page = 1; page <= pages; ++page) {
    const std::string text = pdftext::PageText(pdf, page);
    EXPECT_NE(text.find("Qor-Pelvanor"), std::string::npos) << "page " << page << ":\n" << text;
    EXPECT_NE(text.find("2024-05"), std::string::npos) << "page " << page << ":\n" << text;
    // Page and total as the footer prints them, such as "2/5" on the second of five pages.
    const std::string number = std::to_string(page) + "/" + std::to_string(pages);
    EXPECT_NE(text.find(number), std::string::npos) << "page " << page << ":\n" << text;
  }
  EXPECT_NE(pdftext::PageText(pdf, 1).find("Arbeitsschritt 1"), std::string::npos);
  // A4 in points; the page's margins: 0.25 in (18 pt) left and right, 0.75 in (54 pt) top and bottom.
  SWord header, date;
  ASSERT_TRUE(FindWord(pdf, "Qor-Pelvanor", header));
  ASSERT_TRUE(FindWord(pdf, "2024-05", date));
  // The user's left margin of 1.5 in would put the word at 108 pt and the top margin of 0.1 in at
  // about 7 pt, so 18 and 54 show that the page's own margins were in force.
  EXPECT_NEAR(header.xMin, 18, 4);
  EXPECT_NEAR(header.yMin, 54, 6);
  EXPECT_NEAR(date.xMin, 18, 4);
  // The footer stands on the bottom margin: 842 - 54 = 788 pt, measured from the top of the page.
  EXPECT_NEAR(date.yMax, 842 - 54, 6);
  SWord number;
  ASSERT_TRUE(FindWord(pdf, "1/" + std::to_string(pages), number));
  // The page number ends at the right margin, 595 - 18 = 577 pt, so its right edge is compared and
  // not its left.
  EXPECT_NEAR(number.xMax, 595 - 18, 4) << "right-aligned";
  EXPECT_NEAR(number.yMax, 842 - 54, 8);
  // Only makes a small picture of the first page for the artefact folder; nothing is checked on
  // it.
  RunCommand("pdftoppm -png -r 50 -f 1 -l 1 '" + pdf + "' '" + windowtest::ArtefactFolder().string() +
             "/view_host_print'");

  // The user's values are back, and what was not there is not there.
  CKeyValueFile values(setupFile);
  std::string value;
  EXPECT_TRUE(values.Read("PageSetup", "margin_left", value));
  EXPECT_EQ(value, "1.5");
  EXPECT_TRUE(values.Read("PageSetup", "margin_top", value));
  EXPECT_EQ(value, "0.1");
  EXPECT_FALSE(values.Read("PageSetup", "margin_right", value)) << value;
  EXPECT_TRUE(values.Read("International\\Scripts\\3", "IEPropFontName", value));
  EXPECT_EQ(value, "Times New Roman");
  // The page is shown as before: printing puts nothing into it.
  EXPECT_EQ(w.ShownFile(), file);
  EXPECT_EQ(w.Script("document.documentElement.outerHTML"), pageBefore);

  // A value that cannot be read before the next print is not written back empty; closing the
  // viewer writes the saved values once more.
  values.Write("PageSetup", "margin_left", std::string(40, '9'));
  values.Remove("PageSetup", "margin_top");
  w.host.PrintHtml();
  EXPECT_TRUE(values.Read("PageSetup", "margin_left", value));
  EXPECT_EQ(value, "1.5");
  EXPECT_TRUE(values.Read("PageSetup", "margin_top", value));
  EXPECT_EQ(value, "0.1");
  // The restore puts 1.5 over the 3 written here and sets the count back to 0.
  values.Write("PageSetup", "margin_left", "3");
  w.Ctrl()->RestorePageMargins();
  EXPECT_EQ(w.Ctrl()->MarginsChanged(), 0);
  EXPECT_TRUE(values.Read("PageSetup", "margin_left", value));
  EXPECT_EQ(value, "1.5");

  // An output file that cannot be written: the program's message in the user's language, the
  // reason in the log.
  CWebPagePrinter::SetOutputFile(fx.Root() + "no/such/folder/x.pdf");
  {
    CLogCapture log;
    w.host.PrintHtml();
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  // No print before this one told the user anything, so the failed one must account for the only
  // message.
  EXPECT_EQ(messages.size(), 1u);
  if (!messages.empty()) {
    EXPECT_EQ(messages.back(), "Das Drucken ist fehlgeschlagen. Es wurde nichts gedruckt.");
  }
  EXPECT_FALSE(std::filesystem::exists(fx.Root() + "no/such/folder/x.pdf"));
  CWebPagePrinter::SetOutputFile("");
  CHtmlCtrl::SetPageSetupFile("");
}

// Prints 160 numbered lines and checks each page by the positions of its words: the header and
// footer may not overlap the text, and each line must appear exactly once in the whole PDF.
TEST(DocViewHostTest, TheBandsNeverCoverALineOfTheTextOnAnyPage)
{
  CDocFixture fx;
  CEnvVar runtime("XDG_RUNTIME_DIR", fx.Root() + "run");
  std::filesystem::create_directories(fx.Root() + "run");
  std::filesystem::create_directories(fx.Root() + "Datas/out");
  const std::string page = fx.Root() + "Datas/out/Schritte.htm";
  const int lines = 160;
  {
    // The inner block closes the stream, so the file is complete on disk before the control loads
    // it.
    std::ofstream out(page);
    out << "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int i = 1; i <= lines; ++i) out << "<div>Arbeitsschritt " << i << "</div>";
    out << "</body></html>";
  }
  CHtmlCtrl::SetPageSetupFile(fx.Root() + "WebView.ini");
  const std::string pdf = fx.Root() + "steps.pdf";
  CWebPagePrinter::SetOutputFile(pdf);
  CHostWindow w;
  const std::vector<std::string>& messages = w.services.messages;
  ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
  w.host.ShowHtmlIn(page);
  ASSERT_TRUE(w.WaitForPage(page));
  w.host.PrintHtml();
  // Reset as soon as the print is done, so that a failing ASSERT on the PDF does not leave the
  // settings behind for other tests.
  CWebPagePrinter::SetOutputFile("");
  CHtmlCtrl::SetPageSetupFile("");
  EXPECT_TRUE(messages.empty()) << messages.front();

  const int pages = pdftext::PageCount(pdf);
  ASSERT_GE(pages, 3) << "middle pages are where the bands stood over the text";
  // Counted by line number from 1 to 160; slot 0 stays unused.
  std::vector<int> seen(lines + 1, 0);
  for (int p = 1; p <= pages; ++p) {
    const std::vector<SWord> words = PageWords(pdf, p);
    const std::string number = std::to_string(p) + "/" + std::to_string(pages);
    // The bands' vertical ranges from their own words.
    double headTop = 1e9, headBottom = -1e9, footTop = 1e9, footBottom = -1e9;
    // The bounds start the wrong way round, top at 1e9 and bottom at -1e9, and close in on the
    // words found. If a band has no word on the page they stay reversed, and the ASSERT_LT checks
    // below report it.
    for (const SWord& word : words) {
      if (word.text == "Qor-Pelvanor") {
        headTop = std::min(headTop, word.yMin);
        headBottom = std::max(headBottom, word.yMax);
      } else if (word.text.rfind("2024-05", 0) == 0 || word.text == number) {
        footTop = std::min(footTop, word.yMin);
        footBottom = std::max(footBottom, word.yMax);
      }
    }
    ASSERT_LT(headTop, headBottom) << "no header on page " << p;
    ASSERT_LT(footTop, footBottom) << "no footer on page " << p;
    // A second pass, because the limits of both bands are known only after all words of the page
    // have been read.
    for (size_t i = 0; i < words.size(); ++i) {
      const SWord& word = words[i];
      if (word.text == "Qor-Pelvanor" || word.text.rfind("2024-05", 0) == 0 || word.text == number) continue;
      // Heights grow downwards, so text must start at or below the header's lower edge and end at
      // or above the footer's upper edge.
      EXPECT_TRUE(word.yMin >= headBottom && word.yMax <= footTop)
          << "\"" << word.text << "\" (" << word.yMin << "-" << word.yMax << ") under a band on page " << p
          << " (header " << headTop << "-" << headBottom << ", footer " << footTop << "-" << footBottom << ")";
      if (word.text == "Arbeitsschritt" && i + 1 < words.size()) {
        // The line number is the word after "Arbeitsschritt". atoi answers 0 for anything that is
        // no number, and the range check then ignores it.
        const int n = std::atoi(words[i + 1].text.c_str());
        if (n >= 1 && n <= lines) ++seen[n];
      }
    }
  }
  // 0 would mean a line lost at a page break or under a band, 2 a line printed on both sides of a
  // break.
  for (int i = 1; i <= lines; ++i) EXPECT_EQ(seen[i], 1) << "Arbeitsschritt " << i;
  // WebKit's scratch print is gone again.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fx.Root() + "run/Tessid"))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

// The header starts at 18 pt from the top here, 0.25 in, where a text document has 54 pt.
TEST(DocViewHostTest, APicturePageIsPrintedWithNarrowMarginsAllRound)
{
  CDocFixture fx;
  std::filesystem::create_directories(fx.Root() + "Datas/out");
  const std::string page = fx.Root() + "Datas/out/IMAGE.HTM";
  // The temporary stream is closed at the end of this statement, so the page is complete before it
  // is loaded.
  std::ofstream(page) << "<html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
                         "<p style=\"margin:0\">Bildseite</p></body></html>";
  CHtmlCtrl::SetPageSetupFile(fx.Root() + "WebView.ini");
  const std::string pdf = fx.Root() + "image.pdf";
  CWebPagePrinter::SetOutputFile(pdf);
  CHostWindow w;
  const std::vector<std::string>& messages = w.services.messages;
  ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
  w.host.ShowHtmlIn(page);
  ASSERT_TRUE(w.WaitForPage(page));
  w.host.PrintHtml();
  SWord header;
  ASSERT_TRUE(FindWord(pdf, "Qor-Pelvanor", header)) << pdftext::PageText(pdf, 1);
  EXPECT_NEAR(header.xMin, 18, 4);
  EXPECT_NEAR(header.yMin, 18, 6);
  EXPECT_TRUE(messages.empty()) << "a print that went through tells nothing";
  CWebPagePrinter::SetOutputFile("");
  CHtmlCtrl::SetPageSetupFile("");
  // Nothing was in the page-setup file before: nothing is left in it.
  std::string value;
  // The print needs a left margin of its own, but restoring a value that was not there means
  // removing it, not leaving an empty one.
  EXPECT_FALSE(CKeyValueFile(fx.Root() + "WebView.ini").Read("PageSetup", "margin_left", value));
}

// A link to an address outside the medium is not followed; the user reads one short message in
// their language naming it, and the log one line, wherever the link opens (the page, a new window,
// a frame of the page).
TEST(DocViewHostTest, AnOutsideAddressIsAnsweredWithOneMessageInTheUsersLanguage)
{
  CDocFixture fx;
  CEnvVar runtime("XDG_RUNTIME_DIR", fx.Root() + "run");
  std::filesystem::create_directories(fx.Root() + "run");
  std::filesystem::create_directories(fx.Root() + "Datas/out");
  const std::string page = fx.Root() + "Datas/out/Adressen.htm";
  std::ofstream(page) << "<html><head><meta charset=\"utf-8\"></head><body>"
                         "<a id=\"web\" href=\"http://www.example.com/teile\">Teile</a>"
                         "<a id=\"mail\" href=\"mailto:werkstatt@example.com\">Mail</a>"
                         "<a id=\"blank\" href=\"https://example.com/neu\" target=\"_blank\">Neu</a>"
                         "<iframe name=\"f\" src=\"about:blank\"></iframe>"
                         "<a id=\"frame\" href=\"http://example.com/rahmen\" target=\"f\">Rahmen</a>"
                         "</body></html>";
  CHostWindow w;
  ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
  w.host.ShowHtmlIn(page);
  ASSERT_TRUE(w.WaitForPage(page));
  const std::vector<std::string>& messages = w.services.messages;
  struct SCase {
    const char* link;
    const char* language;
    const char* told;
    const char* address;
  } cases[] = {
      {"web", "01", "Adressen außerhalb der Dokumentation werden hier nicht geöffnet:", "http://www.example.com/teile"},
      {"mail", "16", "Адреса вне документации здесь не открываются:", "mailto:werkstatt@example.com"},
      {"blank", "08", "ドキュメント外のアドレスはここでは開けません：", "https://example.com/neu"},
      {"frame", "02", "Addresses outside the documentation are not opened here:", "http://example.com/rahmen"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.link);
    // The language changes while the page stays loaded, so the message has to follow the language
    // at the moment of the click.
    SetCurrentLanguage(c.language);
    // The list keeps growing over the cases, so each one is judged by what its own click adds.
    const size_t before = messages.size();
    CLogCapture log;
    // click() has no result of its own; the closing 1 gives the script a value to return.
    w.Script(std::string("document.getElementById('") + c.link + "').click(); 1");
    windowtest::RunUntil([&] { return messages.size() > before; }, 5000);
    windowtest::RunFor(300);  // no second message comes within this time
    ASSERT_EQ(messages.size(), before + 1);
    // The message is expected in the code page of the language, so the UTF-8 text of the case is
    // converted first. The address stands on a line of its own after the sentence.
    EXPECT_EQ(messages.back(), Utf8ToLanguageText(std::string(c.told) + "\r\n" + c.address, c.language));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(c.address), std::string::npos) << log.Lines()[0];
    // The click must not lead away from the page, which also keeps the links in place for the next
    // case.
    EXPECT_EQ(w.ShownFile(), page);
  }
  // The current language belongs to the whole process and is set back for the tests that follow.
  SetCurrentLanguage("01");
}
