#include "display/XslTransform.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>
#include <libxml/xpath.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <malloc.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "display/XmlEntityCheck.h"
#include "framework/Workers.h"
#include "storage/FileIdentity.h"
#include "storage/FileSystem.h"
#include "storage/MediumLimits.h"
#include "storage/RegularFile.h"

namespace {

// The roots of the transform that runs on this thread; none outside a transform: nothing is readable.
thread_local const std::vector<std::string>* t_roots = nullptr;
thread_local std::string* t_errors = nullptr;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

class CBoundWatch;

// The transform watched on this thread, if any, and what it may still take: its memory bound less
// the libxml2 memory taken minus given back on this thread since it started (blocks given back then
// that were taken before count as well): only the growth during one transform is looked at, so what
// the parse, the save and the builder's checks take and give back is not counted. Kept in one place
// and compared with zero, as every allocation of the transform passes here.
struct SWatching {
  CBoundWatch* watch = nullptr;
  long long bytesLeft = 0;
  unsigned untilLook = 0;  // allocations until the processor time is looked at
};
thread_local SWatching t_watching;

// A thread's processor time is looked at every this many allocations.
constexpr unsigned kAllocationsPerLook = 256;

double SecondsOf(clockid_t clock)
{
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ThreadCpuSeconds() { return SecondsOf(CLOCK_THREAD_CPUTIME_ID); }

// A thread's processor time is a system call to read; the monotonic clock is not. A thread cannot
// use more processor time than time passes, so looking at it once this much time has passed misses
// a bound by no more than this.
constexpr double kCpuLookSeconds = 0.005;

// The bounds of the transform that runs on this thread. The memory and time bounds are checked on
// every allocation of libxml2 and libxslt, on the transforming thread itself: a transform that makes
// anything allocates, and XPath steps that allocate nothing are counted by the step bound. A bound
// reached stops the transform at its next instruction and fails every further XPath step.
class CBoundWatch {
public:
  enum class EBound { None, Memory, Time, End };

  CBoundWatch(xsltTransformContext* ctxt, const CXslTransform::SBounds& bounds)
      : m_ctxt(ctxt), m_bounds(bounds), m_cpuStart(ThreadCpuSeconds())
  {}

  // Called when the memory bound was passed or the processor time is due to be looked at.
  void Look(SWatching& watching)
  {
    watching.untilLook = kAllocationsPerLook;
    if (m_reached != EBound::None) return;
    if (watching.bytesLeft < 0) {
      Stop(EBound::Memory);
    } else if (CWorkers::EndRequested()) {
      Stop(EBound::End);
    } else if (TimeToLook() && ThreadCpuSeconds() - m_cpuStart > m_bounds.cpuSeconds) {
      Stop(EBound::Time);
    }
  }
  EBound Reached() const { return m_reached; }
  size_t MemoryBytes() const { return m_bounds.memoryBytes; }

private:
  bool TimeToLook()
  {
    const double now = SecondsOf(CLOCK_MONOTONIC);
    if (now - m_lookedAt < kCpuLookSeconds) return false;
    m_lookedAt = now;
    return true;
  }
  void Stop(EBound bound)
  {
    m_reached = bound;
    m_ctxt->state = XSLT_STATE_STOPPED;
    if (m_ctxt->xpathCtxt) m_ctxt->xpathCtxt->opLimit = 1;
  }

  xsltTransformContext* m_ctxt;
  CXslTransform::SBounds m_bounds;
  double m_cpuStart;
  double m_lookedAt = SecondsOf(CLOCK_MONOTONIC);
  EBound m_reached = EBound::None;
};

long long UsableBytes(void* block) { return static_cast<long long>(malloc_usable_size(block)); }

void Taken(SWatching& watching, void* block)
{
  if (block) watching.bytesLeft -= UsableBytes(block);
  if (watching.bytesLeft < 0 || --watching.untilLook == 0) watching.watch->Look(watching);
}

void* BoundMalloc(size_t size)
{
  void* block = malloc(size);
  SWatching& watching = t_watching;
  if (watching.watch) Taken(watching, block);
  return block;
}

void* BoundRealloc(void* block, size_t size)
{
  SWatching& watching = t_watching;
  const long long before = watching.watch && block ? UsableBytes(block) : 0;
  void* moved = realloc(block, size);
  if (!watching.watch) return moved;
  if (moved) watching.bytesLeft += before;
  Taken(watching, moved);
  return moved;
}

void BoundFree(void* block)
{
  SWatching& watching = t_watching;
  if (block && watching.watch) watching.bytesLeft += UsableBytes(block);
  free(block);
}

char* BoundStrdup(const char* text)
{
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(BoundMalloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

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

// A file a style sheet was compiled from (the sheet, each import and include), the bytes it held and
// what its open's fstat told then; settled: whether its identity stands for those bytes.
struct SSheetInput {
  std::string path;
  std::string bytes;
  SFileIdentity identity;
  bool settled = false;
};

// The inputs of the sheet that compiles on this thread; none outside a compile.
thread_local std::vector<SSheetInput>* t_sheetInputs = nullptr;

bool ReadSheetFile(const std::string& path, std::string& bytes, struct stat& opened, std::string& why)
{
  return ReadRegularFile(path, medium_limits::kStyleSheetBytes, bytes, opened, why);
}

SSheetInput InputOf(std::string path, std::string bytes, const struct stat& opened)
{
  SSheetInput input{std::move(path), std::move(bytes), SFileIdentity::Of(opened)};
  input.settled = input.identity.SettledNow();
  return input;
}

enum class ERead { Read, NotBelowRoots, Failed };

// The regular file at path below the roots, read through the one open that found its real path.
ERead ReadBelowRoots(const std::vector<std::string>& roots, const std::string& path, size_t maxBytes, std::string& real,
                     std::string& bytes, std::string& why)
{
  struct stat opened {};
  const int fd = OpenRegularFileBelow(roots, path, real, opened, why);
  if (fd < 0) return why.empty() ? ERead::NotBelowRoots : ERead::Failed;
  const bool read = ReadOpenFile(fd, opened, maxBytes, bytes, why);
  ::close(fd);
  return read ? ERead::Read : ERead::Failed;
}

struct ParserFree {
  void operator()(xmlParserCtxt* p) const { xmlFreeParserCtxt(p); }
};

// Through a parser context of its own, as a file read: xmlReadMemory tells nothing of empty bytes.
// With refused set, a document that declares entities is not parsed (null, refused told).
xmlDoc* ParseBytes(const std::string& bytes, const std::string& url, bool* refused = nullptr)
{
  std::unique_ptr<xmlParserCtxt, ParserFree> parser{xmlNewParserCtxt()};
  if (!parser) return nullptr;
  std::optional<CXmlEntityCheck::CStopAtDeclaration> stop;
  if (refused) stop.emplace(parser.get());
  xmlDoc* doc = xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()), url.c_str(), nullptr,
                                  kParseOptions);
  if (refused) *refused = stop->Stopped();
  return doc;
}

xmlDocPtr LoadDocument(const xmlChar* uri, xmlDictPtr, int, void*, xsltLoadType type)
{
  std::string real;
  if (!t_roots || !uri ||
      !CXslTransform::ResolveBelowRoots(PathOfUri(reinterpret_cast<const char*>(uri)), *t_roots, real))
    return nullptr;
  if (type != XSLT_LOAD_STYLESHEET || !t_sheetInputs) return xmlReadFile(real.c_str(), nullptr, kParseOptions);
  // An import or include: compiled from the bytes kept with the sheet, so the cache can tell a change.
  std::string bytes;
  std::string why;
  struct stat opened {};
  if (!ReadSheetFile(real, bytes, opened, why)) {
    if (t_errors) *t_errors += "cannot read " + real + ": " + why;
    return nullptr;
  }
  xmlDoc* doc = ParseBytes(bytes, real);
  t_sheetInputs->push_back(InputOf(real, std::move(bytes), opened));
  return doc;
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
    // The same allocator as before, counted per thread. Blocks that libxml2 took before are plain
    // malloc blocks and are given back the same way.
    xmlMemSetup(BoundFree, BoundMalloc, BoundRealloc, BoundStrdup);
    xmlInitParser();
    xsltInit();
    xsltSecurityPrefsPtr p = MakePrefs();
    xsltSetDefaultSecurityPrefs(p);
    xsltSetLoaderFunc(LoadDocument);
    // libxslt's own messages (compiling a sheet) have one handler for all threads: it writes to the
    // sink of the thread's transform, if any.
    xsltSetGenericErrorFunc(nullptr, CollectError);
    return p;
  }();
  return prefs;
}

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct StyleFree {
  void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct TransformCtxtFree {
  void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};

// Compiled style sheets: the documents of a medium share a few sheets, and compiling one costs more
// than many a transform. Used under the transform lock.
//
// A sheet is kept with the bytes of every file it was compiled from, and taken from the cache only
// while each of those files holds exactly those bytes now. A file is known to hold them by its identity
// when it was settled as it was read (storage/FileIdentity.h); any other is read and compared: a file
// rewritten within one tick of the file system's clock, with the same size, or renamed into place anew
// keeps or loses its sheet by what it holds. So a transform never runs a sheet other than the one its
// file holds as it is opened.
class CSheetCache {
public:
  static constexpr size_t kMaxSheets = 8;

  // The compiled sheet that the file at the path as a document spells it holds, when the cache knows
  // that file by its identity: the one found there below the roots last time, settled then and not
  // changed since. Null otherwise: the caller opens the file below the roots and asks Get.
  std::shared_ptr<xsltStylesheet> Known(const std::string& spelled, const std::vector<std::string>& roots)
  {
    const std::string key = KeyOf(spelled, roots);
    for (const SEntry& e : m_entries) {
      if (e.spelledKey != key) continue;
      struct stat now {};
      if (e.inputs.front().settled && ::stat(spelled.c_str(), &now) == 0 &&
          SFileIdentity::Of(now) == e.inputs.front().identity && ImportsUnchanged(e))
        return e.sheet;
      return nullptr;
    }
    return nullptr;
  }

  // The compiled sheet of the file at path (its real path; spelled: as the document named it), open as
  // fd (what its fstat told: opened), read only when its identity does not tell that the cache holds
  // it; null (error says why) when it cannot be read or compiled.
  std::shared_ptr<xsltStylesheet> Get(const std::string& path, const std::string& spelled, int fd,
                                      const struct stat& opened, const std::vector<std::string>& roots,
                                      const std::string& errors, std::string& error)
  {
    std::shared_ptr<xsltStylesheet> sheet = Lookup(path, fd, opened, roots, errors, error);
    if (sheet) {
      // Known by its spelling from now on; no other entry goes by it.
      std::string spelledKey = KeyOf(spelled, roots);
      for (SEntry& e : m_entries) {
        if (e.sheet == sheet)
          e.spelledKey = spelledKey;
        else if (e.spelledKey == spelledKey)
          e.spelledKey.clear();
      }
    }
    return sheet;
  }

  static int CompileCount() { return s_compiles.load(); }

private:
  struct SEntry {
    std::string key;                  // the sheet's real path and the roots
    std::string spelledKey;           // its path as a document last named it and the roots
    std::vector<SSheetInput> inputs;  // the sheet first, then what it imports and includes
    std::shared_ptr<xsltStylesheet> sheet;
  };

  // The roots take part: a sheet's imports were admitted under the roots it was compiled with.
  static std::string KeyOf(const std::string& path, const std::vector<std::string>& roots)
  {
    std::string key = path;
    for (const std::string& root : roots) key += '\n' + root;
    return key;
  }

  std::shared_ptr<xsltStylesheet> Lookup(const std::string& path, int fd, const struct stat& opened,
                                         const std::vector<std::string>& roots, const std::string& errors,
                                         std::string& error)
  {
    std::string key = KeyOf(path, roots);
    const SFileIdentity identity = SFileIdentity::Of(opened);
    for (const SEntry& e : m_entries)
      if (e.key == key && e.inputs.front().settled && e.inputs.front().identity == identity && ImportsUnchanged(e))
        return e.sheet;
    std::string why;
    if (!ReadOpenFile(fd, opened, medium_limits::kStyleSheetBytes, m_read, why)) {
      error = "the style sheet cannot be read: " + why;
      return nullptr;
    }
    for (SEntry& e : m_entries)
      if (e.key == key && e.inputs.front().bytes == m_read && ImportsUnchanged(e)) {
        // The same bytes under a new identity (or a first settled look): known by it from now on.
        e.inputs.front() = InputOf(path, std::move(e.inputs.front().bytes), opened);
        return e.sheet;
      }
    std::erase_if(m_entries, [&](const SEntry& e) { return e.key == key; });
    std::vector<SSheetInput> inputs;
    inputs.push_back(InputOf(path, std::move(m_read), opened));
    m_read = std::string();
    std::shared_ptr<xsltStylesheet> sheet = Compile(inputs, errors, error);
    if (!sheet) return sheet;
    if (m_entries.size() >= kMaxSheets) m_entries.erase(m_entries.begin());
    m_entries.push_back({std::move(key), std::string(), std::move(inputs), sheet});
    return sheet;
  }

  bool ImportsUnchanged(const SEntry& e)
  {
    std::string& bytes = m_importRead;
    std::string why;
    for (size_t i = 1; i < e.inputs.size(); ++i) {
      const SSheetInput& input = e.inputs[i];
      struct stat now {};
      if (input.settled && ::stat(input.path.c_str(), &now) == 0 && SFileIdentity::Of(now) == input.identity) continue;
      if (!ReadSheetFile(input.path, bytes, now, why) || bytes != input.bytes) return false;
    }
    return true;
  }

  // inputs: the sheet's path and bytes; the imports and includes read while it compiles are added.
  static std::shared_ptr<xsltStylesheet> Compile(std::vector<SSheetInput>& inputs, const std::string& errors,
                                                 std::string& error)
  {
    ++s_compiles;
    xmlDoc* sheetDoc = ParseBytes(inputs.front().bytes, inputs.front().path);
    if (!sheetDoc) {
      error = "the style sheet cannot be read: " + errors;
      return nullptr;
    }
    t_sheetInputs = &inputs;
    xsltStylesheet* sheet = xsltParseStylesheetDoc(sheetDoc);
    t_sheetInputs = nullptr;
    if (!sheet) {
      xmlFreeDoc(sheetDoc);
      error = "the style sheet is not valid: " + errors;
      return nullptr;
    }
    return std::shared_ptr<xsltStylesheet>(sheet, StyleFree());
  }

  static inline std::atomic<int> s_compiles{0};
  std::vector<SEntry> m_entries;
  std::string m_read;        // the sheet as read last
  std::string m_importRead;  // an import or include as read last
};

// Never destroyed: a transform that runs on past the program's end still finds it.
CSheetCache& SheetCache()
{
  static CSheetCache* const cache = new CSheetCache;
  return *cache;
}

// Sets the thread's roots and error sink for the length of one transform; the thread's own handlers of
// libxml2's messages come back afterwards.
class CScope {
public:
  CScope(const std::vector<std::string>& roots, std::string& errors)
      : m_generic(xmlGenericError),
        m_genericContext(xmlGenericErrorContext),
        m_structured(xmlStructuredError),
        m_structuredContext(xmlStructuredErrorContext)
  {
    t_roots = &roots;
    t_errors = &errors;
    xmlSetGenericErrorFunc(nullptr, CollectError);
    xmlSetStructuredErrorFunc(nullptr, CollectStructuredError);
  }
  ~CScope()
  {
    xmlSetGenericErrorFunc(m_genericContext, m_generic);
    xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
    t_roots = nullptr;
    t_errors = nullptr;
  }
  CScope(const CScope&) = delete;
  CScope& operator=(const CScope&) = delete;

private:
  xmlGenericErrorFunc m_generic;
  void* m_genericContext;
  xmlStructuredErrorFunc m_structured;
  void* m_structuredContext;
};

// Watches the bounds on this thread while it lives.
class CWatchScope {
public:
  explicit CWatchScope(CBoundWatch& watch)
  {
    t_watching = {&watch, static_cast<long long>(watch.MemoryBytes()), kAllocationsPerLook};
  }
  ~CWatchScope() { t_watching = SWatching(); }
  CWatchScope(const CWatchScope&) = delete;
  CWatchScope& operator=(const CWatchScope&) = delete;
};

std::string MegabytesOf(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

std::atomic<int> s_running{0};

// Counts the transform as running while it lives, and as one of the program's workers.
class CRunningScope {
public:
  CRunningScope() { ++s_running; }
  ~CRunningScope() { --s_running; }
  CRunningScope(const CRunningScope&) = delete;
  CRunningScope& operator=(const CRunningScope&) = delete;

private:
  CWorkers::CRun m_run;
};

}  // namespace

CXslTransform::CXslTransform(std::vector<std::string> readableRoots)
    : CXslTransform(std::move(readableRoots), SBounds())
{}

CXslTransform::CXslTransform(std::vector<std::string> readableRoots, SBounds bounds)
    : m_roots(std::move(readableRoots)), m_bounds(bounds)
{}

int CXslTransform::StyleSheetCompileCount() { return CSheetCache::CompileCount(); }

int CXslTransform::RunningCount() { return s_running.load(); }

bool CXslTransform::ResolveBelowRoots(const std::string& path, const std::vector<std::string>& roots, std::string& real)
{
  if (path.empty() || path.find('\0') != std::string::npos || path[0] != '/') return false;
  // One walk: the real path the check inside the roots made is the one answered.
  std::string found;
  struct stat st {};
  if (!ResolveRealPathBelow(roots, path, found) || ::stat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  real = std::move(found);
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
  return Transform(EInput::File, nullptr, xmlPath, html, error);
}

CXslTransform::EResult CXslTransform::TransformBytes(const std::string& bytes, const std::string& xmlPath,
                                                     std::string& html, std::string& error) const
{
  return Transform(EInput::Bytes, &bytes, xmlPath, html, error);
}

CXslTransform::EResult CXslTransform::TransformFound(const std::string& bytes, const std::string& realPath,
                                                     std::string& html, std::string& error) const
{
  return Transform(EInput::Found, &bytes, realPath, html, error);
}

// File: the document is read from the file (bytes null); Bytes: the path is checked; Found: it was.
CXslTransform::EResult CXslTransform::Transform(EInput input, const std::string* bytes, const std::string& xmlPath,
                                                std::string& html, std::string& error) const
{
  html.clear();
  error.clear();
  xsltSecurityPrefsPtr prefs = SharedPrefs();
  // libxml2's error handlers are process-wide; one transform at a time.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  const CRunningScope running;
  const char* stopped = "the style sheet was stopped: ";
  if (CWorkers::EndRequested()) {
    error = stopped + std::string("the program ends");
    return EResult::Error;
  }
  std::string errors;
  CScope scope(m_roots, errors);

  const std::string notBelow = "not below the served folders: ";
  std::string real;
  std::string read;
  if (input != EInput::File) {
    if (input == EInput::Found)
      real = xmlPath;
    else if (!ResolveBelowRoots(xmlPath, m_roots, real)) {
      error = notBelow + xmlPath;
      return EResult::Error;
    }
    if (bytes->size() > static_cast<size_t>(INT_MAX)) {
      error = "the XML file cannot be read: it is too large";
      return EResult::Error;
    }
  } else {
    // The file is read as any file from outside: a regular one only, within the bound of a document file.
    std::string why;
    switch (ReadBelowRoots(m_roots, xmlPath, medium_limits::kDocumentFileBytes, real, read, why)) {
      case ERead::NotBelowRoots: error = notBelow + xmlPath; return EResult::Error;
      case ERead::Failed: error = "the XML file cannot be read: " + why; return EResult::Error;
      case ERead::Read: break;
    }
    bytes = &read;
  }
  bool refused = false;
  std::unique_ptr<xmlDoc, DocFree> doc(ParseBytes(*bytes, real, input == EInput::Found ? &refused : nullptr));
  if (refused) {
    error = CXmlEntityCheck::kRefusal;
    return EResult::Error;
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
  CSheetCache& sheets = SheetCache();
  std::shared_ptr<xsltStylesheet> style = sheets.Known(sheetPath, m_roots);
  if (!style) {
    std::string sheetReal;
    std::string why;
    struct stat sheetOpened {};
    const int sheetFd = OpenRegularFileBelow(m_roots, sheetPath, sheetReal, sheetOpened, why);
    if (sheetFd < 0) {
      error = why.empty() ? "style sheet not found below the served folders: " + href
                          : "the style sheet cannot be read: " + why;
      return EResult::Error;
    }
    style = sheets.Get(sheetReal, sheetPath, sheetFd, sheetOpened, m_roots, errors, error);
    ::close(sheetFd);
    if (!style) return EResult::Error;
  }
  std::unique_ptr<xsltTransformContext, TransformCtxtFree> ctxt(xsltNewTransformContext(style.get(), doc.get()));
  if (!ctxt || !ctxt->xpathCtxt || xsltSetCtxtSecurityPrefs(prefs, ctxt.get()) != 0) {
    error = "no transform context";
    return EResult::Error;
  }
  xsltSetTransformErrorFunc(ctxt.get(), nullptr, CollectError);
  ctxt->maxTemplateDepth = m_bounds.templateDepth;
  ctxt->maxTemplateVars = m_bounds.templateVars;
  ctxt->xpathCtxt->opLimit = m_bounds.xpathSteps;
  ctxt->xpathCtxt->opCount = 0;
  CBoundWatch watch(ctxt.get(), m_bounds);
  std::unique_ptr<xmlDoc, DocFree> result;
  {
    CWatchScope watching(watch);
    result.reset(xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr, ctxt.get()));
  }
  if (watch.Reached() == CBoundWatch::EBound::End) {
    error = stopped + std::string("the program ends");
    return EResult::Error;
  }
  if (watch.Reached() == CBoundWatch::EBound::Memory) {
    error = stopped + std::string("it took more than ") + MegabytesOf(m_bounds.memoryBytes) + " of memory";
    return EResult::Error;
  }
  if (watch.Reached() == CBoundWatch::EBound::Time) {
    error = stopped + std::string("it ran longer than ") + std::to_string(static_cast<int>(m_bounds.cpuSeconds)) +
            " s of processor time";
    return EResult::Error;
  }
  if (ctxt->xpathCtxt->opCount >= m_bounds.xpathSteps) {
    error = stopped + std::string("it took more than ") + std::to_string(m_bounds.xpathSteps) + " XPath steps";
    return EResult::Error;
  }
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
