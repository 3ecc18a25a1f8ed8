// What a medium's page may keep and where it may go: what it stores stays in its own view and in
// memory, and an address of a file is read through the program's scheme only.
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/DocSchemeHandler.h"
#include "display/HtmlCtrl.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "support/DocumentShown.h"
#include "support/WindowTest.h"

namespace {

// A viewer's frame with one control in place of the placeholder 5004.
class CPageFrame {
public:
  CPageFrame()
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(800, 600));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
    frame->SetSizer(sizer);
    ctrl = new CHtmlCtrl();
    created = ctrl->CreateFromStatic(5004, nullptr, frame);
  }
  ~CPageFrame()
  {
    frame->Destroy();
    windowtest::Settle(50);
  }

  // Shows the file and waits until its document is there.
  bool Show(const std::string& path)
  {
    windowtest::RunUntil([&] { return ctrl->GetCompletedLoads() > 0; }, 15000);
    const int before = ctrl->GetCompletedLoads();
    ctrl->Navigate2(path);
    return windowtest::RunUntil(
        [&] {
          return ctrl->GetCompletedLoads() > before && Shown() == path &&
                 windowtest::DocumentShown(*ctrl->GetWebView());
        },
        15000);
  }
  // The file shown through the scheme; "" for any other address.
  std::string Shown() const
  {
    return CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str()));
  }
  std::string Url() const { return std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str()); }
  std::string Script(const std::string& js)
  {
    wxString out;
    if (!ctrl->GetWebView()->RunScript(wxString::FromUTF8(js), &out)) return "<script failed>";
    return std::string(out.utf8_str());
  }

  wxFrame* frame = nullptr;
  CHtmlCtrl* ctrl = nullptr;
  bool created = false;
};

// Every file below the folder with its size and time of change.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder)
{
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const auto size = it->file_size(fileEc);
    const auto time = it->last_write_time(fileEc).time_since_epoch().count();
    files[it->path().string()] = std::to_string(size) + "@" + std::to_string(time);
  }
  return files;
}

// The folders where the web engine keeps a program's website data and caches: the user's data and
// cache folders with the program's name.
std::vector<std::filesystem::path> WebDataFolders()
{
  const auto folder = [](const char* variable, const char* below) {
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    return (set && *set ? std::filesystem::path(set) : std::filesystem::path(home ? home : "") / below) /
           program_invocation_short_name;
  };
  return {folder("XDG_DATA_HOME", ".local/share"), folder("XDG_CACHE_HOME", ".cache")};
}

std::map<std::string, std::string> WebDataFiles()
{
  std::map<std::string, std::string> all;
  for (const auto& folder : WebDataFolders()) all.merge(FilesBelow(folder));
  return all;
}

std::vector<std::string> NewOrChanged(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after)
{
  std::vector<std::string> changed;
  for (const auto& [path, state] : after) {
    const auto old = before.find(path);
    if (old != before.end() && old->second == state) continue;
    // The engine's own store opens a page database left there by an older version of the program
    // (its journal files come and go); no page of this one writes into it, the file itself stays.
    const bool journal = path.size() > 4 && (path.ends_with("-wal") || path.ends_with("-shm"));
    if (journal && old == before.end()) {
      const auto database = before.find(path.substr(0, path.size() - 4));
      if (database != before.end() && after.count(database->first) && after.at(database->first) == database->second)
        continue;
    }
    changed.push_back(path);
  }
  return changed;
}

// A page of a medium that stores a secret in every store a page has; window.stored turns true when
// all of it is written. "@db" is the name of the page's database, one of its own for each run.
const char kWriterPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>writer</p><script>"
    "window.stored = false; window.failed = '';"
    "function keep(store) { try { store(); } catch (e) { failed += ' ' + e; } }"
    "keep(function () { localStorage.setItem('part', 'secret-of-A'); });"
    "keep(function () { sessionStorage.setItem('part', 'secret-of-A'); });"
    "keep(function () { document.cookie = 'part=secret-of-A; max-age=86400'; });"
    // Where the engine has no IndexedDB for pages, there is nothing to store in it.
    "if (typeof indexedDB == 'undefined') { window.stored = true; } else {"
    "var request = indexedDB.open('@db', 1);"
    "request.onupgradeneeded = function () { request.result.createObjectStore('s'); };"
    "request.onsuccess = function () {"
    "  var t = request.result.transaction('s', 'readwrite');"
    "  t.objectStore('s').put('secret-of-A', 'part');"
    "  t.oncomplete = function () { request.result.close(); window.stored = true; };"
    "};"
    "request.onerror = function () { window.stored = 'indexedDB failed'; };"
    "}</script></body></html>";

