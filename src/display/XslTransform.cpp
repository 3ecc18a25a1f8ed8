#include "display/XslTransform.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/FileSystem.h"

namespace {

// The roots of the transform that runs on this thread; none outside a transform: nothing is readable.
thread_local const std::vector<std::string>* t_roots = nullptr;
thread_local std::string* t_errors = nullptr;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

void CollectError(void*, const char* message, ...)
{
  if (!t_errors || t_errors->size() > 2000) return;
  va_list args;
  va_start(args, message);
  char buffer[512];
  vsnprintf(buffer, sizeof buffer, message, args);
  va_end(args);
  *t_errors += buffer;
}

void CollectStructuredError(void*, xmlErrorPtr error)
{
  if (t_errors && error && error->message && t_errors->size() < 2000) *t_errors += error->message;
}

std::string PathOfUri(const char* uri)
{
  std::string s = uri ? uri : "";
  if (s.rfind("file://", 0) == 0) s.erase(0, 7);
  return s;
}

int CheckRead(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
  if (!t_roots || !value) return 0;
  std::string real;
  return CXslTransform::ResolveBelowRoots(PathOfUri(value), *t_roots, real) ? 1 : 0;
}

xmlDocPtr LoadDocument(const xmlChar* uri, xmlDictPtr, int, void*, xsltLoadType)
{
  std::string real;
  if (!t_roots || !uri ||
      !CXslTransform::ResolveBelowRoots(PathOfUri(reinterpret_cast<const char*>(uri)), *t_roots, real))
    return nullptr;
  return xmlReadFile(real.c_str(), nullptr, kParseOptions);
}

xsltSecurityPrefsPtr MakePrefs()
{
  xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, CheckRead);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  return prefs;
}

// The library-wide settings, made once: our loader and the same prefs for style-sheet imports.
xsltSecurityPrefsPtr SharedPrefs()
{
  static xsltSecurityPrefsPtr prefs = [] {
    xmlInitParser();
    xsltInit();
    xsltSecurityPrefsPtr p = MakePrefs();
    xsltSetDefaultSecurityPrefs(p);
    xsltSetLoaderFunc(LoadDocument);
    return p;
  }();
  return prefs;
}

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct ParserFree {
  void operator()(xmlParserCtxt* p) const { xmlFreeParserCtxt(p); }
};
struct StyleFree {
  void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct CtxtFree {
  void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};

// Compiled style sheets, kept while their file stays as it was: the documents of a medium share a
// few sheets, and compiling one costs more than many a transform. Used under the transform lock.
class CSheetCache {
public:
  static constexpr size_t kMaxSheets = 8;
  // A file written less than this long ago may change again within the same time stamp: not kept.
  static constexpr long long kSettledNs = 2'000'000'000LL;

  // The compiled sheet of the file, from the cache while its time stamp and size are unchanged;
  // null (error says why) when it cannot be read or compiled.
  std::shared_ptr<xsltStylesheet> Get(const std::string& path, const std::vector<std::string>& roots,
                                      const std::string& errors, std::string& error)
  {
    // The roots take part: a sheet's imports were admitted under the roots it was compiled with.
    std::string key = path;
    for (const std::string& root : roots) key += '\n' + root;
    struct stat st {};
    const bool known = ::stat(path.c_str(), &st) == 0;
    const long long stamp =
        known ? static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec : 0;
    for (const SEntry& e : m_entries)
      if (known && e.key == key && e.stamp == stamp && e.size == st.st_size) return e.sheet;
    std::shared_ptr<xsltStylesheet> sheet = Compile(path, errors, error);
    if (!sheet || !known) return sheet;
    std::erase_if(m_entries, [&](const SEntry& e) { return e.key == key; });
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec - stamp < kSettledNs) return sheet;
    if (m_entries.size() >= kMaxSheets) m_entries.erase(m_entries.begin());
    m_entries.push_back({std::move(key), stamp, st.st_size, sheet});
    return sheet;
  }

  static int CompileCount() { return s_compiles.load(); }

private:
  struct SEntry {
    std::string key;
    long long stamp;
    off_t size;
    std::shared_ptr<xsltStylesheet> sheet;
  };

  static std::shared_ptr<xsltStylesheet> Compile(const std::string& path, const std::string& errors, std::string& error)
  {
    ++s_compiles;
    xmlDoc* sheetDoc = xmlReadFile(path.c_str(), nullptr, kParseOptions);
    if (!sheetDoc) {
      error = "the style sheet cannot be read: " + errors;
      return nullptr;
    }
    xsltStylesheet* sheet = xsltParseStylesheetDoc(sheetDoc);
    if (!sheet) {
      xmlFreeDoc(sheetDoc);
      error = "the style sheet is not valid: " + errors;
      return nullptr;
    }
    return std::shared_ptr<xsltStylesheet>(sheet, StyleFree());
  }

  static inline std::atomic<int> s_compiles{0};
  std::vector<SEntry> m_entries;
};

CSheetCache& SheetCache()
{
  static CSheetCache cache;
  return cache;
}

// Sets the thread's roots and error sink for the length of one transform.
class CScope {
public:
  CScope(const std::vector<std::string>& roots, std::string& errors)
  {
    t_roots = &roots;
    t_errors = &errors;
    xmlSetGenericErrorFunc(nullptr, CollectError);
    xmlSetStructuredErrorFunc(nullptr, CollectStructuredError);
    xsltSetGenericErrorFunc(nullptr, CollectError);
  }
  ~CScope()
  {
    t_roots = nullptr;
    t_errors = nullptr;
  }
};

}  // namespace

