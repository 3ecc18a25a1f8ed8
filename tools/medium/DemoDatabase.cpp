/*
 * Builds one complete demo database for a language, together with the pages and PDF files on disk
 * that its rows name. Build opens the database and runs the Add methods in a fixed order; they
 * share it through m_db and take their wording from DemoWord by key. AddXmlDocument is the common
 * path of most documents: it builds the XML, stores it in the next content form, writes the search
 * rows and remembers SW documents for the tool links. The model list of the language decides which
 * parts are written, and K101 gets the fullest set.
 */
#include "medium/DemoDatabase.h"

#include "medium/BinaryCodec.h"
#include "medium/DemoMedium.h"
#include "medium/DemoWords.h"
#include "medium/MediumFile.h"
#include "medium/Pdf.h"
#include "medium/Resources.h"
#include "medium/TextCodec.h"
#include "medium/pictures/Pictures.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

namespace medium {
namespace {

// Used inside the XML for validity attributes and link targets. The folder names in the WriteFile
// calls and the page texts spell the same name out, so a change has to reach them too.
const char* const kBrand = "Qor-Pelvanor";

// The validity entries of K101: id, kind, from, to, au_nr.
struct SEntry {
  const char* id;
  const char* kind;
  // from and to are year and month as text; 000000 and 999999 leave that side open.
  const char* from;
  const char* to;
  const char* auNr;
};
// The three BST entries follow each other without gap or overlap: up to 200912, 201001 to 201106,
// from 201107 on. An id also forms a word key ("entry-B1"), so a new row needs a word for it in
// the demo languages.
const SEntry kEntries[] = {
    {"B1", "BST", "200801", "200912", ""},     {"B2", "BST", "201001", "201106", ""},
    {"B3", "BST", "201107", "999999", ""},     {"S507", "SA", "000000", "999999", "507"},
    {"S519", "SA", "201001", "999999", "519"}, {"Z001", "SZ", "000000", "999999", ""},
    {"L801", "LA", "000000", "999999", "801"}, {"A01", "AS", "000000", "999999", ""},
    {"U01", "BU", "200801", "201012", "U1"},   {"R01", "BST-UPDATE", "201101", "999999", ""},
};

// A missing resource stops the build instead of leaving an empty text in the database.
std::string ReadResource(const std::string& name)
{
  std::string out;
  if (!GetResource(name, out)) throw std::runtime_error("missing resource " + name);
  return out;
}

}  // namespace

CDemoDatabase::CDemoDatabase(const std::string& root, const std::string& lang, bool indexes)
    : m_root(root), m_lang(lang), m_indexes(indexes), m_codePage(CodePageOfLanguage(lang)), m_models(ModelsOf(lang))
{}

// "MODELLE" stands for all models together and is in each list, as is K101, which the validity
// entries and several later steps take for granted. A language other than 01 and 02 gets just
// these two.
std::vector<std::string> CDemoDatabase::ModelsOf(const std::string& lang)
{
  if (lang == "01") return {"MODELLE", "K101", "K102", "K201", "K301", "K401"};
  if (lang == "02") return {"MODELLE", "K101", "K102"};
  return {"MODELLE", "K101"};
}

const std::string& CDemoDatabase::W(const std::string& key) const { return DemoWord(key, m_lang); }

bool CDemoDatabase::Has(const std::string& model) const
{
  return std::find(m_models.begin(), m_models.end(), model) != m_models.end();
}

SAddress CDemoDatabase::Addr(const std::string& type, const std::string& hw, const std::string& variant,
                             const std::string& anchor) const
{
  return SAddress{type, hw, variant, m_lang, anchor};
}

// Filters text for the search rows by the database's code page. AsStored is the strict
// counterpart, which refuses text that does not fit.
std::string CDemoDatabase::Plain(const std::string& utf8) const { return KeepCodePageCharacters(utf8, m_codePage); }

// The result is in the database's code page and no longer UTF-8, so it must not be converted a
// second time. A character without a place there ends the build with the text in the message.
std::string CDemoDatabase::AsStored(const std::string& utf8) const
{
  std::string bytes;
  if (!Utf8ToCodePage(utf8, m_codePage, bytes))
    throw std::runtime_error("text without a place in code page " + std::to_string(m_codePage) + ": " + utf8);
  return bytes;
}

void CDemoDatabase::WriteFile(const std::string& relPath, const std::string& bytes) const
{
  WriteMediumFile(m_root, relPath, bytes);
}

// The order matters: AddTools links from the SW documents that AddDocuments records in m_swIds,
// and the indexes and the analysis come once the rows are in. The Add methods use m_db without a
// check, so they can run only from here, while the local database object lives.
void CDemoDatabase::Build()
{
  const std::string path = m_root + "/Datas/Tessid/Tessid" + m_lang + ".db3";
  std::filesystem::create_directories(m_root + "/Datas/Tessid");
  CMediumDb db(path);
  m_db = &db;
  AddPublication();
  AddModels();
  AddTree();
  AddValidityEntries();
  AddDocuments();
  AddTools();
  AddPages();
  AddProgramTexts();
  AddLicence();
  if (m_indexes) db.CreateIndexes();
  // Follows CreateIndexes, since SQLite's statistics describe the indexes that exist at that
  // moment.
  db.Analyze();
  db.Close();
  m_db = nullptr;
}

void CDemoDatabase::AddPublication()
{
  // Title, date and version differ per database (about box and print footers follow the database).
  static const std::map<std::string, std::pair<std::string, std::string>> kDates = {{"01", {"05/2024", "5.1.01"}},
                                                                                    {"02", {"04/2024", "5.1.02"}},
                                                                                    {"08", {"03/2024", "5.0.08"}},
                                                                                    {"16", {"02/2024", "4.9.16"}}};
  // at throws for a language that is not in the table, so a new language needs its date and
  // version here first.
  const auto& [date, version] = kDates.at(m_lang);
  m_db->AddApp(AsStored(W("publisher")), date, version);
}

void CDemoDatabase::AddModels()
{
  struct SModel {
    const char* typschl;
    // Null means that no lead type row is written, as for K401.
    const char* lead;
    const char* series;
    // Null means the translated words for all models in place of a fixed name.
    const char* name;
    const char* picture;
  };
  // The table covers the models of all languages; the loop drops those the current one lacks. K201
  // and K301 name pictures that are not stored by this method, and K401 names none.
  const SModel models[] = {
      {"MODELLE", "ALLE", "ALLE", nullptr, "ALLE.jpg"},       {"K101", "K101", "K1", "K 1000 R", "K101.jpg"},
      {"K102", "K102", "K1", "K 1000 R 'Sport'", "K102.bmp"}, {"K201", "K201", "K2", "K 1200 GT", "k201.jpg"},
      {"K301", "K301", "K3", "K 800 USA", "K301.tif"},        {"K401", nullptr, "K401", "K 650", ""},
  };
  for (const auto& m : models) {
    if (!Has(m.typschl)) continue;
    m_db->AddModel(m_lang, m.typschl, m.series, m.name ? m.name : W("all-models"), m.picture);
    if (m.lead) m_db->AddLeadType(m.typschl, m.lead);
  }
  // Pictures in the database take precedence over Datas/Mod_Bild; K102.bmp holds bytes 00, 01 and 27.
  m_db->AddModelPicture("ALLE.jpg", MakePicture("motorcycle", 320, 200, EPictureFormat::Jpeg, W("all-models")));
  m_db->AddModelPicture("K101.jpg", MakePicture("motorcycle", 480, 320, EPictureFormat::Jpeg, "K 1000 R"));
  // K102 is missing from the shorter model lists, so its picture is tied to the model. The two
  // pictures above need no such test.
  if (Has("K102"))
    m_db->AddModelPicture("K102.bmp", MakePicture("motorcycle", 240, 160, EPictureFormat::Bmp, "K 1000 R Sport"));
}

void CDemoDatabase::AddTree()
{
  struct SNode {
    const char* id;
    const char* parent;
    const char* def;
    const char* sort;
  };
  // A parent sorts before its children here: 1110 has 101 and its child 111010 has 103. Apart from
  // the root's "0" the keys have three digits, so comparing them as text or as numbers gives the
  // same order.
  const SNode nodes[] = {
      {"KG", "Qor", "ALLE", "0"},  {"11", "KG", "HG", "100"},       {"13", "KG", "HG", "200"},
      {"21", "KG", "HG", "300"},   {"34", "KG", "HG", "400"},       {"61", "KG", "HG", "500"},
      {"1110", "11", "UG", "101"}, {"1120", "11", "UG", "102"},     {"1310", "13", "UG", "201"},
      {"3410", "34", "UG", "401"}, {"3420", "34", "UG", "402"},     {"6110", "61", "UG", "501"},
      {"6120", "61", "UG", "502"}, {"111010", "1110", "L4", "103"},
  };
  for (const auto& n : nodes) {
    // The key is made from the id, "node-1110" for instance, so a new node needs a word of that
    // name.
    const std::string text = W(std::string("node-") + n.id);
    m_db->AddTreeNode(n.id, n.parent, n.def, n.sort, text);
    // 1310 has no node text: the tree's own description shows.
    if (std::string(n.id) != "1310") m_db->AddNodeText(n.id, m_lang, text);
  }
}

// Turns a short id into the full entry address. "X" is the open entry: it is answered before the
// table is searched and has no row there, so AddValidityEntries writes no text for it. An unknown
// id throws, which catches a typing mistake in a clause list.
SAddress CDemoDatabase::EntryAddress(const std::string& id) const
{
  if (id == "X") return SAddress{"BST", "GUL", "K101", m_lang, "X"};
  for (const auto& e : kEntries)
    if (id == e.id) return SAddress{e.kind, "GUL", "K101", m_lang, e.id};
  throw std::invalid_argument("unknown validity entry " + id);
}

void CDemoDatabase::AddValidityEntries()
{
  for (const auto& e : kEntries) {
    const std::string adrId = m_db->AddAddress(EntryAddress(e.id));
    // B1 alone carries a description and a VIN text; the other entries leave both empty.
    const bool b1 = std::string(e.id) == "B1";
    m_db->AddValidityText(adrId, W(std::string("entry-") + e.id), b1 ? W("desc-B1") : "", e.from, e.to, e.auNr, e.kind,
                          b1 ? W("vin-B1") : "");
  }
}

// Writes one row per entry of one group. Entries of the same clause share a clause number, counted
// from 1: {{"B1"}, {"B2"}, {"B3"}} gives numbers 1, 2 and 3, while {{"B3", "R01"}} gives two rows
// with number 1. To nest a group, pass the child id of the outer one as parent. firstLevel and
// negated are looked up by entry id, so they mark an entry in all clauses of the call.
void CDemoDatabase::AddValidityGroup(const std::string& docId, const std::string& parent, const std::string& child,
                                     const std::vector<std::vector<std::string>>& clauses,
                                     const std::set<std::string>& firstLevel, const std::set<std::string>& negated)
{
  for (size_t c = 0; c < clauses.size(); ++c)
    for (const auto& id : clauses[c])
      m_db->AddValidityNode(docId, EntryAddress(id), parent, child, std::to_string(c + 1),
                            negated.count(id) ? "NEIN" : "", firstLevel.count(id) ? "1" : "0");
}

// One counter runs through all documents that ask for a form. Adding, removing or moving such a
// document therefore shifts the content form of those after it.
EContentForm CDemoDatabase::NextForm() { return ContentFormInTurn(m_formTurn++); }

// Returns the two sections shared by the position and work documents. titleKey affects only the
// search text, as the visible headings are the same for all. withValidity adds three paragraphs
// that are each bound to one validity entry.
std::vector<CDemoDatabase::SSection> CDemoDatabase::StandardSections(const std::string& titleKey,
                                                                     bool withValidity) const
{
  const std::string l = m_lang;
  // Builds the attribute that binds a paragraph to an entry, with a leading blank so that it can
  // follow others in the tag. For B1 in language 01 it is GUELT="Qor-Pelvanor/BST/GUL/K101/01/B1".
  auto gk = [&](const std::string& entry) {
    const SAddress a = EntryAddress(entry);
    return std::string(" GUELT=\"") + kBrand + "/" + a.type + "/" + a.hardware + "/" + a.variant + "/" + a.language +
           "/" + a.anchor + "\"";
  };
  SSection prep{"arbeit", "S1", CDocXml::Esc(W("preparation")), "", ""};
  prep.contentXml = CDocXml::Para(CDocXml::Esc(W("step-cost"))) + CDocXml::Para(CDocXml::Esc(W("step-oil"))) +
                    CDocXml::Note("warn.png", CDocXml::Esc(W("caution")), {CDocXml::Esc(W("hot-engine"))});
  // The search text is put together by hand from the unescaped words beside the XML. A paragraph
  // added to the content must be added here as well, or the search will not find it.
  prep.searchText = W(titleKey) + " " + W("step-cost") + " " + W("step-oil") + " " + W("hot-engine") + " " + W("screw");
  SSection work{"arbeit", "S2", CDocXml::Esc(W("work")), "", ""};
  work.contentXml = CDocXml::Para(CDocXml::Esc(W("step-loosen"))) + CDocXml::Para(CDocXml::Esc(W("step-screw")));
  work.searchText = W("step-loosen") + " " + W("step-screw") + " " + W("step-new-screw");
  if (withValidity) {
    // B1's paragraph carries BASIS="1" in front of its validity attribute; the other two have the
    // validity attribute alone.
    work.contentXml += CDocXml::Para(CDocXml::Esc(W("abs-only")), gk("S507")) +
                       CDocXml::Para(CDocXml::Esc(W("b1-only")), " BASIS=\"1\"" + gk("B1")) +
                       CDocXml::Para(CDocXml::Esc(W("b3-only")), gk("B3"));
    work.searchText += " " + W("abs-only") + " " + W("b1-only") + " " + W("b3-only");
  }
  // Comes after the optional paragraphs, so they land in the middle of the section and the table
  // closes it in both variants. The figures in it are kept together by no-break spaces.
  work.contentXml += CDocXml::Para(CDocXml::Esc(W("step-new-screw"))) +
                     CDocXml::Block(W("details"), CDocXml::Table({{CDocXml::Esc(W("screw")), "M\u00a08", "25\u00a0Nm"},
                                                                  {CDocXml::Esc(W("washer")), "8,4", "-"}}));
  return {prep, work};
}

// Writes one row per section and decides which anchor a hit leads to. The position types and SW
// use the document's own anchor, so both sections of POS 1110 0001 are filed under "0001". Other
// types use the section's anchor, so the first section of TD 11 is filed under "S1".
void CDemoDatabase::AddSearchRows(const SAddress& a, const std::string& title, const std::vector<SSection>& sections)
{
  static const std::set<std::string> kPositionTypes = {"POS",   "WRKST-POS", "R-W-HINWEISE",
                                                       "I-POS", "DYN-I-POS", "REPSCH"};
  for (const auto& s : sections) {
    const std::string anchor = kPositionTypes.count(a.type) || s.anchor.empty() || a.type == "SW" ? a.anchor : s.anchor;
    // Differs from the choice above only for a section without an anchor: these three types then
    // keep it empty instead of falling back to the document's.
    const std::string anchorUsed = (a.type == "TD" || a.type == "AD" || a.type == "SERVICEDAT") ? s.anchor : anchor;
    std::string file = a.type + ".XML";
    // One row without file name (read as "<TYPE>.XML").
    if (m_lang == "01" && a.type == "POS" && a.hardware == "1110" && a.anchor == "0002" && a.variant == "K101")
      file.clear();
    m_db->AddSearchRow(Plain(s.searchText), a.type, a.hardware, a.variant, anchorUsed, file, Plain(title));
    ++m_searchTurn;
  }
}

// Stores the document and its search rows from the same sections. title goes into the search rows
// alone, and extraXml is appended raw, so it must be finished markup and its words are not
// searchable.
std::string CDemoDatabase::AddXmlDocument(const SAddress& a, const std::string& title,
                                          const std::vector<SSection>& sections, EContentForm form,
                                          const std::string& extraXml)
{
  CDocXml doc(a.type, a.language);
  for (const auto& s : sections) doc.AddSection(s.style, s.anchor, s.titleXml, s.contentXml);
  doc.AddRaw(extraXml);
  const std::string file = a.type + ".XML";
  const std::string id = m_db->AddDocument(a, file, StoreDocumentXml(doc.Text(), form));
  // Keyed like "11/K101" for linkFrom in AddTools. A second SW document with the same hardware and
  // variant would take the place of the first.
  if (a.type == "SW") m_swIds[a.hardware + "/" + a.variant] = id;
  AddSearchRows(a, title, sections);
  return id;
}

// A document plus the position text that names it. A document that must do without such a text
// goes through AddXmlDocument directly.
std::string CDemoDatabase::AddPosition(const SAddress& a, const std::string& title,
                                       const std::vector<SSection>& sections, const std::string& basis,
                                       const std::string& extraXml)
{
  const std::string id = AddXmlDocument(a, title, sections, NextForm(), extraXml);
  m_db->AddPosText(id, title, basis, "");
  return id;
}

void CDemoDatabase::AddDocuments()
{
  for (const auto& m : m_models) {
    // K401 stays a model without documents, and the all-models entry gets just the SW document
    // below.
    if (m == "MODELLE" || m == "K401") continue;
    AddPositionDocuments(m);
    AddOtherDocuments(m);
  }
  // All-models special tools: Query B unites the tools of every SW/11 document.
  const SAddress sw = Addr("SW", "11", "MODELLE", "");
  AddXmlDocument(sw, W("SW"),
                 {{"text", "S1", CDocXml::Esc(W("SW")), CDocXml::Para(CDocXml::Esc(W("tool-puller"))),
                   W("SW") + " " + W("tool-puller")}},
                 NextForm());
}

// K101 gets the full set with validity trees; the other models get a short list and leave early.
// The positions written through pos have anchor 0001.
void CDemoDatabase::AddPositionDocuments(const std::string& model)
{
  auto sections = [&](const std::string& key, bool validity) { return StandardSections(key, validity); };
  auto pos = [&](const std::string& type, const std::string& hw, const std::string& basis, bool validity,
                 const std::string& extra = std::string()) {
    // The key, such as "POS-1110-0001", picks both the title and the search words, so each type
    // and hardware passed to pos needs a word of that form.
    const std::string key = type + "-" + hw + "-0001";
    return AddPosition(Addr(type, hw, model, "0001"), W(key), sections(key, validity), basis, extra);
  };

  // These models pass false for validity, because EntryAddress builds K101 addresses whatever the
  // model is.
  if (model != "K101") {
    // Fewer documents for the other models. K102 has a workshop document without position text, in a
    // main group: at the root its list is the "KG" heading and the document, which opens directly.
    if (model == "K102") {
      pos("POS", "1110", "", false);
      pos("POS", "1120", "", false);
      // Borrows the words of the 3410 document, since this one sits on main group 34.
      AddXmlDocument(Addr("WRKST-POS", "34", model, "0001"), W("WRKST-POS-3410-0001"),
                     sections("WRKST-POS-3410-0001", false), NextForm());
    } else if (model == "K201") {
      pos("POS", "1110", "", false);
      pos("POS", "1120", "", false);
      AddPosition(Addr("POS", "3410", model, "0001"), W("POS-3410-0001"), sections("POS-3410-0001", false), "");
      pos("DYN-I-POS", "1120", "", false);
    } else if (model == "K301") {
      pos("POS", "1110", "", false);
      pos("POS", "6110", "", false);
      pos("R-W-HINWEISE", "21", "", false);
    }
    return;
  }

  // K101: the positions with their validity scenarios.
  const std::string b = kBrand;
  // One paragraph per kind of link target: documents, a PDF, a picture, pages on disk, a program
  // command, an anchor in the same document and a web address. The targets repeat addresses
  // written elsewhere in this class, so they have to change together. The TD link has no anchor
  // part because that document's anchor is empty. The last paragraph is left unescaped so that its
  // character reference reaches the XML as it is.
  const std::string links =
      "<SECT STYLE=\"text\" ANKER=\"S9\"><TITLE>" + CDocXml::Esc(W("links")) + "</TITLE><SECT-CONTENT>" +
      CDocXml::Para(CDocXml::XRef("POS/1110/K101/" + m_lang + "/0002/POS.XML", CDocXml::Esc(W("POS-1110-0002")))) +
      CDocXml::Para(CDocXml::XRef("POS/1110/K101/" + m_lang + "/0003/POS.XML", CDocXml::Esc(W("POS-1110-0003")))) +
      CDocXml::Para(CDocXml::XRef("TD/11/K101/" + m_lang + "/TD.XML", CDocXml::Esc(W("TD")))) +
      CDocXml::Para(CDocXml::XRef("ZERL/1110/K101/" + m_lang + "/0001/ZERL.XML", CDocXml::Esc(W("ZERL")))) +
      CDocXml::Para(CDocXml::XRef("SERVICEDAT/KG/K101/" + m_lang + "/A/SD_A.pdf", CDocXml::Esc(W("SERVICEDAT")))) +
      CDocXml::Para(CDocXml::Picture("0042.jpg", CDocXml::Esc(W("picture")) + " 0042")) +
      CDocXml::Para("<XREF HREF=\"deriromax::" + b + "/Tools/Unit.htm\">" + CDocXml::Esc(W("tools-page")) + "</XREF>") +
      CDocXml::Para("<XREF HREF=\"deriro::" + b + "/Tools/Unit.htm\">deriro</XREF>") +
      CDocXml::Para("<XREF HREF=\"app:find\">" + CDocXml::Esc(W("find")) + "</XREF>") +
      CDocXml::Para("<XREF ANKER=\"S1\">" + CDocXml::Esc(W("preparation")) + "</XREF>") +
      CDocXml::Para(CDocXml::XRef("REPSCH/61/K101/" + m_lang + "/0001/REPSCH.HTM", CDocXml::Esc(W("REPSCH-61")))) +
      CDocXml::Para("<XREF HREF=\"http://www.example.com/\">" + CDocXml::Esc(W("external")) + "</XREF>") +
      CDocXml::Para("Abstand&#32;5 mm, ä") + "</SECT-CONTENT></SECT>\r\n";

  const std::string p1 = pos("POS", "1110", "", true, links);
  // A second position text on the same document, set apart by its last argument.
  m_db->AddPosText(p1, W("POS-1110-0001-plus"), "", "1");
  // n1(p0): {B1} {B2} {B3}; n2(p1): {S507} {X}; n3(p0): {B3, R01}
  AddValidityGroup(p1, "0000000000", "0000000001", {{"B1"}, {"B2"}, {"B3"}});
  // The parent is the id of the group written just before, which places this group one level below
  // it.
  AddValidityGroup(p1, "0000000001", "0000000002", {{"S507"}, {"X"}});
  AddValidityGroup(p1, "0000000000", "0000000003", {{"B3", "R01"}});
  // The per-type list documents below the position (same adr_id).
  for (const char* t : {"AD", "TD", "BS", "SW", "REPSCH", "WAU"}) {
    CDocXml list(t, m_lang);
    list.AddSection("text", "S1", CDocXml::Esc(W(t)), CDocXml::Para(CDocXml::Esc(W("step-screw"))));
    // AddContent takes the existing address id, so these files lie beside POS.XML under one
    // address and are told apart by file name. They take their turn in the content forms too.
    m_db->AddContent(p1, std::string(t) + ".XML", StoreDocumentXml(list.Text(), NextForm()));
  }
  // A search row of a list document under a position type: the search skips it.
  m_db->AddSearchRow(Plain(W("AD") + " " + W("step-screw")), "POS", "1110", "K101", "0001", "AD.XML", Plain(W("AD")));
  // Two rows of one document part (count 2 in the hit list).
  m_db->AddSearchRow(Plain(W("screw") + " " + W("step-new-screw")), "POS", "1110", "K101", "0001", "POS.XML",
                     Plain(W("POS-1110-0001")));

  // Like pos, but for type POS only, with a free anchor and with the validity paragraphs switched
  // on.
  auto posAt = [&](const std::string& hw, const std::string& anchor, const std::string& basis) {
    const std::string key = "POS-" + hw + "-" + anchor;
    return AddPosition(Addr("POS", hw, model, anchor), W(key), sections(key, true), basis);
  };
  const std::string q2 = posAt("1110", "0002", "");
  AddValidityGroup(q2, "0000000000", "0000000001", {{"B2"}});
  const std::string q3 = posAt("1110", "0003", "");
  AddValidityGroup(q3, "0000000000", "0000000001", {{"S519"}});
  // No validity group is written for 1120, 1310 or 111010: their text has paragraphs bound to
  // entries, while the document itself has no validity nodes.
  const std::string p1120 = posAt("1120", "0001", "1");
  for (const char* t : {"AD", "TD"}) {
    CDocXml list(t, m_lang);
    list.AddSection("text", "S1", CDocXml::Esc(W(t)), CDocXml::Para(CDocXml::Esc(W("step-loosen"))));
    m_db->AddContent(p1120, std::string(t) + ".XML", StoreDocumentXml(list.Text(), NextForm()));
  }
  posAt("1310", "0001", "1");
  const std::string p3410 = posAt("3410", "0001", "1");
  // Both entries fall into clause 1. The row of B2 gets first level "1", the row of L801 gets
  // "NEIN" and first level "0".
  AddValidityGroup(p3410, "0000000000", "0000000001", {{"B2", "L801"}}, {"B2"}, {"L801"});
  const std::string p6110 = posAt("6110", "0001", "");
  // Three clauses of two entries give six rows, numbered 1, 1, 2, 2, 3, 3.
  AddValidityGroup(p6110, "0000000000", "0000000001", {{"B1", "A01"}, {"B2", "U01"}, {"B3", "L801"}});
  posAt("111010", "0001", "");

  const std::string w3410 = pos("WRKST-POS", "3410", "", false);
  // Z001 stands in both clauses and is marked as first level in both, because the mark goes by
  // entry id.
  AddValidityGroup(w3410, "0000000000", "0000000001", {{"Z001", "B1"}, {"Z001", "B2"}}, {"Z001"});
  pos("WRKST-POS", "6110", "", false);
  pos("R-W-HINWEISE", "KG", "", false);
  pos("R-W-HINWEISE", "21", "", false);
  pos("I-POS", "1110", "", false);
  pos("I-POS", "3420", "", false);
  pos("DYN-I-POS", "1120", "", false);

  // Work steps and the list-document address whose tree the saved selection covers.
  const std::string zerl =
      AddXmlDocument(Addr("ZERL", "1110", model, "0001"), W("ZERL"), sections("ZERL", true), NextForm());
  AddValidityGroup(zerl, "0000000000", "0000000001", {{"B2"}});
  AddXmlDocument(Addr("EIN", "1120", model, "0001"), W("EIN"), sections("EIN", false), NextForm());
  // Only an address and its validity nodes are written here; no content belongs to it.
  const std::string posAd = m_db->AddAddress(Addr("POS-AD", "1110", model, "0001"));
  AddValidityGroup(posAd, "0000000000", "0000000001", {{"B1"}, {"B2"}, {"B3"}});
}

// Adds the repair pictures, technical data, service data and SW documents of one model. K101 gets
// the special forms (picture sheets, an HTML page, PDF files), the others a few plain XML
// documents. The SW documents written here are the starting points of the links in AddTools.
void CDemoDatabase::AddOtherDocuments(const std::string& model)
{
  const std::string l = m_lang;
  auto valueSections = [&](const std::string& key) {
    std::vector<SSection> s;
    // The search text has ordinary blanks in "M 8" and "25 Nm" where the table has no-break
    // spaces, so a search typed with the space bar can match.
    SSection a{"daten", "S1", CDocXml::Esc(W(key)), "", W(key) + " " + W("torque") + " " + W("screw") + " M 8 25 Nm"};
    a.contentXml = CDocXml::Table({{CDocXml::Esc(W("torque")), CDocXml::Esc(W("screw")) + " M\u00a08", "25\u00a0Nm"},
                                   {CDocXml::Esc(W("oil-capacity")), "", "3,5 l"}});
    SSection b{"tabelle", "S2", CDocXml::Esc(W("values")), CDocXml::Para(CDocXml::Esc(W("step-oil"))),
               W("values") + " " + W("step-oil")};
    s.push_back(a);
    s.push_back(b);
    return s;
  };
  // The title key is separate from the address, because one word serves several main groups: "TD"
  // is used for 11, 13 and 34.
  auto doc = [&](const std::string& type, const std::string& hw, const std::string& anchor, const std::string& key) {
    return AddXmlDocument(Addr(type, hw, model, anchor), W(key), valueSections(key), NextForm());
  };

  if (model == "K101") {
    // REPSCH 11: four picture sheets (two alike, one without picture reference, one whose title is not first).
    CDocXml::SPictureSection s1;
    s1.anchor = "B1";
    s1.titleXml = CDocXml::Esc(W("node-1110"));
    s1.pictureInstruction = "SECTION.0042.TIF";
    s1.pictureFile = "0042.jpg";
    s1.pictureText = W("picture") + " 0042";
    s1.texts = {W("step-screw"), W("step-loosen")};
    s1.legends = {{W("legend"), "0042.jpg", {{"1", W("screw")}, {"2", W("washer")}, {"3", W("gasket")}}}};
    s1.notes = {{"warn.png", W("hot-engine")}};
    // The copy keeps the anchor, title, texts and legend of the first sheet; the picture and the
    // note are replaced below. A change to s1 above this line therefore reaches both sheets.
    CDocXml::SPictureSection s2 = s1;
    s2.pictureInstruction = "SECTION.0043.TIF";
    s2.pictureFile = "0043.jpg";
    s2.pictureText = W("picture") + " 0043";
    s2.notes = {{"info.png", W("step-oil")}};
    CDocXml::SPictureSection s3;
    s3.anchor = "B3";
    // This field takes finished XML, so the words are escaped one by one and the tags around them
    // stay markup.
    s3.titleXml = "<EMPH>" + CDocXml::Esc(W("node-1120")) + "</EMPH> " + CDocXml::Esc(W("legend"));
    s3.pictureInstruction = "picture.tif";
    s3.texts = {W("step-new-screw")};
    CDocXml::SPictureSection s4;
    s4.anchor = "B4";
    s4.titleXml = CDocXml::Esc(W("node-111010"));
    s4.titleNotFirst = true;
    s4.pictureInstruction = "bild0045";
    s4.pictureFile = "0045.png";
    s4.pictureText = W("picture") + " 0045";
    s4.texts = {W("step-screw")};
    CDocXml rep("REPSCH", m_lang);
    // Picture sheets do not fit into SSection, so the document is built by hand and AddXmlDocument
    // is bypassed. The search entries are collected in the same loop and hold only what
    // AddSearchRows reads, the anchor and the text; title and content stay empty.
    std::vector<SSection> search;
    for (const auto* s : {&s1, &s2, &s3, &s4}) {
      rep.AddPictureSection(*s);
      search.push_back({"bildsch", s->anchor, "", "", W("REPSCH-11") + " " + (s->texts.empty() ? "" : s->texts[0])});
    }
    const SAddress ra = Addr("REPSCH", "11", model, "0001");
    m_db->AddDocument(ra, "REPSCH.XML", StoreDocumentXml(rep.Text(), NextForm()));
    AddSearchRows(ra, W("REPSCH-11"), search);
    // REPSCH 61: an HTML page on disk.
    const std::string r61 = m_db->AddAddress(Addr("REPSCH", "61", model, "0001"));
    m_db->AddNavDat(r61, "REPSCH.HTM");
    // The folders repeat the parts of the address: type, hardware, model, language and anchor.
    // Five steps up from the page's folder lead past 0001, the language, the model, 61 and REPSCH
    // to Qor-Pelvanor, where BILD and Tools are looked up. Another folder level would need another
    // step in both links.
    WriteFile("Datas/Tessid/Qor-Pelvanor/REPSCH/61/" + model + "/" + l + "/0001/REPSCH.HTM",
              "<html><head><meta charset=\"utf-8\"><title>" + W("REPSCH-61") + "</title></head><body><h1>" +
                  W("REPSCH-61") +
                  "</h1><p><img src=\"../../../../../BILD/0046.jpg\" alt=\"\"></p><p><a "
                  "href=\"../../../../../Tools/Unit.htm\">" +
                  W("tools-page") + "</a></p></body></html>\n");

    const std::string td11 = doc("TD", "11", "", "TD");
    AddValidityGroup(td11, "0000000000", "0000000001", {{"B1"}, {"B2"}});
    doc("TD", "13", "", "TD");
    doc("TD", "34", "", "TD");
    doc("AD", "11", "", "AD");
    doc("AD", "21", "", "AD");
    doc("AD", "34", "", "AD");
    // Service data: three PDF variants with first validity entries B1, B3 and none.
    for (const char* v : {"A", "B", "C"}) {
      // The variant letter serves as the anchor, as a folder and in the file name. Variant A gives
      // SD_A.pdf, the target of the link in the first K101 position.
      const std::string id = m_db->AddAddress(Addr("SERVICEDAT", "KG", model, v));
      const std::string file = std::string("SD_") + v + ".pdf";
      m_db->AddNavDat(id, file);
      WriteFile("Datas/Tessid/Qor-Pelvanor/SERVICEDAT/KG/" + model + "/" + l + "/" + v + "/" + file,
                MakePdf("Qor-Pelvanor " + model + " Service data " + v));
      if (std::string(v) == "A") AddValidityGroup(id, "0000000000", "0000000001", {{"B1"}});
      if (std::string(v) == "B") AddValidityGroup(id, "0000000000", "0000000001", {{"B3"}});
    }
    doc("SW", "11", "", "SW");
    doc("SW", "21", "", "SW");
  } else if (model == "K102") {
    const SAddress ra = Addr("REPSCH", "11", model, "0001");
    AddXmlDocument(ra, W("REPSCH-11"), valueSections("REPSCH-11"), NextForm());
    doc("TD", "11", "", "TD");
    // Here the service data is an ordinary XML document with an empty anchor, unlike the PDF files
    // of K101.
    doc("SERVICEDAT", "KG", "", "SERVICEDAT");
    // Recorded as "KG/K102", the key AddTools asks for when it links the tools of this model.
    doc("SW", "KG", "", "SW");
  } else if (model == "K201") {
    AddXmlDocument(Addr("REPSCH", "11", model, "0001"), W("REPSCH-11"), valueSections("REPSCH-11"), NextForm());
    doc("TD", "11", "", "TD");
    doc("TD", "13", "", "TD");
    doc("AD", "11", "", "AD");
  } else if (model == "K301") {
    doc("TD", "11", "", "TD");
  }
}

// Writes the special tools and tool sets, then the links from SW documents to them and from sets
// to their members. The addresses use variant ALLE, so the tools belong to no single model. Must
// run after AddDocuments, which fills m_swIds.
void CDemoDatabase::AddTools()
{
  const std::string l = m_lang;
  auto set = [&](const std::string& a) { return SAddress{"WSATZ", "11", "ALLE", l, a}; };
  auto tool = [&](const std::string& a) { return SAddress{"SPEZW", "11", "ALLE", l, a}; };
  struct STool {
    const char* anchor;
    const char* nr;
    const char* key;
    // Either a number or marks such as "!" and ">"; the value is stored as it stands here.
    const char* order;
    bool plate;
    const char* pic;
  };
  const STool tools[] = {
      {"T001", "83 30 0 413 123", "tool-puller", "83300413123", true, "T001.jpg"},
      {"T002", "83 30 0 413 124", "tool-holder", "83300413124", false, ""},
      {"T003", "83 30 0 413 125", "tool-gauge", "83300413125", true, ""},
      {"T004", "83 30 0 413 126", "tool-press", "!", false, "T004.jpg"},
      {"T005", "83 30 0 413 127", "tool-socket", ">", true, "T005.jpg"},
      {"T006", "83 30 0 413 128", "tool-adapter", "!>", false, ""},
      {"T007", "83 30 0 413 129", "tool-wrench", "83300413129", true, ""},
      {"T008", "83 30 0 413 130", "tool-puller", "83300413130", false, ""},
      {"T009", "83 30 0 413 131", "tool-holder", "83300413131", true, ""},
      {"T010", "83 30 0 413 132", "tool-gauge", "83300413132", false, ""},
      // One number the start of another, in one set: both show, in this order.
      {"T011", "83 30 0 413 12", "tool-holder", "8330041312", false, ""},
      {"T012", "83 30 0 413 12A", "tool-holder", "833004131201", false, ""},
  };
  // Address ids by anchor for the tools of the table and for the sets, needed below for NAV_DAT
  // rows and for links that start at a set.
  std::map<std::string, std::string> ids;
  for (const auto& t : tools) {
    const std::string id = m_db->AddAddress(tool(t.anchor));
    ids[t.anchor] = id;
    // The plate text is converted to the code page first, while the name is handed over in UTF-8.
    m_db->AddTool(id, t.nr, W(t.key), t.order, t.plate ? AsStored(W("plate") + " 3") : "", t.pic);
    if (*t.pic) m_db->AddToolPicture(id, t.pic);
  }
  const struct {
    const char* anchor;
    const char* key;
  } sets[] = {{"WS01", "set-engine"}, {"WS02", "set-empty"}, {"WS03", "set-clutch"}};
  for (const auto& s : sets) {
    const std::string id = m_db->AddAddress(set(s.anchor));
    ids[s.anchor] = id;
    // Adding 2 skips the letters "WS", so WS01 gets the number "83 30 0 490 01".
    m_db->AddTool(id, std::string("83 30 0 490 ") + (s.anchor + 2), W(s.key), "", AsStored(W("plate") + " 1"), "");
  }
  // T001's document: NAV_DAT on the tool, the content on the anchor-less carrier the builder asks for.
  // T007 names a document that has no content (an empty document).
  m_db->AddNavDat(ids["T001"], "T001.XML");
  m_db->AddNavDat(ids["T007"], "T007.XML");
  const std::string carrier = m_db->AddAddress(tool(""));
  CDocXml t001("SW", m_lang);
  t001.AddSection("text", "S1", CDocXml::Esc(W("tool-puller")),
                  CDocXml::Para(CDocXml::Esc(W("step-screw"))) + CDocXml::Para(CDocXml::Picture("0047.jpg", "T001")));
  m_db->AddContent(carrier, "T001.XML", StoreDocumentXml(t001.Text(), NextForm()));

  // Links: SW document -> set or tool, set -> member.
  auto linkFrom = [&](const std::string& type, const std::string& hw, const std::string& variant,
                      const std::vector<std::string>& targets) {
    // The linking address: an SW document or a set.
    std::string from;
    // For a set its anchor arrives in variant and hw is not used. An unknown set throws, whereas a
    // missing SW document merely leaves from empty and the links are skipped.
    if (type == "WSATZ")
      from = ids.at(variant);
    else
      from = m_swIds.count(hw + "/" + variant) ? m_swIds.at(hw + "/" + variant) : std::string();
    if (from.empty()) return;
    // The prefix test picks the kind of target: "WS01" becomes a set address, "T004" a tool
    // address.
    for (const auto& t : targets) m_db->AddLink(from, t.rfind("WS", 0) == 0 ? set(t) : tool(t));
  };
  if (Has("K101")) {
    // WS02 is linked here, but no members are linked from it below, so it stays an empty set.
    linkFrom("SW", "11", "K101", {"WS01", "WS02", "T004", "T005", "T006", "T007", "T001"});
    linkFrom("SW", "21", "K101", {"WS03", "T009"});
  }
  linkFrom("WSATZ", "", "WS01", {"T001", "T002", "T003"});
  linkFrom("WSATZ", "", "WS03", {"T002", "T008", "T011", "T012"});
  if (Has("K102")) linkFrom("SW", "KG", "K102", {"T002", "T010"});
  // 45 more single tools on SW/21/K101 so that the printed tool list runs over 50 rows.
  if (Has("K101") && m_swIds.count("21/K101")) {
    // Anchors run from T101 to T145 and so stay clear of the table's T001 to T012. For i = 1 the
    // number is "83 30 0 511 011" and the order text "83300511001"; odd i also get a plate.
    for (int i = 1; i <= 45; ++i) {
      char anchor[16];
      std::snprintf(anchor, sizeof anchor, "T%03d", 100 + i);
      const std::string id = m_db->AddAddress(tool(anchor));
      m_db->AddTool(id, "83 30 0 5" + std::to_string(10 + i) + " 0" + std::to_string(10 + i),
                    W("tool-socket") + " " + std::to_string(i), "8330051" + std::to_string(1000 + i),
                    i % 2 ? AsStored(W("plate") + " 5") : "", "");
      m_db->AddLink(m_swIds.at("21/K101"), tool(anchor));
    }
  }
}

void CDemoDatabase::AddPages()
{
  // Returns before the images as well, so this database holds neither the pages nor their
  // pictures.
  if (m_lang == "02") return;  // English: hint and preface come from disk
  auto page = [&](const std::string& titleKey, const std::string& textKey, const std::string& image) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + W(titleKey) +
           "</title></head><body>"
           "<p><img src=\"logo.png\" alt=\"Qor-Pelvanor\"></p><h1>" +
           W(titleKey) + "</h1><p><img src=\"" + image + "\" alt=\"\"> " + W(textKey) + "</p></body></html>\n";
  };
  // Both pages name logo.png and hint.png, which have to be stored below under exactly these
  // names.
  m_db->AddHtml(m_lang, "HINWEIS", page("hint-title", "hint-text", "hint.png"));
  m_db->AddHtml(m_lang, "VORWORT", page("preface-title", "preface-text", "hint.png"));
  m_db->AddHtmlImage("logo.png", MakePicture("logo", 160, 48, EPictureFormat::Png));
  m_db->AddHtmlImage("hint.png", MakePicture("symbol-info", 32, 32, EPictureFormat::Png));
}

// The design's texts only. What the program says beyond them (the print preview's "no printer",
// "printing cancelled", "printing failed", "no page chosen"; Yes and No of its questions; the viewer's
// page for a missing file and for a document it cannot show; an address outside the medium; settings
// that cannot be written) comes from its own table (storage/OwnTexts.h), never from a medium.
void CDemoDatabase::AddProgramTexts()
{
  // The language 01 database carries the program texts of 07 as well; the others hold their own
  // language only.
  for (const std::string& lang :
       m_lang == "01" ? std::vector<std::string>{"01", "07"} : std::vector<std::string>{m_lang}) {
    std::istringstream in(ReadResource("texts/prgtext-" + lang + ".txt"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      // A line is the text's id, a tab and the text. The split is at the first tab, so further
      // tabs remain in the text. Empty lines and lines starting with # are passed over, and a line
      // without a tab ends the build.
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) throw std::runtime_error("bad program text line: " + line);
      m_db->AddProgramText(lang, line.substr(0, tab), line.substr(tab + 1));
    }
  }
}

void CDemoDatabase::AddLicence() { m_db->AddLicence(m_lang, LicenceBytes(m_lang, m_codePage)); }

}  // namespace medium
