#pragma once
// Our own URI scheme for the web view ("tessid:///<absolute path>"): an XML file that names a style
// sheet is answered as the HTML that libxslt makes of it; other files below the served folders are
// answered as they are; everything else is refused.
#include <memory>
#include <string>
#include <vector>

#include <wx/filesys.h>
#include <wx/webview.h>

class CDocSchemeHandler : public wxWebViewHandler {
public:
  static const char kScheme[];  // "tessid"

  // roots: the folders whose files may be served; none: the data folder and the temporary folder
  // of the moment of each request.
  explicit CDocSchemeHandler(std::vector<std::string> roots = {});

  wxFSFile* GetFile(const wxString& uri) override;

  struct SAnswer {
    bool found = false;
    std::string bytes;
    std::string mimeType;
  };
  // The answer for one URL of the scheme (the logic behind GetFile).
  SAnswer Answer(const std::string& url) const;

  // The folders served by default: the data folder and the private temporary folder.
  static std::vector<std::string> DefaultRoots();
  // "%XX" sequences decoded to bytes (all of them, "+" stays).
  static std::string PercentDecode(const std::string& text);
  // An absolute file path (with an optional "#anchor") as a URL of the scheme.
  static std::string PathToUrl(const std::string& path);
  // The file path of a URL of the scheme (decoded, without query and anchor); "" for another URL.
  static std::string UrlToPath(const std::string& url);
  static std::string MimeTypeOf(const std::string& path);

private:
  std::vector<std::string> m_roots;
  // wx's WebKit glue copies the answer at once and never deletes it: the handler keeps the last one.
  std::unique_ptr<wxFSFile> m_lastFile;
};
