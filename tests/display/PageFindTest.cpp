#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "controls/InfoMessageDlg.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "display/DocViewHost.h"
#include "display/HtmlCtrl.h"
#include "display/PageFindScript.h"
#include "framework/Log.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/DocumentShown.h"
#include "support/TempDir.h"
#include "support/ViewerServicesRecorder.h"
#include "support/WindowTest.h"

namespace {

// A viewer-like frame with a host whose HTML control shows pages that the test writes.
class CPageFixture {
public:
  CPageFixture() : host(nullptr, services)
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(900, 600));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    host.SetParentWindow(frame);
    host.ShowHtmlIn("about:blank");
  }
  ~CPageFixture()
  {
    frame->Destroy();
    windowtest::Settle(50);
  }
  CHtmlCtrl& Ctrl() const { return *host.GetHtmlCtrl(); }

  // Writes a page of that body (UTF-8) and its URL.
  std::string Write(const std::string& name, const std::string& body) const
  {
    std::ofstream(dir / name) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" << body
                              << "</body></html>";
    return "file://" + (dir / name);
  }
  bool Load(const std::string& url)
  {
    windowtest::RunUntil([&] { return Ctrl().GetCompletedLoads() > 0; }, 5000);
    const int before = Ctrl().GetCompletedLoads();
    Ctrl().Navigate2(url);
    return windowtest::RunUntil(
        [&] {
          return Ctrl().GetCompletedLoads() > before && Ctrl().GetWebView()->GetCurrentURL().utf8_str().data() == url &&
                 windowtest::DocumentShown(*Ctrl().GetWebView());
        },
        15000);
  }
  bool Show(const std::string& body) { return Load(Write("page.html", body)); }
  std::string Script(const std::string& js) const
  {
    wxString out;
    if (!Ctrl().GetWebView()->RunScript(wxString::FromUTF8(js), &out)) return "<script failed>";
    return std::string(out.utf8_str());
  }
  // "id of the selection's element|selected text".
  std::string Selection() const
  {
    return Script(
        "(function () { var s = window.getSelection(); if (!s.rangeCount) return '|';"
        " var n = s.anchorNode; while (n && !n.id) n = n.parentNode; return (n ? n.id : '') + '|' + s.getRangeAt(0); "
        "})()");
  }
  // Find Next for the text, which finds it; answers the selection it leaves.
  std::string SelectNext(const std::string& text, int options) const
  {
    EXPECT_NE(Ctrl().FindNextHit(text, options, 0), 0) << text;
    return Selection();
  }
  int Marked() const { return std::stoi(Script("document.querySelectorAll('span[preselected]').length")); }

  CTempDir dir;
  CViewerServicesRecorder services;
  CDocViewHost host;
  wxFrame* frame = nullptr;
};

// Answers the wrap question with the button once it is up, noting what it showed.
class CQuestionAnswerer {
public:
  CQuestionAnswerer(CPageFixture& fx, int button) : m_fx(fx), m_button(button)
  {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    m_timer.Start(40);
  }
  int asked = 0;
  int questionFlag = -1;
  wxString message, caption;
  wxWindow* owner = nullptr;

private:
  void Look()
  {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<CInfoMessageDlg*>(w);
      if (!dialog || dialog->GetForm() != CInfoMessageDlg::EForm::Question || !dialog->IsModal()) continue;
      ++asked;
      questionFlag = m_fx.host.GetQuestionFlag();
      message = dialog->GetMessageLabel()->GetLabel();
      caption = dialog->GetTitle();
      owner = dialog->GetParent();
      dialog->EndModal(m_button);
      return;
    }
  }
  CPageFixture& m_fx;
  int m_button;
  wxTimer m_timer;
};

const char kStrategyPage[] =
    "<p>Anziehen mit 10&nbsp;Nm, dann mit 10 Nm.</p>"
    "<p>Schraube M&nbsp;8 und Schraube M 10.</p>"
    "<p>Kupplung wechseln, Kupp lung.</p>"
    "<p>Ventil VENTIL ventilspiel Zwischenventil</p>"
    "<table><tr><td>Ende</td><td>Anfang</td></tr></table>"
    "<p><b>25</b> Nm, das <i>Dreh</i>moment</p>"
    "<p>Wert &lt;5 \"a\" 'b'</p>"
    "<script>var hidden = 'Ventil';</script>";

