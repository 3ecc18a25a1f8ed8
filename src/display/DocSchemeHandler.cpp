#include "display/DocSchemeHandler.h"

#include <unistd.h>

#include <filesystem>

#include "display/XmlMessageRoute.h"
#include "display/XslTransform.h"
#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/MarkupEscape.h"
#include "framework/PercentDecode.h"
#include "framework/Workers.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/MediumLimits.h"
#include "storage/OwnTexts.h"
#include "storage/RegularFile.h"
#include "storage/TempFolder.h"

const char CDocSchemeHandler::kScheme[] = "tessid";
// The style sheet's pages run inline script (blocks, find, hot spots) and inline style; their
// pictures and links are of the scheme. wx's RunScript hands the program's own page scripts (find,
// highlight, page text) to eval, which reaches no address either. Forms and a base address may not
// lead elsewhere.
const char CDocSchemeHandler::kContentPolicy[] =
    "default-src tessid:; script-src tessid: 'unsafe-inline' 'unsafe-eval'; style-src tessid: 'unsafe-inline'; "
    "form-action tessid:; base-uri tessid:";

namespace {

// Larger files are no page or picture of a medium.
constexpr std::size_t kMaxServedSize = medium_limits::kServedFileBytes;
// A page made of the largest documents of a medium holds some tens of megabytes.
constexpr size_t kMaxPageSize = 64u << 20;

// The own texts, not the program texts: the store of those may change under a worker.
std::string OwnText(EOwnText id) { return EscapeMarkup(COwnTexts::Utf8(id, GetCurrentLanguageOnAnyThread())); }

// The program's error page in the user's language; the reason is in the log.
void ShowError(CDocSchemeHandler::SAnswer& answer)
{
  answer.found = true;
  answer.bytes = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>" +
                 OwnText(EOwnText::DocumentNotShown) + "</p></body></html>";
  answer.mimeType = "text/html";
}

void TellNotFound(CDocSchemeHandler::SAnswer& answer, const std::string& what)
{
  answer.notFoundText = "<p>" + OwnText(EOwnText::PageNotFound) + "</p><p>" + EscapeMarkup(what) + "</p>";
}

}  // namespace

CDocSchemeHandler::CDocSchemeHandler(std::vector<std::string> roots) : m_roots(std::move(roots)) {}

CDocSchemeHandler::SAnswer CDocSchemeHandler::AnswerFromDefaultRoots(const std::string& url)
{
  // Runs on a worker thread: the program's end waits for it, and the private folder stays until it is done.
  const CWorkers::CRun run;
  // libxml2 keeps its message handlers per thread.
  RouteXmlMessagesToLog();
  // Made for each request: a worker still answering while the program ends has nothing of it destroyed.
  return CDocSchemeHandler().Answer(url);
}

std::vector<std::string> CDocSchemeHandler::DefaultRoots()
{
  std::vector<std::string> roots{GetDataPath()};
  // Made on the user-interface thread before the first page: a worker reads no environment.
  const std::string temp = GetMadePrivateTempFolder();
  if (!temp.empty()) roots.push_back(temp);
  return roots;
}

std::string CDocSchemeHandler::PercentDecode(const std::string& text) { return ::PercentDecode(text); }