CXslTransform::CXslTransform(std::vector<std::string> readableRoots) : m_roots(std::move(readableRoots)) {}

int CXslTransform::StyleSheetCompileCount() { return CSheetCache::CompileCount(); }

bool CXslTransform::ResolveBelowRoots(const std::string& path, const std::vector<std::string>& roots, std::string& real)
{
  if (path.empty() || path.find('\0') != std::string::npos || path[0] != '/') return false;
  std::string actual;
  if (!ResolveExistingPathBelow(roots, path, actual)) return false;
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::canonical(actual, ec);
  if (ec || !std::filesystem::is_regular_file(canonical, ec)) return false;
  real = canonical.string();
  return true;
}

std::string CXslTransform::HrefOfInstruction(const std::string& content)
{
  for (size_t pos = content.find("href"); pos != std::string::npos; pos = content.find("href", pos + 4)) {
    if (pos > 0 && !std::isspace(static_cast<unsigned char>(content[pos - 1]))) continue;
    size_t at = pos + 4;
    while (at < content.size() && std::isspace(static_cast<unsigned char>(content[at]))) ++at;
    if (at >= content.size() || content[at] != '=') continue;
    ++at;
    while (at < content.size() && std::isspace(static_cast<unsigned char>(content[at]))) ++at;
    if (at >= content.size() || (content[at] != '"' && content[at] != '\'')) continue;
    const char quote = content[at];
    const size_t end = content.find(quote, at + 1);
    if (end == std::string::npos) return std::string();
    return content.substr(at + 1, end - at - 1);
  }
  return std::string();
}

CXslTransform::EResult CXslTransform::TransformFile(const std::string& xmlPath, std::string& html,
                                                    std::string& error) const
{
  return Transform(nullptr, xmlPath, html, error);
}

CXslTransform::EResult CXslTransform::TransformBytes(const std::string& bytes, const std::string& xmlPath,
                                                     std::string& html, std::string& error) const
{
  return Transform(&bytes, xmlPath, html, error);
}

// bytes null: the document is read from the file.
CXslTransform::EResult CXslTransform::Transform(const std::string* bytes, const std::string& xmlPath, std::string& html,
                                                std::string& error) const
{
  html.clear();
  error.clear();
  xsltSecurityPrefsPtr prefs = SharedPrefs();
  // libxml2's error handlers are process-wide; one transform at a time.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  std::string errors;
  CScope scope(m_roots, errors);

  std::string real;
  if (!ResolveBelowRoots(xmlPath, m_roots, real)) {
    error = "not below the served folders: " + xmlPath;
    return EResult::Error;
  }
  if (bytes && bytes->size() > static_cast<size_t>(INT_MAX)) {
    error = "the XML file cannot be read: it is too large";
    return EResult::Error;
  }
  std::unique_ptr<xmlDoc, DocFree> doc;
  if (!bytes) {
    doc.reset(xmlReadFile(real.c_str(), nullptr, kParseOptions));
  } else if (std::unique_ptr<xmlParserCtxt, ParserFree> parser{xmlNewParserCtxt()}) {
    // Through a parser context of its own, as the file read: xmlReadMemory tells nothing of empty bytes.
    doc.reset(xmlCtxtReadMemory(parser.get(), bytes->data(), static_cast<int>(bytes->size()), real.c_str(), nullptr,
                                kParseOptions));
  }
  if (!doc) {
    error = "the XML file cannot be read: " + errors;
    return EResult::Error;
  }
  std::string href;
  for (xmlNode* node = doc->children; node; node = node->next) {
    if (node->type == XML_PI_NODE && node->name && xmlStrcmp(node->name, BAD_CAST "xml-stylesheet") == 0) {
      href = HrefOfInstruction(node->content ? reinterpret_cast<const char*>(node->content) : "");
      break;
    }
  }
  if (href.empty()) return EResult::NoStyleSheet;
  std::string sheetPath = href;
  if (sheetPath.rfind("file://", 0) == 0) sheetPath.erase(0, 7);
  for (char& ch : sheetPath)
    if (ch == '\\') ch = '/';
  if (sheetPath.empty() || sheetPath[0] != '/') {
    std::string joined;
    if (!JoinBelowRoot(std::filesystem::path(real).parent_path().string(), sheetPath, joined)) {
      error = "style sheet outside the document's folder: " + href;
      return EResult::Error;
    }
    sheetPath = joined;
  }
  std::string sheetReal;
  if (!ResolveBelowRoots(sheetPath, m_roots, sheetReal)) {
    error = "style sheet not found below the served folders: " + href;
    return EResult::Error;
  }
  std::shared_ptr<xsltStylesheet> style = SheetCache().Get(sheetReal, m_roots, errors, error);
  if (!style) return EResult::Error;
  std::unique_ptr<xsltTransformContext, CtxtFree> ctxt(xsltNewTransformContext(style.get(), doc.get()));
  if (!ctxt || xsltSetCtxtSecurityPrefs(prefs, ctxt.get()) != 0) {
    error = "no transform context";
    return EResult::Error;
  }
  std::unique_ptr<xmlDoc, DocFree> result(
      xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr, ctxt.get()));
  if (!result || ctxt->state != XSLT_STATE_OK) {
    error = "the transform failed: " + errors;
    return EResult::Error;
  }
  xmlChar* buffer = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&buffer, &length, result.get(), style.get()) != 0) {
    error = "the result cannot be saved";
    return EResult::Error;
  }
  if (buffer) {
    html.assign(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    xmlFree(buffer);
  }
  return EResult::Html;
}