TEST(PageFindTest, MatchStrategiesCountTheHitsOfThePage)
{
  CPageFixture fx;
  ASSERT_TRUE(fx.Show(kStrategyPage));
  struct SCase {
    const char* text;
    int options, hits;
  } cases[] = {
      // A blank next to a digit also finds a no-break space, and the other way round.
      {"10 Nm", 0, 2},
      {"10\xA0Nm", 0, 2},
      {"M 8", 0, 1},
      {"M 10", 0, 1},
      // Between letters a blank is searched only as typed.
      {"Kupp lung", 0, 1},
      {"Kupplung", 0, 1},
      {"Kupplu ng", 0, 0},
      // Case: ignored without match case, through every strategy with it.
      {"ventil", 0, 4},
      {"ventil", 4, 2},
      {"VENTIL", 4, 1},
      {"KUPPLUNG", 0, 1},
      {"KUPPLUNG", 4, 0},
      {"10 NM", 0, 2},
      {"10 NM", 4, 0},
      // Whole words: a boundary at both ends of every occurrence.
      {"ventil", 2, 2},
      {"Ventil", 6, 1},
      {"ventil", 6, 0},
      {"ventilspiel", 2, 1},
      {"spiel", 2, 0},
      {"ventils", 2, 0},
      {"Nm", 2, 3},
      // Inline markup is crossed, a table cell or a paragraph is not; script text is no page text.
      {"25 Nm", 0, 1},
      {"Drehmoment", 0, 1},
      {"Ende Anfang", 0, 0},
      {"EndeAnfang", 0, 0},
      {"Nm. Schraube", 0, 0},
      {"<5 \"a\" 'b'", 0, 1},
      {"", 0, 0},
  };
  for (const SCase& c : cases) {
    fx.Ctrl().CountHits(c.text, c.options);
    EXPECT_EQ(fx.Ctrl().GetHitCount(), c.hits) << "\"" << c.text << "\" options " << c.options;
    EXPECT_EQ(fx.Ctrl().GetFindPosition(), 0);
  }
}

TEST(PageFindTest, LettersMeetInEveryFormAsInTheSearch)
{
  // The final sigma is a sigma wherever it stands: in the page a word may go on after it.
  SetCurrentLanguage("18");
  CPageFixture fx;
  ASSERT_TRUE(fx.Show("<p>ΤΡΟΧΌΣ τροχός ΤΡΟΧΌΣΠΙΤΟ τροχόσπιτο</p>"));
  struct SCase {
    const char* text;
    int options, hits;
  } cases[] = {
      {"τροχός", 0, 4}, {"ΤΡΟΧΌΣ", 0, 4}, {"τροχόσ", 0, 4}, {"τροχός", 2, 2}, {"ΤΡΟΧΌΣ", 4, 2}, {"σπιτο", 0, 2},
  };
  for (const SCase& c : cases) {
    fx.Ctrl().CountHits(Utf8ToLanguageText(c.text, "18"), c.options);
    EXPECT_EQ(fx.Ctrl().GetHitCount(), c.hits) << c.text << " options " << c.options;
  }
  SetCurrentLanguage("01");
}

