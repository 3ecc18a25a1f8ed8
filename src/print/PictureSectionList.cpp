/*
 * Turns the picture sections of an XML file into document entries. Load resolves the path and
 * reads the bytes, LoadBytes parses them and queries for the sections, and CSectionReader builds
 * an entry from each, which the list takes over on insertion. Texts pass through ToProgramText, so
 * entries hold the current language's code page, not the parser's UTF-8. The nodes belong to the
 * document held in LoadBytes, so the raw pointers handed around here are valid only until it
 * returns.
 */
#include "print/PictureSectionList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <iterator>
#include <memory>
#include <optional>

#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/TrimText.h"
#include "model/DocEntry.h"
#include "model/OwnedItems.h"
#include "model/PublicationInfo.h"
#include "print/PicturePathFromFileName.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/MediumLimits.h"
#include "storage/RegularFile.h"

namespace {

// A document above this size is not a document the builder wrote.
constexpr std::size_t kMaxFileBytes = medium_limits::kDocumentFileBytes;
// No network, no entities expanded, no DTD loaded; blank-only text between elements dropped.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// These deleters let unique_ptr own the libxml2 objects, so the early returns below free them too.
struct SDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SContextFree {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct SParserFree {
  void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

const char* Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// The path as the viewer names it, without the anchor after "#".
std::string WithoutAnchor(const std::string& path)
{
  // A "/" after the last "#" means that the "#" is part of a folder name: "a#1/b.xml" stays whole,
  // "a/b.xml#s3" gives "a/b.xml".
  const size_t hash = path.rfind('#');
  if (hash == std::string::npos || path.find('/', hash) != std::string::npos) return path;
  return path.substr(0, hash);
}

// Needed besides XML_PARSE_NOBLANKS, which leaves some white space standing, as in mixed content.
// Empty text counts as blank; a CDATA section does not.
bool IsBlankText(const xmlNode* node)
{
  if (node->type != XML_TEXT_NODE) return false;
  for (const xmlChar* p = node->content; p && *p; ++p)
    if (kWhiteSpace.find(static_cast<char>(*p)) == std::string_view::npos) return false;
  return true;
}

// Children and siblings as the document holds them, without text that is only white space.
xmlNode* FirstChild(const xmlNode* node)
{
  // A null node gives null, so calls can be chained without tests, as ReadNote does. Comments and
  // processing instructions are returned like elements; Read needs that to find its instruction.
  xmlNode* child = node ? node->children : nullptr;
  while (child && IsBlankText(child)) child = child->next;
  return child;
}

xmlNode* NextSibling(const xmlNode* node)
{
  xmlNode* next = node ? node->next : nullptr;
  while (next && IsBlankText(next)) next = next->next;
  return next;
}

// A null node gives false, which also ends the paragraph loop in Read. Names in the XPath queries
// are matched with their case, whatever ignoreCase allows here.
bool IsElement(const xmlNode* node, const char* name, bool ignoreCase)
{
  if (!node || node->type != XML_ELEMENT_NODE || !node->name) return false;
  return ignoreCase ? EqualsNoCase(Chars(node->name), name) : std::string(Chars(node->name)) == name;
}

// The section's caption: its own TITLE child, wherever it stands among the children (a paragraph
// or a comment may come first); a TITLE further down belongs to a legend or a paragraph.
const xmlNode* TitleChild(const xmlNode* section)
{
  for (const xmlNode* child = section->children; child; child = child->next)
    if (IsElement(child, "TITLE", true)) return child;
  return nullptr;
}

// UTF-8 of the parser in the current language's code page, white space off both ends.
std::string ToProgramText(const xmlChar* utf8)
{
  if (!utf8) return std::string();
  return TrimmedBoth(Utf8ToLanguageText(Chars(utf8), GetCurrentLanguage()));
}

void CollectText(const xmlNode* node, std::string& text)
{
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      const std::string piece = ToProgramText(child->content);
      // The blank goes in only between pieces that have text: "Pump ", "A" and "  12" from three
      // nodes give "Pump A 12", and a node of white space adds nothing.
      if (!piece.empty()) text += (text.empty() ? "" : " ") + piece;
    }
    // An entity's nodes are shared between its references: they are not walked (nothing expands).
    if (child->type != XML_ENTITY_REF_NODE) CollectText(child, text);
  }
}

// The text pieces of the node and everything below it, in document order, each stripped, joined by
// single blanks.
std::string NodeText(const xmlNode* node)
{
  std::string text;
  if (node) CollectText(node, text);
  return text;
}

std::string AttributeText(xmlNode* node, const char* name)
{
  if (!node) return std::string();
  xmlAttr* attribute = xmlHasProp(node, reinterpret_cast<const xmlChar*>(name));
  // In libxml2 an attribute begins with the same fields as a node and keeps its value in child
  // text nodes, so NodeText can walk it. A missing attribute reads the same as an empty one.
  return attribute ? NodeText(reinterpret_cast<const xmlNode*>(attribute)) : std::string();
}

// Reads sections through one XPath context, which it does not own and which must outlive it. One
// reader serves all sections of a file, so the publication date is fetched at most once.
class CSectionReader {
public:
  explicit CSectionReader(xmlXPathContext* context) : m_context(context) {}

