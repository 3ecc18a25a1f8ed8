#pragma once

#include <string>

#include <wx/webview.h>

namespace windowtest {

// True once the view's current document is the one at its current URL and has loaded. The
// view's URL changes as a navigation starts, while the page before it may still answer
// scripts, so the document is asked for its own URL.
inline bool DocumentShown(wxWebView& view)
{
  wxString state;
  if (!view.RunScript("document.readyState + ' ' + document.URL", &state)) return false;
  return state == "complete " + view.GetCurrentURL();
}

}  // namespace windowtest