std::string CDocSchemeHandler::PathToUrl(const std::string& path)
{
  std::string file = path;
  std::string anchor;
  if (const size_t hash = path.find('#'); hash != std::string::npos) {
    file = path.substr(0, hash);
    anchor = path.substr(hash);
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = std::string(kScheme) + "://";
  for (unsigned char c : file) {
    if (c == '\\') c = '/';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
  return url + anchor;
}

std::string CDocSchemeHandler::UrlToPath(const std::string& url)
{
  const std::string prefix = std::string(kScheme) + ":";
  if (LowerAscii(url.substr(0, prefix.size())) != prefix) return std::string();
  std::string rest = url.substr(prefix.size());
  if (const size_t cut = rest.find_first_of("?#"); cut != std::string::npos) rest.erase(cut);
  if (rest.rfind("//", 0) == 0) {
    rest.erase(0, 2);
    // An authority part is never ours: only "tessid:///path".
    if (rest.empty() || rest[0] != '/') return std::string();
  }
  return PercentDecode(rest);
}

std::string CDocSchemeHandler::MimeTypeOf(const std::string& path)
{
  const std::string ext = LowerAscii(std::filesystem::path(path).extension().string());
  static const std::pair<const char*, const char*> kTypes[] = {
      {".htm", "text/html"},   {".html", "text/html"},     {".xml", "application/xml"}, {".xsl", "application/xml"},
      {".css", "text/css"},    {".js", "text/javascript"}, {".png", "image/png"},       {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"}, {".gif", "image/gif"},      {".bmp", "image/bmp"},       {".tif", "image/tiff"},
      {".tiff", "image/tiff"}, {".svg", "image/svg+xml"},  {".pdf", "application/pdf"}, {".txt", "text/plain"},
  };
  for (const auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

CDocSchemeHandler::SAnswer CDocSchemeHandler::Transformed(const std::string& real, const std::string& bytes,
                                                          const std::vector<std::string>& roots) const
{
  SAnswer answer;
  // The builder writes an empty document of its own when the stored one could not be read, and has
  // logged why: the page says so without a second line.
  if (bytes.size() <= 3 && IsOwnTempFileName(std::filesystem::path(real).filename().string())) {
    ShowError(answer);
    return answer;
  }
  // A document that declares entities is refused by the transform's parse, before any reference of
  // such an entity is expanded.
  std::string html;
  std::string error;
  switch (CXslTransform(roots).TransformFound(bytes, real, html, error)) {
    case CXslTransform::EResult::Html:
      if (html.size() > kMaxPageSize) {
        const std::string reason = "its page of " + std::to_string(html.size()) + " bytes is larger than the " +
                                   std::to_string(kMaxPageSize) + " bytes a page may have";
        LogError("cannot show " + real + ": " + reason);
        ShowError(answer);
        return answer;
      }
      answer.found = true;
      answer.bytes = std::move(html);
      answer.mimeType = "text/html";
      return answer;
    case CXslTransform::EResult::Error:
      LogError("cannot show " + real + ": " + QuoteForLog(error));
      ShowError(answer);
      return answer;
    case CXslTransform::EResult::NoStyleSheet: break;
  }
  return answer;
}

CDocSchemeHandler::SAnswer CDocSchemeHandler::Answer(const std::string& url) const
{
  SAnswer answer;
  // Without roots of its own the handler serves the folders of the moment.
  const std::vector<std::string> roots = m_roots.empty() ? DefaultRoots() : m_roots;
  const std::string path = UrlToPath(url);
  // One open finds the file below the roots and reads it: what is served is what was checked.
  std::string real;
  std::string why;
  struct stat opened {};
  const int fd = OpenRegularFileBelow(roots, path, real, opened, why);
  if (fd < 0) {
    LogWarning("cannot serve " + (why.empty() ? QuoteForLog(url) + ": no file of that name below the served folders"
                                              : path + ": " + why));
    TellNotFound(answer, path.empty() ? url : path);
    return answer;
  }
  // Read once: the entity check and the transform take these bytes, and so does the plain answer.
  std::string bytes;
  const bool read = ReadOpenFile(fd, opened, kMaxServedSize, bytes, why);
  ::close(fd);
  if (!read) {
    LogWarning("cannot serve " + real + ": " + why);
    TellNotFound(answer, path);
    return answer;
  }
  if (LowerAscii(std::filesystem::path(real).extension().string()) == ".xml") answer = Transformed(real, bytes, roots);
  if (!answer.found) {
    answer.found = true;
    answer.bytes = std::move(bytes);
    answer.mimeType = MimeTypeOf(real);
  }
  answer.headers.emplace_back("Content-Security-Policy", kContentPolicy);
  return answer;
}