  std::unique_ptr<CDocEntry> Read(xmlNode* section);
  bool Select(xmlNode* node, const char* expression, std::vector<xmlNode*>& nodes) const;
  xmlNode* SelectFirst(xmlNode* node, const char* expression) const;

private:
  std::unique_ptr<CLinkWar> ReadLegend(xmlNode* picText) const;
  std::unique_ptr<CLinkHin> ReadNote(xmlNode* note) const;
  const std::string& PublicationDate();

  xmlXPathContext* m_context;
  std::optional<std::string> m_date;
};

// False means that the query failed; a query without a match is true with an empty vector. The
// vector is cleared first, so callers can reuse one for several queries.
bool CSectionReader::Select(xmlNode* node, const char* expression, std::vector<xmlNode*>& nodes) const
{
  nodes.clear();
  xmlXPathObject* result = xmlXPathNodeEval(node, reinterpret_cast<const xmlChar*>(expression), m_context);
  if (!result) {
    LogError(std::string("Picture sections: the query ") + expression + " failed");
    return false;
  }
  if (result->type == XPATH_NODESET && result->nodesetval)
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
  // Frees the result set, not the elements it points to; those stay with the document.
  xmlXPathFreeObject(result);
  return true;
}

// A failed query and one without a match both give null, which NodeText and AttributeText turn
// into empty text.
xmlNode* CSectionReader::SelectFirst(xmlNode* node, const char* expression) const
{
  std::vector<xmlNode*> nodes;
  return Select(node, expression, nodes) && !nodes.empty() ? nodes.front() : nullptr;
}

const std::string& CSectionReader::PublicationDate()
{
  // Fetched when the first section with a leading instruction asks for it; an empty date is kept
  // as well and not fetched again.
  if (!m_date) m_date = CPublicationInfo().GetPublicationDate();
  return *m_date;
}

std::unique_ptr<CLinkWar> CSectionReader::ReadLegend(xmlNode* picText) const
{
  auto legend = std::make_unique<CLinkWar>();
  legend->SetName(NodeText(SelectFirst(picText, "./PIC-LEGEND/TITLE")));
  legend->SetTarget(AttributeText(SelectFirst(picText, "./PIC-LEGEND/PICTURE"), "FILENAME"));
  std::vector<xmlNode*> rows, paras;
  // Rows are found at any depth below the table body. A failed query leaves the vector empty, so
  // its result needs no test.
  Select(picText, "./PIC-TEXT-CONTENT/TAVEN-TABLE/TABLE-BODY//ROW", rows);
  for (xmlNode* row : rows) {
    std::string text;
    Select(row, ".//PARA", paras);
    // The paragraphs of a row are joined with nothing between them, unlike the pieces inside one
    // paragraph: "10" and "mm" give "10mm". A row without text still adds an empty target, so
    // there is one target for each row.
    for (xmlNode* para : paras) text += NodeText(para);
    legend->AddTarget(text);
  }
  return legend;
}

std::unique_ptr<CLinkHin> CSectionReader::ReadNote(xmlNode* note) const
{
  auto hint = std::make_unique<CLinkHin>();
  // The note's first child is taken as its head whatever its name. The head may start with a
  // symbol followed by the name's paragraph, or with that paragraph; anything else leaves target
  // and name unset.
  const xmlNode* head = FirstChild(note);
  xmlNode* first = FirstChild(head);
  if (IsElement(first, "SYMBOL", true)) {
    hint->SetTarget(AttributeText(first, "FILENAME"));
    const xmlNode* next = NextSibling(first);
    if (IsElement(next, "PARA", true)) hint->SetName(NodeText(next));
  } else if (IsElement(first, "PARA", true)) {
    hint->SetName(NodeText(first));
  }
  std::vector<xmlNode*> paras;
  // Matches direct children of the note only, so the paragraph inside the head that gave the name
  // is not added again.
  Select(note, "./PARA", paras);
  for (xmlNode* para : paras) hint->AddTarget(NodeText(para));
  return hint;
}

std::unique_ptr<CDocEntry> CSectionReader::Read(xmlNode* section)
{
  auto entry = std::make_unique<CDocEntry>();
  if (const xmlNode* title = TitleChild(section)) entry->SetTitle(NodeText(title));
  entry->SetAnchor(AttributeText(section, "ANKER"));

  const xmlNode* content = SelectFirst(section, "./SECT-CONTENT");
  // The instruction counts only as the first thing in the content, white space aside; one further
  // down is ignored and the picture path is not set.
  const xmlNode* instruction = FirstChild(content);
  if (instruction && instruction->type == XML_PI_NODE)
    entry->SetPicturePath(PicturePathFromFileName(ToProgramText(instruction->content), PublicationDate()));

  auto picture = std::make_unique<CLinkBild>();
  xmlNode* reference = SelectFirst(section, "./SECT-CONTENT/PARA/REF-PICTURE");
  if (reference) {
    picture->SetName(NodeText(reference));
    picture->SetTarget(AttributeText(reference, "LINK"));
  }
  // The link is set even without a reference, with name and target not filled in.
  entry->SetPictureLink(std::move(picture));

  std::vector<xmlNode*> nodes;
  // A section without legends gets an empty list; only a failed query leaves the list unset. The
  // notes below follow the same rule.
  if (Select(section, "./SECT-CONTENT/PIC-TEXT[@STYLE = \"hw\"]", nodes)) {
    auto legends = std::make_unique<CDocEntry::TLinkList<CLinkWar>>();
    for (xmlNode* picText : nodes) legends->push_back(ReadLegend(picText));
    entry->SetFirstLinkList(std::move(legends));
  }

  // The paragraphs after the picture's own, up to the first sibling that is not one.
  if (const xmlNode* next = reference ? NextSibling(reference->parent) : nullptr) {
    auto paragraphs = std::make_unique<CDocEntry::TTextList>();
    // The query makes the reference's parent a PARA, and the walk starts at its next sibling.
    // Siblings PARA, PARA, NOTE, PARA give two texts: the one after the note is not taken.
    for (; IsElement(next, "PARA", false); next = NextSibling(next)) paragraphs->push_back(NodeText(next));
    entry->SetTextList(std::move(paragraphs));
  }

  if (Select(section, "./SECT-CONTENT/NOTE", nodes)) {
    auto notes = std::make_unique<CDocEntry::TLinkList<CLinkHin>>();
    for (xmlNode* note : nodes) notes->push_back(ReadNote(note));
    entry->SetSecondLinkList(std::move(notes));
  }
  return entry;
}

// The file's bytes and its path on disk; false (logged) when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& actual)
{
  if (!ResolveExistingPath(path, actual)) {
    LogError("Picture sections: \"" + path + "\" does not exist");
    return false;
  }
  if (std::string why; !ReadRegularFile(actual, kMaxFileBytes, bytes, why)) {
    LogError("Picture sections: \"" + actual + "\" cannot be read: " + why);
    return false;
  }
  return true;
}

// UTF-16LE after FF FE is read as such whatever its declaration says.
std::unique_ptr<xmlDoc, SDocFree> ParseBytes(const std::string& bytes, const std::string& actual)
{
  // ReadFileBytes passes the same limit, but LoadBytes is public and can be given bytes from
  // elsewhere.
  if (bytes.size() > kMaxFileBytes) {
    LogError("Picture sections: \"" + actual + "\" cannot be read (too large)");
    return nullptr;
  }
  // The casts matter where char is signed: 0xFF would otherwise compare as -1 and the mark would
  // not be found.
  const bool utf16 =
      bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE;
  std::unique_ptr<xmlParserCtxt, SParserFree> parser(xmlNewParserCtxt());
  if (!parser) {
    LogError("Picture sections: no XML parser for \"" + actual + "\"");
    return nullptr;
  }
  std::unique_ptr<xmlDoc, SDocFree> doc(xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()),
                                                          actual.c_str(), utf16 ? "UTF-16LE" : nullptr,
                                                          kParseOptions | (utf16 ? XML_PARSE_IGNORE_ENC : 0)));
  if (!doc || !parser->wellFormed) {
    // The error is kept in the parser, which must therefore still exist here. libxml2 ends its
    // messages with a line break, hence the trimming.
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    LogError("Picture sections: \"" + QuoteForLog(actual) + "\" is no well-formed XML" +
             (error && error->message ? ": " + QuoteForLog(TrimmedBoth(error->message)) : std::string()));
    return nullptr;
  }
  return doc;
}

}  // namespace