TEST(PageFindTest, FindNextSelectsEachHitAndAsksBeforeGoingOnFromTheTop)
{
  CPageFixture fx;
  ASSERT_TRUE(
      fx.Show("<p id=\"p1\">Lager fetten</p><div style=\"height:2000px\"></div>"
              "<p id=\"p2\">Das 10&nbsp;Nm Lager</p><div style=\"height:2000px\"></div>"
              "<p id=\"p3\">Lager einsetzen</p><div style=\"height:2000px\"></div>"));
  fx.Ctrl().CountHits("Lager", 0);
  ASSERT_EQ(fx.Ctrl().GetHitCount(), 3);
  for (const char* id : {"p1", "p2", "p3"}) {
    EXPECT_EQ(fx.SelectNext("Lager", 0), std::string(id) + "|Lager");
    // The hit's line is at the top of the view.
    EXPECT_EQ(fx.Script("Math.round(window.getSelection().getRangeAt(0).getClientRects()[0].top)"), "0") << id;
  }
  {
    CQuestionAnswerer yes(fx, wxID_YES);
    EXPECT_NE(fx.Ctrl().FindNextHit("Lager", 0, 0), 0);
    EXPECT_EQ(yes.asked, 1);
    EXPECT_EQ(yes.questionFlag, 1);
    EXPECT_EQ(yes.message, ToWx(GetProgramText(4030)));
    EXPECT_EQ(yes.caption, "Tessid");
    EXPECT_EQ(yes.owner, fx.frame);
    EXPECT_EQ(fx.host.GetQuestionFlag(), 0);
    EXPECT_EQ(fx.Selection(), "p1|Lager");
  }
  fx.Ctrl().FindNextHit("Lager", 0, 0);
  fx.Ctrl().FindNextHit("Lager", 0, 0);
  ASSERT_EQ(fx.Selection(), "p3|Lager");
  {
    // No: nothing else is selected, and the answer is no "not found".
    CQuestionAnswerer no(fx, wxID_NO);
    EXPECT_NE(fx.Ctrl().FindNextHit("Lager", 0, 0), 0);
    EXPECT_EQ(no.asked, 1);
    EXPECT_EQ(fx.Selection(), "p3|Lager");
  }
  CQuestionAnswerer again(fx, wxID_YES);
  EXPECT_NE(fx.Ctrl().FindNextHit("Lager", 0, 0), 0);
  EXPECT_EQ(again.asked, 1);
  EXPECT_EQ(fx.Selection(), "p1|Lager");

  // The normalised strategy selects the page's own text.
  fx.Ctrl().CountHits("10 nm", 0);
  EXPECT_EQ(fx.SelectNext("10 nm", 0), "p2|10\xC2\xA0Nm");
}

TEST(PageFindTest, OneHitIsShownOnceThenTheQuestionComes)
{
  CPageFixture fx;
  ASSERT_TRUE(fx.Show("<p id=\"only\">Ein Lager</p>"));
  fx.Ctrl().CountHits("lager", 2);
  ASSERT_EQ(fx.Ctrl().GetHitCount(), 1);
  CQuestionAnswerer yes(fx, wxID_YES);
  EXPECT_NE(fx.Ctrl().FindNextHit("lager", 2, 0), 0);
  EXPECT_EQ(yes.asked, 0);
  EXPECT_EQ(fx.Selection(), "only|Lager");
  EXPECT_NE(fx.Ctrl().FindNextHit("lager", 2, 0), 0);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(fx.Selection(), "only|Lager");
}

TEST(PageFindTest, HitsInPlusElementsAreNeverSelected)
{
  CPageFixture fx;
  ASSERT_TRUE(
      fx.Show("<p id=\"a\">(+)&nbsp;Lager pr\xC3\xBC"
              "fen</p><p id=\"b\">Lager tauschen</p><div id=\"c\">(+)&nbsp;das <b>Lager</b> Lager</div>"));
  fx.Ctrl().CountHits("Lager", 0);
  ASSERT_EQ(fx.Ctrl().GetHitCount(), 4);
  // The hit in <b> has an element of its own; the last hit's element begins with the prefix.
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    CQuestionAnswerer yes(fx, wxID_YES);
    if (fx.Ctrl().FindNextHit("Lager", 0, 0) != 0) shown.push_back(fx.Selection());
  }
  ASSERT_FALSE(shown.empty());
  for (const std::string& s : shown) EXPECT_TRUE(s == "b|Lager" || s == "c|Lager") << s;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "c|Lager"), shown.end());
  EXPECT_EQ(fx.Script("(function () { var s = window.getSelection().getRangeAt(0);"
                      " return s.startContainer.parentNode.tagName; })()"),
            "B");
}

TEST(PageFindTest, TheExpandElementIsClickedAtEveryFindNextWhileItReadsClose)
{
  CPageFixture fx;
  CQuestionAnswerer yes(fx, wxID_YES);
  ASSERT_TRUE(
      fx.Show("<span id=\"expand\">close</span>"
              "<a name=\"klappenauf\" href=\"#\" onclick=\"window.clicks = (window.clicks || 0) + 1;"
              " return false;\">auf</a><p>Lager</p>"));
  fx.Ctrl().CountHits("Lager", 0);
  EXPECT_NE(fx.Ctrl().FindNextHit("Lager", 0, 0), 0);
  EXPECT_EQ(fx.Script("window.clicks"), "1");
  fx.Ctrl().FindNextHit("Lager", 0, 0);
  EXPECT_EQ(fx.Script("window.clicks"), "2");
  // The click drops the pending search of the next completed page.
  fx.Ctrl().SetSearchState(1, "Lager", "");
  fx.Ctrl().OnDocumentComplete("x");
  EXPECT_EQ(fx.Marked(), 0);
  EXPECT_EQ(fx.Ctrl().IsSearchPending(), 0);
  // Any other text, even in another case, leaves it alone.
  fx.Script("document.getElementById('expand').textContent = 'Close'");
  fx.Ctrl().FindNextHit("Lager", 0, 0);
  EXPECT_EQ(fx.Script("window.clicks"), "2");
}

