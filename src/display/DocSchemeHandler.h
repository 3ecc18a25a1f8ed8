#pragma once
// Our own URI scheme for the web view ("tessid:///<absolute path>"): an XML file that names a style
// sheet is answered as the HTML that libxslt makes of it; other files below the served folders are
// answered as they are; everything else is refused. Every answer carries a content policy that lets
// a page load from the scheme only and run its own inline script and style: script of a medium can
// reach no other address and no file outside the scheme.
#include <string>
#include <utility>
#include <vector>

class CDocSchemeHandler {
public:
  static const char kScheme[];         // "tessid"
  static const char kContentPolicy[];  // the Content-Security-Policy of every answer

  // roots: the folders whose files may be served; none: the data folder and the temporary folder
  // of the moment of each request.
  explicit CDocSchemeHandler(std::vector<std::string> roots = {});

  struct SAnswer {
    bool found = false;
    std::string bytes;
    std::string mimeType;
    std::vector<std::pair<std::string, std::string>> headers;
    // Not found: what the page says instead, HTML in UTF-8 in the user's language.
    std::string notFoundText;
  };
  // The answer for one URL of the scheme. Safe on any thread; the web engine calls it on a worker.
  SAnswer Answer(const std::string& url) const;

  // The answer of a handler with the default roots: what every web view of the program is served.
  static SAnswer AnswerFromDefaultRoots(const std::string& url);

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
  // bytes: the file's content, read once for the check, the transform and a plain answer; real: the
  // real path that the open below the roots answered for it.
  SAnswer Transformed(const std::string& real, const std::string& bytes, const std::vector<std::string>& roots) const;

  std::vector<std::string> m_roots;
};
