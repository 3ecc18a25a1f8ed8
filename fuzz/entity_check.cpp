// Feeds arbitrary bytes to the check that refuses documents declaring entities, as the builder runs it
// on a stored document (UTF-16LE, judged as it is written) and the scheme handler on a written file
// (encoding detected). What the check lets pass must declare no entity when parsed whole as the
// transform parses it, and the check of a file answers as the check of the same bytes in memory (the
// file is read in chunks).
#include "ScratchFolder.h"
#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "display/XmlEntityCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The transform's own parse options.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

const std::string& FilePath()
{
  static const std::string path = ScratchFolder() + "/Temp.xml";
  return path;
}

void NoErrors(void*, const char*, ...) {}

// Whether the whole parse of the bytes declares an entity (a document that does not parse declares
// none: nothing of it is shown).
bool ParseDeclaresEntities(const std::string& bytes)
{
  struct SParserFree {
    void operator()(xmlParserCtxt* p) const { xmlFreeParserCtxt(p); }
  };
  struct SDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
  };
  std::unique_ptr<xmlParserCtxt, SParserFree> parser(xmlNewParserCtxt());
  if (!parser) std::abort();
  std::unique_ptr<xmlDoc, SDocFree> doc(xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()),
                                                          "Temp.xml", nullptr,
                                                          kParseOptions | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc || !doc->intSubset) return false;
  return doc->intSubset->entities || doc->intSubset->pentities;
}

const char* Name(CXmlEntityCheck::EResult r)
{
  switch (r) {
    case CXmlEntityCheck::EResult::None: return "none";
    case CXmlEntityCheck::EResult::Declares: return "declares";
    case CXmlEntityCheck::EResult::Unreadable: return "unreadable";
  }
  return "?";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  xmlSetGenericErrorFunc(nullptr, NoErrors);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // A written file, encoding detected: the file and the memory check agree, and what passes parses
  // without entities.
  const CXmlEntityCheck::EResult ofText = CXmlEntityCheck::OfText(bytes, false);
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << bytes;
  const CXmlEntityCheck::EResult ofFile = CXmlEntityCheck::OfFile(FilePath());
  if (ofText != ofFile) {
    std::fprintf(stderr, "the text check says %s, the file check %s\n", Name(ofText), Name(ofFile));
    std::abort();
  }
  if (ofText != CXmlEntityCheck::EResult::Declares && ParseDeclaresEntities(bytes)) {
    std::fprintf(stderr, "the check says %s, the parse declares an entity\n", Name(ofText));
    std::abort();
  }

  // A stored document (UTF-16LE): turned into the working text, judged by the builder, and handed to
  // the transform as UTF-16 behind a byte-order mark.
  const std::string working = Utf16ToWorkingText(bytes);
  if (!CXmlDocBuilder::DeclaresEntities(working) && ParseDeclaresEntities("\xFF\xFE" + WorkingTextToUtf16(working))) {
    std::fprintf(stderr, "the builder lets a stored document pass whose parse declares an entity\n");
    std::abort();
  }
  return 0;
}
