// Every document of the demo medium, in every language, goes through the document builder and is
// rendered in the HTML control; the HTML pages on disk and the hint and preface pages too.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/DocSchemeHandler.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/XmlDocBuilder.h"
#include "display/XslTransform.h"
#include "medium/DemoMedium.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/WorkingFolder.h"
#include "support/DocumentShown.h"
#include "support/WindowTest.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// One document address of the medium. DocumentsOf fills it by position, so the members must stay
// in the order of the query columns.
struct SStoredDoc {
  std::string type, hardware, variant, language, anchor, file;
  bool stored = true;  // in ADR_CONTENT; else a file on disk named by NAV_DAT
};

// Lists the documents of one language database, first those stored in it, then the HTML pages on
// disk. A database that does not open gives an empty list, which the test catches with its ASSERT
// on the list.
std::vector<SStoredDoc> DocumentsOf(const std::string& dbPath)
{
  std::vector<SStoredDoc> docs;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it has to be closed as
    // well; closing a null one does nothing.
    sqlite3_close(db);
    return docs;
  }
  // Both queries give the same seven columns. The last is a constant, 1 or 0, that tells a stored
  // document from a file on disk.
  const char* queries[] = {
      "select A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, C.file_name, 1 "
      "from ADR A join ADR_CONTENT C on A.app_id = C.app_id and A.adr_id = C.adr_id where A.app_id = 1",
      "select A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.filename, 0 "
      "from ADR A join NAV_DAT N on A.app_id = N.app_id and A.adr_id = N.adr_id where A.app_id = 1 "
      "and upper(N.filename) like '%.HTM'",
  };
  for (const char* sql : queries) {
    sqlite3_stmt* stmt = nullptr;
    // When preparing fails there is no statement to finalize, so the loop can go straight on to
    // the next query.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) continue;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(stmt, c);
        // SQL NULL comes back as a null pointer and becomes an empty string. The text is copied at
        // once because SQLite's pointer does not outlive the next step.
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      docs.push_back({text(0), text(1), text(2), text(3), text(4), text(5), sqlite3_column_int(stmt, 6) == 1});
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return docs;
}

// The page's own controls, which the style sheet words in the document's language.
struct SPageTexts {
  const char* find;
  const char* blocks;
  const char* kind;  // the total documentation the test asks for
};
// Keyed by language code. The test looks its language up with at(), which throws for an unknown
// one, so a language added to the instantiation below needs its entry here.
const std::map<std::string, SPageTexts> kPageTexts = {
    {"01", {"Im Dokument suchen", "Alle Abschnitte auf- / zuklappen", "Totaldokumentation"}},
    {"02", {"Find in document", "Open / close all sections", "Total documentation"}},
    {"08", {"文書内を検索", "すべての項目を開く／閉じる", "全文書"}},
    {"16", {"Поиск в документе", "Развернуть / свернуть все разделы", "Полная документация"}},
};

// A viewer frame with a document host on it. Window 5004 is the placeholder the host needs for its
// HTML control. The host is handed the services recorder, which is declared before it and
// therefore outlives it.
class CRenderWindow {
public:
  CRenderWindow()
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(1000, 760));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
    frame->SetSizer(sizer);
    host = std::make_unique<CDocViewHost>(nullptr, services);
    host->SetParentWindow(frame);
  }
  ~CRenderWindow()
  {
    frame->Destroy();
    windowtest::Settle(50);
  }
  // Runs the script in the page and answers its result as UTF-8. A script that fails gives a
  // marker text, so a comparison fails visibly instead of matching an empty result.
  std::string Script(const std::string& js) const
  {
    wxString out;
    if (!host->GetHtmlCtrl()->GetWebView()->RunScript(wxString::FromUTF8(js), &out)) return "<script failed>";
    return std::string(out.utf8_str());
  }
  // Shows the file and waits for its document; answers the page's text.
  bool Show(const std::string& file, std::string& text)
  {
    CHtmlCtrl* ctrl = host->GetHtmlCtrl();
    // Taken before navigating, so that the load of the page shown so far cannot pass for the new
    // one.
    const int before = ctrl->GetCompletedLoads();
    ctrl->Navigate2(file);
    const bool shown = windowtest::RunUntil(
        [&] {
          // Three things must hold together: a load has finished since the call, the control's
          // address maps back to this very file, and the document is shown.
          return ctrl->GetCompletedLoads() > before &&
                 CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str())) == file &&
                 windowtest::DocumentShown(*ctrl->GetWebView());
        },
        15000);
    text = shown ? Script("document.body ? document.body.innerText : ''") : std::string();
    return shown;
  }

  wxFrame* frame = nullptr;
  CViewerServicesRecorder services;
  std::unique_ptr<CDocViewHost> host;
};

