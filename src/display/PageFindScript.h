#pragma once
// The in-page find's side in the web view: one script that searches, selects, marks and unmarks the
// hits of search texts in the shown page, and the calls into it. The page text it searches is the
// body's text as rendered: whitespace collapsed (not in <pre>), a break between block elements, so
// that a hit may cross inline markup but never two paragraphs or table cells. Text that the page does
// not show (display or visibility of its elements, style sheet included) is not searched, but for the
// closed blocks that ExpandBlocks is about to open: those are searched as if open already.
//
// Search texts are UTF-8 and reach the script only as JSON strings. They are tried in the order
// given, each as it is and then with its blanks next to digits made no-break spaces (and the other
// way round); at every step the earliest hit of any of them wins, the first text on a tie, and the
// next step starts after that hit. Without match case every UTF-16 unit is compared case-folded.
// A call that fails is logged and answers as if nothing was found.
#include <string>
#include <vector>

class wxWebView;

class CPageFindScript {
public:
  explicit CPageFindScript(wxWebView* webView) : m_webView(webView) {}

  // The highlight spans: <span preselected="Tessid_Search" style="color:red; background-color:white">.
  static constexpr const char* kMarker = "Tessid_Search";

  // The document of the shown URL exists, has finished loading and has a body.
  bool IsDocumentReady();
  bool HasBody();

  int CountHits(const std::vector<std::string>& texts, bool matchCase, bool wholeWords);
  // One character per hit from the top: '1' for a hit that is passed over (its element's HTML
  // begins with "(+)&nbsp;", in any case), '0' for the others.
  std::string PassedOverHits(const std::vector<std::string>& texts, bool matchCase, bool wholeWords);
  // Makes hit number index (from 0) the page's selection and scrolls its line to the top; false
  // when there is no such hit.
  bool SelectHit(const std::vector<std::string>& texts, bool matchCase, bool wholeWords, int index);
  // The text of the page's selection (UTF-8).
  std::string SelectedText();

  // Marks every hit (case-insensitive, not whole words) with a highlight span; answers the hits.
  int HighlightHits(const std::vector<std::string>& texts);
  // Unwraps every highlight span and joins the text nodes again; answers the spans removed.
  int RemoveHighlights();
  // Clicks the element "klappenauf" when the element "expand" reads "close"; true when clicked.
  bool ExpandBlocks();

private:
  // Runs the script with one call of it; "" when the call failed (logged here).
  std::string Run(const std::string& call);
  static std::string TextList(const std::vector<std::string>& texts);
  static std::string Arguments(const std::vector<std::string>& texts, bool matchCase, bool wholeWords);

  wxWebView* m_webView = nullptr;
};
