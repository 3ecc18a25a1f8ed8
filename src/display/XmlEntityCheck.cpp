#include "display/XmlEntityCheck.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "storage/RegularFile.h"

namespace {

// What the parse's private pointer names: whether it stopped at an entity declaration.
bool& DeclaredOf(void* ctx) { return *static_cast<bool*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

void OnEntity(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
  DeclaredOf(ctx) = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void OnUnparsedEntity(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*)
{
  DeclaredOf(ctx) = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// The prolog ends at the root element: the parse is stopped there, which is all it tells.
void OnRoot(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int, const xmlChar**)
{
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// The parse that follows reports what is wrong; this one stays quiet.
void Quiet(void*, xmlErrorPtr) {}

struct ParserCtxtFree {
  void operator()(xmlParserCtxt* c) const
  {
    // libxml2 makes a document of its own to keep a declared entity in; the context does not free it.
    if (c->myDoc) xmlFreeDoc(c->myDoc);
    xmlFreeParserCtxt(c);
  }
};

class CPrologParser {
public:
  explicit CPrologParser(bool utf16le)
  {
    m_sax.initialized = XML_SAX2_MAGIC;
    m_sax.entityDecl = OnEntity;
    m_sax.unparsedEntityDecl = OnUnparsedEntity;
    m_sax.startElementNs = OnRoot;
    m_sax.serror = Quiet;
    m_ctxt.reset(xmlCreatePushParserCtxt(&m_sax, nullptr, nullptr, 0, nullptr));
    if (!m_ctxt) return;
    m_ctxt->_private = &m_declares;
    xmlCtxtUseOptions(m_ctxt.get(), XML_PARSE_NONET | XML_PARSE_NOCDATA);
    if (utf16le) xmlSwitchEncoding(m_ctxt.get(), XML_CHAR_ENCODING_UTF16LE);
  }
  // False once the answer is known.
  bool Feed(const char* data, size_t size, bool last)
  {
    if (!m_ctxt || Done()) return false;
    xmlParseChunk(m_ctxt.get(), data, static_cast<int>(size), last ? 1 : 0);
    return !Done();
  }
  CXmlEntityCheck::EResult Result() const
  {
    if (m_declares) return CXmlEntityCheck::EResult::Declares;
    if (!m_ctxt || (!ReachedRoot() && !m_ctxt->wellFormed)) return CXmlEntityCheck::EResult::Unreadable;
    return CXmlEntityCheck::EResult::None;
  }

private:
  // Stopped, and not at a declaration: at the root element.
  bool ReachedRoot() const { return !m_declares && m_ctxt->errNo == XML_ERR_USER_STOP; }
  bool Done() const { return m_declares || ReachedRoot() || !m_ctxt->wellFormed; }

  xmlSAXHandler m_sax{};
  bool m_declares = false;
  std::unique_ptr<xmlParserCtxt, ParserCtxtFree> m_ctxt;
};

constexpr size_t kChunk = 64 * 1024;

}  // namespace

const char CXmlEntityCheck::kRefusal[] = "the document declares entities in its document type, which no document does";

CXmlEntityCheck::CStopAtDeclaration::CStopAtDeclaration(xmlParserCtxt* ctxt)
{
  ctxt->_private = &m_stopped;
  ctxt->sax->entityDecl = OnEntity;
  ctxt->sax->unparsedEntityDecl = OnUnparsedEntity;
}

CXmlEntityCheck::EResult CXmlEntityCheck::OfText(const std::string& bytes, bool utf16le)
{
  CPrologParser parser(utf16le);
  // With the encoding set before the first byte, a byte-order mark would count as a character.
  const size_t start = utf16le && bytes.compare(0, 2, "\xFF\xFE") == 0 ? 2 : 0;
  for (size_t at = start; at < bytes.size(); at += kChunk) {
    const size_t n = std::min(kChunk, bytes.size() - at);
    if (!parser.Feed(bytes.data() + at, n, at + n == bytes.size())) break;
  }
  if (bytes.size() <= start) parser.Feed("", 0, true);
  return parser.Result();
}

CXmlEntityCheck::EResult CXmlEntityCheck::OfPieces(const std::function<std::string()>& next)
{
  CPrologParser parser(false);
  for (;;) {
    const std::string piece = next();
    if (!parser.Feed(piece.data(), piece.size(), piece.empty()) || piece.empty()) break;
  }
  return parser.Result();
}

CXmlEntityCheck::EResult CXmlEntityCheck::OfFile(const std::string& path)
{
  // A FIFO or device in place of the file would never end the read: only a regular file is read.
  std::string why;
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return EResult::Unreadable;
  CPrologParser parser(false);
  char buffer[kChunk];
  for (;;) {
    size_t n = 0;
    while (n < sizeof buffer) {
      const ssize_t got = ::read(fd, buffer + n, sizeof buffer - n);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      n += static_cast<size_t>(got);
    }
    const bool last = n < sizeof buffer;
    if (!parser.Feed(buffer, n, last) || last) break;
  }
  ::close(fd);
  return parser.Result();
}