// The demo sheet's blocks: a head, a body closed by its own style, and the bar's button that opens every
// block and turns the expand element, which the sheet hides, from "close" to "open".
const char kBlockPage[] =
    "<style>#expand { display: none; } .gone { display: none; }</style>"
    "<script>function openAll() { var b = document.querySelectorAll('div.blockbody');"
    " for (var i = 0; i < b.length; i++) b[i].style.display = 'block';"
    " document.getElementById('expand').innerHTML = 'open'; window.clicks = (window.clicks || 0) + 1;"
    " return false; }</script>"
    "<div><span id=\"klappenauf\" onclick=\"return openAll();\">Alle auf</span><span id=\"expand\">close</span></div>"
    "<p id=\"seen\">Schraube herausdrehen und Scheibe abnehmen.</p>"
    "<div class=\"blockhead\">(+)&nbsp;Einzelheiten</div>"
    "<div class=\"blockbody\" style=\"display:none\"><table><tr><td id=\"washer\">Scheibe</td><td id=\"size\">8,4</td>"
    "<td><span class=\"gone\">Scheibe 8,4</span></td></tr></table></div>";

TEST(PageFindTest, HitsInClosedBlocksAreCountedShownAndMarked)
{
  CPageFixture fx;
  CQuestionAnswerer yes(fx, wxID_YES);
  ASSERT_TRUE(fx.Load(fx.Write("count.html", kBlockPage)));
  // Counted with the blocks still closed, as the find sees the page once it has opened them; counting
  // opens nothing, and what the sheet hides stays unsearched inside a block too.
  struct SCase {
    const char* text;
    int hits;
  } cases[] = {{"Scheibe", 2}, {"8,4", 1}, {"Einzelheiten", 1}, {"close", 0}, {"Scheibe 8,4", 0}};
  for (const SCase& c : cases) {
    fx.Ctrl().CountHits(c.text, 0);
    EXPECT_EQ(fx.Ctrl().GetHitCount(), c.hits) << c.text;
  }
  EXPECT_EQ(fx.Script("String(window.clicks)"), "undefined");

  // A hit that only the block holds: the first Find Next opens the block and selects it.
  fx.Ctrl().CountHits("8,4", 0);
  EXPECT_EQ(fx.SelectNext("8,4", 0), "size|8,4");
  EXPECT_EQ(fx.Script("document.querySelector('div.blockbody').style.display"), "block");
  EXPECT_EQ(yes.asked, 0);

  // Both hits are shown before the question comes.
  ASSERT_TRUE(fx.Load(fx.Write("walk.html", kBlockPage)));
  fx.Ctrl().CountHits("Scheibe", 0);
  EXPECT_EQ(fx.Ctrl().GetHitCount(), 2);
  EXPECT_EQ(fx.SelectNext("Scheibe", 0), "seen|Scheibe");
  EXPECT_EQ(fx.SelectNext("Scheibe", 0), "washer|Scheibe");
  EXPECT_EQ(yes.asked, 0);
  EXPECT_NE(fx.Ctrl().FindNextHit("Scheibe", 0, 0), 0);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(fx.Selection(), "seen|Scheibe");

  // The highlights of a search that came with the page reach into the closed block.
  ASSERT_TRUE(fx.Load(fx.Write("mark.html", kBlockPage)));
  fx.Ctrl().HighlightHits("Scheibe");
  EXPECT_EQ(fx.Ctrl().GetHitCount(), 2);
  EXPECT_EQ(fx.Marked(), 2);
  EXPECT_EQ(fx.Script("String(!!document.querySelector('#washer > span[preselected]'))"), "true");
  EXPECT_EQ(fx.Script("document.querySelector('div.blockbody').style.display"), "none");

  // A block opened after the count, without the find: its hit is shown before the question too.
  ASSERT_TRUE(fx.Show("<p id=\"seen\">Lager</p><div id=\"block\" style=\"display:none\"><p id=\"in\">Lager</p></div>"));
  fx.Ctrl().CountHits("Lager", 0);
  EXPECT_EQ(fx.Ctrl().GetHitCount(), 1);
  fx.Script("document.getElementById('block').style.display = 'block'");
  EXPECT_EQ(fx.SelectNext("Lager", 0), "seen|Lager");
  EXPECT_EQ(fx.SelectNext("Lager", 0), "in|Lager");
  EXPECT_EQ(yes.asked, 1);
  EXPECT_NE(fx.Ctrl().FindNextHit("Lager", 0, 0), 0);
  EXPECT_EQ(yes.asked, 2);
  EXPECT_EQ(fx.Selection(), "seen|Lager");
}