// A page of another medium that reads every store; window.read is set to what it found.
const char kReaderPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>reader</p><script>"
    "window.read = '';"
    "var found = 'local=' + localStorage.getItem('part') + ' session=' + sessionStorage.getItem('part') +"
    "            ' cookie=' + document.cookie;"
    // No IndexedDB: nothing to be found in it.
    "if (typeof indexedDB == 'undefined') { window.read = found + ' indexed=undefined'; } else {"
    "var request = indexedDB.open('@db', 1);"
    "request.onupgradeneeded = function () { request.result.createObjectStore('s'); };"
    "request.onsuccess = function () {"
    "  var get = request.result.transaction('s').objectStore('s').get('part');"
    "  get.onsuccess = function () { window.read = found + ' indexed=' + get.result; request.result.close(); };"
    "  get.onerror = function () { window.read = found + ' indexed=failed'; };"
    "};"
    "request.onerror = function () { window.read = found + ' indexed=failed'; };"
    "}</script></body></html>";

// The page with its database name put in.
std::string WithDatabase(std::string page, const std::string& name) { return page.replace(page.find("@db"), 3, name); }

}  // namespace

TEST(PageDataTest, WhatAPageStoresReachesNoOtherPageAndNoFile)
{
  const auto filesBefore = WebDataFiles();
  // A name no earlier run used: a database left behind by one would have other stores.
  const std::string db = "medium-" + std::to_string(getpid()) + "-" + std::to_string(std::time(nullptr));
  const std::string writer = WithDatabase(kWriterPage, db);
  const std::string reader = WithDatabase(kReaderPage, db);
  {
    CDocFixture mediumA("MediumA");
    std::filesystem::create_directories(mediumA.DocPath(""));
    const std::string page = mediumA.DocPath("Writer.htm");
    std::ofstream(page) << writer;
    CPageFrame a;
    ASSERT_TRUE(a.created);
    ASSERT_TRUE(a.Show(page));
    ASSERT_TRUE(windowtest::RunUntil([&] { return a.Script("String(window.stored)") != "false"; }, 15000))
        << a.Script("String(window.stored) + window.failed");
    EXPECT_EQ(a.Script("String(window.stored) + window.failed"), "true");
    // The page itself reads back what it stored.
    EXPECT_EQ(a.Script("localStorage.getItem('part')"), "secret-of-A");
  }
  {
    CDocFixture mediumB("MediumB");
    std::filesystem::create_directories(mediumB.DocPath(""));
    const std::string page = mediumB.DocPath("Reader.htm");
    std::ofstream(page) << reader;
    CPageFrame b;
    ASSERT_TRUE(b.created);
    ASSERT_TRUE(b.Show(page));
    ASSERT_TRUE(windowtest::RunUntil([&] { return !b.Script("window.read").empty(); }, 15000));
    EXPECT_EQ(b.Script("window.read"), "local=null session=null cookie= indexed=undefined");
    // A moment for anything the engine writes behind the pages.
    windowtest::RunFor(1500);
  }
  EXPECT_EQ(NewOrChanged(filesBefore, WebDataFiles()), std::vector<std::string>{});
}