CPictureSectionList::~CPictureSectionList() { Clear(); }

std::string CPictureSectionList::DisplayText(int /*index*/) const { return std::string(); }

bool CPictureSectionList::DeleteAll() { return DeleteItemsOffTheEnd(*this); }

CDocEntry* CPictureSectionList::GetEntryAt(int index) const { return dynamic_cast<CDocEntry*>(GetAt(index)); }

bool CPictureSectionList::Load(std::vector<std::string>& parameters)
{
  if (parameters.empty()) return false;
  std::string bytes, actual;
  if (!ReadFileBytes(WithoutAnchor(parameters[0]), bytes, actual)) return false;
  return LoadBytes(bytes, actual, parameters[0]);
}

bool CPictureSectionList::LoadBytes(const std::string& bytes, const std::string& fileName, const std::string& shownName)
{
  const auto doc = ParseBytes(bytes, fileName);
  if (!doc) return false;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  // Declared after the document, so it is destroyed before the document it refers to.
  std::unique_ptr<xmlXPathContext, SContextFree> context(xmlXPathNewContext(doc.get()));
  if (!root || !context) {
    LogError("Picture sections: \"" + QuoteForLog(shownName) + "\" has no document element to query");
    return false;
  }
  CSectionReader reader(context.get());
  std::vector<xmlNode*> sections;
  // The leading "//" searches the whole document, so a picture section nested in another section
  // gets an entry of its own.
  if (!reader.Select(root, "//SECT[@STYLE = \"bildsch\"]", sections)) return false;
  for (xmlNode* section : sections) {
    std::unique_ptr<CDocEntry> entry = reader.Read(section);
    // The list owns the entry only when InsertAt returns true. Otherwise the unique_ptr keeps it
    // and deletes it at the end of the pass.
    if (InsertAt(GetCount(), entry.get(), true)) entry.release();
  }
  // A document without picture sections is a success too and adds nothing.
  return true;
}