TEST(PageFindTest, TextTheUserCannotSeeIsNotSearched)
{
  CPageFixture fx;
  ASSERT_TRUE(
      fx.Show("<style>#sheet { display: none; } .gone { display: none; } .ghost { visibility: hidden; }"
              " .back { visibility: visible; }</style>"
              "<p id=\"seen\">Eins Zwei Drei Vier Sechs Sieben</p>"
              "<p id=\"sheet\">Eins</p><div class=\"gone\"><p>Zwei <b>Zwei</b></p></div>"
              "<p class=\"ghost\">Drei <span class=\"back\" id=\"back\">Vier</span> <i>Drei</i></p>"
              "<p hidden>Sechs</p><p style=\"display:none\">Sieben</p>"
              "<p class=\"gone\" style=\"display:block\" id=\"shown\">Acht</p>"));
  struct SCase {
    const char* text;
    int hits;
  } cases[] = {
      // Hidden by the style sheet, by an element's visibility, by the hidden attribute, by an element's own
      // style on a page without blocks for the find to open; shown by its own style over the sheet's.
      {"Eins", 1}, {"Zwei", 1}, {"Drei", 1}, {"Vier", 2}, {"Sechs", 1}, {"Sieben", 1}, {"Acht", 1},
  };
  for (const SCase& c : cases) {
    fx.Ctrl().CountHits(c.text, 0);
    EXPECT_EQ(fx.Ctrl().GetHitCount(), c.hits) << c.text;
  }
  // Find Next goes from the seen hit to the visible one inside the hidden paragraph.
  CQuestionAnswerer yes(fx, wxID_YES);
  fx.Ctrl().CountHits("Vier", 0);
  EXPECT_EQ(fx.SelectNext("Vier", 0), "seen|Vier");
  EXPECT_EQ(fx.SelectNext("Vier", 0), "back|Vier");
  EXPECT_NE(fx.Ctrl().FindNextHit("Vier", 0, 0), 0);
  EXPECT_EQ(yes.asked, 1);
  // Marking leaves the hidden text alone as well.
  fx.Ctrl().HighlightHits("Drei");
  EXPECT_EQ(fx.Marked(), 1);
  EXPECT_EQ(fx.Script("document.querySelector('span[preselected]').parentNode.id"), "seen");
}