// A page that sends itself, a link, a form, a frame or a new window to an address of a file shows
// nothing of the file: the browser stops each of these ways before the program is asked, and the
// program would read the file through the scheme only (below).
TEST(PageDataTest, APageShowsNoFileOutsideTheMedium)
{
  CDocFixture fx;
  const std::string folder = fx.DocPath("");
  std::filesystem::create_directories(folder);
  const std::string outside = fx.Root() + "outside.htm";
  std::ofstream(outside) << "<!DOCTYPE html><html><body><p id=\"p\">outside-secret</p></body></html>";
  const std::string page = folder + "leave.htm";
  std::ofstream(page)
      << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p id=\"p\">medium</p>"
      << "<a id=\"a\" href=\"\">x</a><form id=\"f\" method=\"get\" action=\"\"><input name=\"q\" value=\"1\"></form>"
      << "<script>"
      << "function go(way, to) {"
      << "  var ways = {"
      << "    location: function () { location.href = to; },"
      << "    link: function () { var a = document.getElementById('a'); a.href = to; a.click(); },"
      << "    form: function () { var f = document.getElementById('f'); f.action = to; f.submit(); },"
      << "    frame: function () { var i = document.createElement('iframe'); i.id = 'i'; i.src = to;"
      << "      document.body.appendChild(i); },"
      << "    open: function () { window.open(to); } };"
      << "  setTimeout(ways[way], 0);"
      << "}</script></body></html>";

  CPageFrame f;
  ASSERT_TRUE(f.created);
  const std::string frameText =
      "(function () { var i = document.getElementById('i');"
      " try { return i && i.contentDocument ? i.contentDocument.body.innerText : ''; }"
      " catch (e) { return ''; } })()";
  for (const char* way : {"location", "link", "open", "form", "frame"}) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(f.Show(page));
    f.Script(std::string("go('") + way + "', 'file://" + outside + "'); 0");
    windowtest::RunFor(800);  // a refused navigation never arrives: nothing moves the page within this time
    EXPECT_EQ(f.Url().rfind("file:", 0), std::string::npos) << f.Url();
    EXPECT_EQ(f.Script("document.body ? document.body.innerText : ''").find("outside-secret"), std::string::npos);
    EXPECT_EQ(f.Script(frameText).find("outside-secret"), std::string::npos);
  }
}

// The control's own decision, whatever the browser would have allowed: no address of a file is
// left to the browser. One of this machine is shown through the scheme instead, one of another
// machine is refused.
TEST(PageDataTest, NoFileAddressIsLeftToTheBrowser)
{
  CDocFixture fx;
  const std::string folder = fx.DocPath("X/");
  std::filesystem::create_directories(folder);
  const std::string inside = folder + "a b.htm";
  std::ofstream(inside) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p id=\"p\">inside"
                        << "</p></body></html>";
  CLogCapture log;
  CPageFrame f;
  ASSERT_TRUE(f.created);
  ASSERT_TRUE(windowtest::RunUntil([&] { return f.ctrl->GetCompletedLoads() > 0; }, 15000));
  struct SCase {
    std::string url;
    std::string shown;  // the file then shown through the scheme; "" for none
  } cases[] = {
      {"file:///etc/passwd", "/etc/passwd"},
      {"FILE://localhost/etc/passwd?x=1#top", "/etc/passwd"},
      {"file://server/share/page.htm", ""},
      {"file://" + CDocSchemeHandler::PathToUrl(inside).substr(std::string("tessid://").size()) + "#S2", inside},
  };
  const auto refusals = [&] {
    const auto lines = log.Lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("cannot serve tessid:///etc/passwd") != std::string::npos;
    });
  };
  const auto logged = [&](const std::string& text) {
    const auto lines = log.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  const char* insideText = "document.getElementById('p') ? document.getElementById('p').textContent : ''";
  const char* bodyText = "document.body ? document.body.textContent : ''";
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.url);
    wxWebViewEvent event(wxEVT_WEBVIEW_NAVIGATING, f.ctrl->GetWebView()->GetId(), wxString::FromUTF8(c.url), "");
    event.SetEventObject(f.ctrl->GetWebView());
    f.ctrl->GetWebView()->GetEventHandler()->ProcessEvent(event);
    EXPECT_FALSE(event.IsAllowed());
    if (c.shown.empty()) continue;
    const auto loadsBefore = f.ctrl->GetCompletedLoads();
    // The program's load of the file through the scheme follows.
    const std::string wanted = CDocSchemeHandler::PathToUrl(c.shown);
    EXPECT_TRUE(windowtest::RunUntil([&] { return f.Url().rfind(wanted, 0) == 0; }, 10000)) << f.Url();
    // The scheme answers on its worker, and the engine's error page for a refusal is a load of its own:
    // each page is waited for, as a user would, before the next address. Inside the served folders the
    // file is shown, outside them the scheme refuses it.
    EXPECT_TRUE(windowtest::RunUntil([&] { return f.ctrl->GetCompletedLoads() > loadsBefore; }, 10000));
    if (c.shown == inside)
      EXPECT_TRUE(windowtest::RunUntil([&] { return f.Script(insideText) == "inside"; }, 10000));
    else
      EXPECT_TRUE(windowtest::RunUntil(
          [&] { return refusals() > 0 && f.Script(bodyText).find("/etc/passwd") != std::string::npos; }, 10000));
  }
  // The other machine's file is refused at once.
  EXPECT_TRUE(logged("does not open the address file://server/share/page.htm"));
}