// The engine has drawn the page's next two frames: a screenshot then shows the whole page.
bool FramesDrawn(const CRenderWindow& w)
{
  // The first callback runs before the next frame is painted, the second before the one after it,
  // so the flag tells that a frame has gone by in between. The closing 0 gives the script a plain
  // result.
  w.Script(
      "window.framesDrawn = false;"
      " requestAnimationFrame(function () { requestAnimationFrame(function () { window.framesDrawn = true; }); }); 0");
  return windowtest::RunUntil([&] { return w.Script("String(window.framesDrawn)") == "true"; }, 500);
}

}  // namespace

class DemoMediumRenderTest : public testing::TestWithParam<std::string> {};

// Runs once for each language. It builds a fresh medium, takes the documents of that language
// through builder, style sheet and control, then shows the hint and preface pages. The checks read
// the live page by script, so they see what the user would see.
TEST_P(DemoMediumRenderTest, EveryDocumentRenders)
{
  CEnvVar artefacts("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string());
  CWorkingFolder folder;
  CEnvVar runtime("XDG_RUNTIME_DIR", folder.Root() + "run");
  std::filesystem::create_directories(folder.Root() + "run");
  medium::BuildDemoMedium(folder.Root(), medium::SMediumOptions{});
  ClearPathCache();
  // The served folders are the data folder and the temporary folder.
  const std::string out = folder.Root() + "Datas/out";
  std::filesystem::create_directories(out);
  const std::string brand = GetProductDataPath() + CAppDatabase::GetBrandFolder();

  CRenderWindow w;
  ASSERT_TRUE(windowtest::ShowAndWait(w.frame));
  // The control exists only after the host has been asked to show something; a blank page brings
  // it into being.
  w.host->ShowHtmlIn("about:blank");
  ASSERT_NE(w.host->GetHtmlCtrl(), nullptr);
  // Waiting for the blank page here keeps its load from being counted as that of the first
  // document in Show.
  windowtest::RunUntil([&] { return w.host->GetHtmlCtrl()->GetCompletedLoads() > 0; }, 5000);
  const CXslTransform transform({folder.Root()});

  int rendered = 0;
  int withBlocks = 0;
  {
    const std::string lang = GetParam();
    const std::string db = folder.Root() + "Datas/Tessid/Tessid" + lang + ".db3";
    const std::vector<SStoredDoc> docs = DocumentsOf(db);
    ASSERT_FALSE(docs.empty()) << db;
    std::string error;
    ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(db, error)) << error;
    SetCurrentLanguage(lang);
    std::set<std::string> photographed;
    for (const SStoredDoc& d : docs) {
      const std::string path =
          BuildDocumentFolderPath(brand, d.type, d.hardware, d.variant, d.language, d.anchor, d.file);
      std::string file = path;
      if (d.stored) {
        // A stored document is first written out as an XML file. That written file, not the path
        // inside the database, is what the control navigates to.
        CShowerRecorder shower;
        CXmlDocBuilder builder(shower, path, out, std::string("<?guelt totdok?>"), nullptr, 0);
        ASSERT_FALSE(builder.GetDocumentText().empty()) << path;
        builder.WriteAndShow(0, "Render.xml", 0);
        file = builder.GetWrittenFile();
        ASSERT_FALSE(file.empty()) << path;
        std::string html, why;
        // The transformation is also run directly, because it gives the reason for a failure,
        // which the rendered page would not.
        EXPECT_EQ(transform.TransformFile(file, html, why), CXslTransform::EResult::Html) << path << ": " << why;
      } else {
        // A document on disk is shown under the path found for it, since Show compares that path
        // with the control's address.
        ASSERT_TRUE(ResolveExistingPath(path, file)) << path;
      }
      std::string text;
      ASSERT_TRUE(w.Show(file, text)) << path;
      EXPECT_GT(text.size(), 20u) << path << ":\n" << text;
      EXPECT_EQ(text.find("File not found"), std::string::npos) << path << ":\n" << text;
      // An image that did not load has a natural width of 0.
      EXPECT_EQ(
          w.Script("Array.prototype.filter.call(document.images, function (i) { return i.naturalWidth == 0; }).length"),
          "0")
          << path;
      if (d.stored) {
        const SPageTexts& words = kPageTexts.at(lang);
        EXPECT_EQ(w.Script("var a = document.querySelector('.bar a[href=\"app:find\"]'); a ? a.textContent : ''"),
                  words.find)
            << path;
        EXPECT_EQ(w.Script("var k = document.querySelector('.bar .kind'); k ? k.textContent : ''"), words.kind) << path;
        const std::string blocks = w.Script("var b = document.getElementById('klappenauf'); b ? b.textContent : ''");
        // Not each document has the button for its sections. Those that have it are counted, and
        // the count is checked at the end so that this comparison cannot drop out unnoticed.
        if (!blocks.empty()) {
          EXPECT_EQ(blocks, words.blocks) << path;
          ++withBlocks;
        }
      }
      ++rendered;
      const std::string kind = d.type + (d.stored ? "" : "-html");
      // Language 01 gets one picture for each kind of document, as insert tells whether the kind
      // is new. The other languages get a picture of their first document only.
      if ((lang == "01" && photographed.insert(kind).second) || (lang != "01" && photographed.empty())) {
        photographed.insert(kind);
        // The page is complete before it is painted.
        FramesDrawn(w);
        windowtest::TakeScreenshot("demo_" + lang + "_" + kind);
      }
    }
    // The hint and preface pages of the language: from the database, or (English) from disk.
    for (const std::string& notice : {"Hinweis/Hinweis_" + lang + ".htm", "Vorwort/Vorwort" + lang + ".htm"}) {
      // Each notice gets a window of its own, so its load count starts at 0 and any finished load
      // is enough below.
      CRenderWindow n;
      ASSERT_TRUE(windowtest::ShowAndWait(n.frame));
      n.host->ShowHtmlIn(n.host->GetDataFolder() + notice);
      const std::string written = notice[0] == 'H' ? n.host->GetHintFile() : n.host->GetPrefaceFile();
      // For language 02 the address must be the file in the data folder; for the others it is the
      // copy the host has written, whose path the host knows once ShowHtmlIn has run.
      const std::string expected = lang == "02" ? n.host->GetDataFolder() + notice : written;
      ASSERT_TRUE(windowtest::RunUntil(
          [&] {
            return n.host->GetHtmlCtrl()->GetCompletedLoads() > 0 &&
                   CDocSchemeHandler::UrlToPath(
                       std::string(n.host->GetHtmlCtrl()->GetWebView()->GetCurrentURL().utf8_str())) == expected &&
                   windowtest::DocumentShown(*n.host->GetHtmlCtrl()->GetWebView());
          },
          15000))
          << notice;
      EXPECT_EQ(
          n.Script("Array.prototype.filter.call(document.images, function (i) { return i.naturalWidth == 0; }).length"),
          "0")
          << notice;
      const std::string text = n.Script("document.body.innerText");
      EXPECT_GT(text.size(), 5u) << notice;
      EXPECT_EQ(text.find("File not found"), std::string::npos) << notice << ":\n" << text;
      if (notice[0] == 'H') {
        FramesDrawn(n);
        windowtest::TakeScreenshot("demo_" + lang + "_hint");
      }
    }
    // The database object is shared by the whole process, so it is closed before the next language
    // opens its own.
    CAppDatabase::Instance().Close();
  }
  SetCurrentLanguage("01");
  // Guards against a pass that checked next to nothing because the medium held too few documents.
  EXPECT_GT(rendered, 5);
  EXPECT_GT(withBlocks, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoMediumRenderTest, testing::Values("01", "02", "08", "16"));