TEST(PageFindTest, HighlightingMarksHitsAsTextAndRemovingRestoresThePage)
{
  CPageFixture fx;
  ASSERT_TRUE(
      fx.Show("<p id=\"p\">Erst das Lager fetten, dann das <i>Lager</i>\n   einsetzen.</p>"
              "<p id=\"q\"><b>25</b>\n Nm und 25&nbsp;Nm</p>"
              "<p id=\"m\">Wert &lt;b&gt;5 \"a\" 'b'&lt;/b&gt;</p>"));
  const std::string text = fx.Script("document.body.textContent");
  const std::string html = fx.Script("document.body.innerHTML");
  const std::string paragraph = fx.Script("document.getElementById('p').innerHTML");

  struct SCase {
    const char* text;
    int hits, spans;
    const char* marked;  // the marked texts, joined by "|"
  } cases[] = {
      {"Lager", 2, 2, "Lager|Lager"},
      // One hit over two nodes gets a span in each; the collapsed blanks stay as they were.
      {"25 Nm", 2, 3, "25|\n Nm|25\xC2\xA0Nm"},
      {"<b>5 \"a\" 'b'</b>", 1, 1, "<b>5 \"a\" 'b'</b>"},
  };
  for (const SCase& c : cases) {
    fx.Ctrl().HighlightHits(c.text);
    EXPECT_EQ(fx.Ctrl().GetHitCount(), c.hits) << c.text;
    EXPECT_EQ(fx.Marked(), c.spans) << c.text;
    EXPECT_EQ(fx.Script("Array.prototype.map.call(document.querySelectorAll('span[preselected]'),"
                        " function (s) { return s.textContent; }).join('|')"),
              c.marked);
    EXPECT_EQ(fx.Script("Array.prototype.every.call(document.querySelectorAll('span[preselected]'), function (s) {"
                        " return s.getAttribute('preselected') === 'Tessid_Search' && s.children.length === 0 &&"
                        " s.getAttribute('style') === 'color:red; background-color:white'; })"),
              "true");
    EXPECT_EQ(fx.Script("document.body.textContent"), text) << c.text;
    EXPECT_EQ(fx.Script("document.getElementsByTagName('b').length"), "1") << "no markup made of the text";
    fx.Ctrl().RemoveHighlights();
    EXPECT_EQ(fx.Ctrl().GetHitCount(), 0);
    EXPECT_EQ(fx.Marked(), 0) << c.text;
    EXPECT_EQ(fx.Script("document.body.textContent"), text) << c.text;
    EXPECT_EQ(fx.Script("document.body.innerHTML"), html) << c.text;
    EXPECT_EQ(fx.Script("document.getElementById('p').innerHTML"), paragraph);
  }
  // Another span with the attribute in other capitals is taken out too; other spans stay.
  fx.Script(
      "document.getElementById('m').innerHTML += '<SPAN PRESELECTED=\"tessid_search\">x</SPAN>"
      "<span preselected=\"other\">y</span>'");
  fx.Ctrl().RemoveHighlights();
  EXPECT_EQ(fx.Marked(), 1);
  EXPECT_EQ(fx.Script("document.getElementById('m').textContent.slice(-2)"), "xy");
}

TEST(PageFindTest, APdfLocationIsNeverSearchedOrChanged)
{
  CPageFixture fx;
  ASSERT_TRUE(fx.Load(fx.Write("Handbuch.PDF.html", "<p>Lager <span preselected=\"Tessid_Search\">x</span></p>")));
  fx.Ctrl().CountHits("Lager", 0);
  EXPECT_EQ(fx.Ctrl().GetHitCount(), 0);
  fx.Ctrl().HighlightHits("Lager");
  EXPECT_EQ(fx.Marked(), 1);
  fx.Ctrl().RemoveHighlights();
  EXPECT_EQ(fx.Marked(), 1);
  EXPECT_EQ(fx.Ctrl().FindNextHit("Lager", 0, 0), 0);
  EXPECT_EQ(fx.Selection(), "|");
}

TEST(PageFindTest, APendingSearchThatComesBeforeThePageHighlightsThatPage)
{
  CPageFixture fx;
  const std::string url = fx.Write("doc.html", "<p>Lager fetten, Lager einsetzen</p>");
  // Set before even the blank page has loaded.
  fx.Ctrl().SetSearchState(1, "Lager", "");
  fx.Ctrl().Navigate2(url);
  ASSERT_TRUE(windowtest::RunUntil([&] { return fx.Ctrl().IsSearchPending() == 0; }, 15000));
  EXPECT_EQ(std::string(fx.Ctrl().GetWebView()->GetCurrentURL().utf8_str()), url);
  EXPECT_EQ(fx.Marked(), 2);
  EXPECT_EQ(fx.Ctrl().GetHitCount(), 2);
}

TEST(PageFindTest, AFailedScriptIsTheEmptyResult)
{
  CPageFixture fx;
  ASSERT_TRUE(fx.Show("<p>Lager</p>"));
  CPageFindScript none(nullptr);
  EXPECT_EQ(none.CountHits({"Lager"}, false, false), 0);
  EXPECT_FALSE(none.IsDocumentReady());
  // A page that breaks the script's tools still answers as if nothing was found.
  fx.Script("document.createRange = null; 1");
  CPageFindScript script(fx.Ctrl().GetWebView());
  EXPECT_EQ(script.CountHits({"Lager"}, false, false), 1);
  CLogCapture log;
  EXPECT_FALSE(script.SelectHit({"Lager"}, false, false, 0));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("failed"), std::string::npos) << log.Lines()[0];
}

}  // namespace
