/*
 * Generates a large language database, sized by SLargeSize, with pseudo-random text drawn from the
 * language's words. The constructor derives the node and model keys; Build opens the database,
 * turns the vocabulary keys into words and runs the Add methods, which write through m_db, a
 * pointer to a local of Build. Entries and documents are written model by model; the first
 * documented model also takes the heavy trees and, in language 01, the huge documents.
 * AddDocuments remembers the SW document ids that AddTools links to tools, so that order must
 * hold.
 */
#include "medium/LargeDatabase.h"

#include "medium/DemoMedium.h"
#include "medium/DemoWords.h"
#include "medium/DocXml.h"
#include "medium/Resources.h"
#include "medium/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

namespace medium {
namespace {

// Positions matter: index 6 (screw) fills the tables and the hits of the huge documents, index 1
// (step-screw) the filler program texts. Add new keys at the end.
const char* const kVocabulary[] = {"step-loosen",  "step-screw", "step-oil", "step-new-screw", "step-cost",
                                   "hot-engine",   "screw",      "washer",   "gasket",         "torque",
                                   "oil-capacity", "values",     "details",  "caution"};
const char* const kNodeWords[] = {"node-11",   "node-13",   "node-21",    "node-34",   "node-61",
                                  "node-1110", "node-1120", "node-1310",  "node-3410", "node-3420",
                                  "node-6110", "node-6120", "node-111010"};
const char* const kToolWords[] = {"tool-puller", "tool-holder",  "tool-gauge", "tool-press",
                                  "tool-socket", "tool-adapter", "tool-wrench"};

// The format must take one long. Output is cut at 31 characters; the longest use, the image tag in
// AddPages, needs 30 with a three digit number.
std::string Num(const char* format, long v)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Month n after 01/2000 as YYYYMM.
std::string Month(int n) { return Num("%04ld", 2000 + n / 12) + Num("%02ld", n % 12 + 1); }

// Ties an entry's address type to the first letter of its anchor and to the key of its text: entry
// 12 uses row 2 and becomes an SA with anchor S0012.
struct SKind {
  const char* kind;
  const char* letter;
  const char* word;
};
// Entry e has kind kKinds[e % 10].
const SKind kKinds[10] = {{"BST", "B", "entry-B3"},        {"BST", "B", "entry-B3"},  {"SA", "S", "entry-S507"},
                          {"SA", "S", "entry-S519"},       {"SA", "S", "entry-S507"}, {"SZ", "Z", "entry-Z001"},
                          {"LA", "L", "entry-L801"},       {"AS", "A", "entry-A01"},  {"BU", "U", "entry-U01"},
                          {"BST-UPDATE", "R", "entry-R01"}};

size_t CodePoints(const std::string& utf8)
{
  size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// FNV-1a with 32 bits. Unlike std::hash its result is fixed for a given text, so seeds and node
// words stay the same between runs and libraries.
uint32_t Hash(const std::string& s)
{
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace

CLargeDatabase::CLargeDatabase(const std::string& root, const std::string& lang, const SLargeSize& size, bool indexes,
                               const SLargePictures& pictures)
    : m_root(root),
      m_lang(lang),
      m_size(size),
      m_indexes(indexes),
      m_pictures(pictures),
      m_codePage(CodePageOfLanguage(lang)),
      m_wordRanks(lang)
{
  // The limits keep key parts at fixed width: main groups run from 10 to at most 99, sub groups
  // from 01 to at most 99. Later code also takes the first main group and divides by the number of
  // sub groups, so neither may be zero.
  if (size.mainGroups < 1 || size.mainGroups > 90 || size.subGroups < 1 || size.subGroups > 99 || size.models < 1 ||
      size.models > 999 || size.documentedModels < 1 || size.documentedModels > size.models)
    throw std::invalid_argument("large medium: sizes out of range");
  for (int i = 0; i < size.mainGroups; ++i) m_mains.push_back(std::to_string(10 + i));
  // With 20 main groups and 10 percent, 2 are left out and 10 to 27 stay documented. The cap at
  // mainGroups - 1 keeps one even at 100 percent, so the modulo in AddDocuments has a divisor
  // above zero.
  const int undocumented = size.mainGroups * size.undocumentedMainPercent / 100;
  m_documentedMains.assign(m_mains.begin(), m_mains.end() - std::min(undocumented, size.mainGroups - 1));
  for (const auto& m : m_mains)
    for (int j = 1; j <= size.subGroups; ++j) m_subs.push_back(m + Num("%02ld", j));
  for (int k = 0; k < std::min<int>(size.level4Nodes, static_cast<int>(m_subs.size())); ++k)
    m_level4.push_back(m_subs[k] + "01");
  // Holds keys until Build swaps in the words, so Build is meant for one run per object.
  for (const char* key : kVocabulary) m_vocabulary.push_back(key);
  m_documented = LargeDocumentedModels(size);
}

const std::string& CLargeDatabase::W(const std::string& key) const { return DemoWord(key, m_lang); }

// Linear congruential step. The low bits of such a generator repeat quickly, so the lowest 8 are
// dropped; 24 bits remain, the width Word counts on.
uint32_t CLargeDatabase::Next()
{
  m_seed = m_seed * 1103515245u + 12345u;
  return m_seed >> 8;
}

std::string CLargeDatabase::Plain(const std::string& utf8) const { return KeepCodePageCharacters(utf8, m_codePage); }

std::string CLargeDatabase::AsStored(const std::string& utf8) const
{
  return Utf8ToCodePageReplacing(utf8, m_codePage);
}

EContentForm CLargeDatabase::NextForm() { return ContentFormInTurn(m_formTurn++); }

void CLargeDatabase::Build()
{
  const std::string dir = m_root + "/Datas/Tessid";
  std::filesystem::create_directories(dir);
  CMediumDb db(dir + "/Tessid" + m_lang + ".db3");
  m_db = &db;
  // The vocabulary as stored (XML) and as searched (fit for the code page), looked up once.
  std::vector<std::string> plain;
  for (const auto& key : m_vocabulary) plain.push_back(Plain(W(key)));
  m_vocabulary.swap(plain);
  m_words.clear();
  for (size_t r = 0; r < m_wordRanks.Size(); ++r) m_words.push_back(Plain(m_wordRanks.Word(r)));
  size_t phraseChars = 0;
  for (const auto& p : m_vocabulary) phraseChars += CodePoints(p);
  // Twice the mean phrase length: 14 phrases with 210 characters give 2 * 210 / 14 = 30. This must
  // come after the swap, because the keys differ in length from the words.
  m_sentenceChars = 2 * phraseChars / m_vocabulary.size();

  db.AddApp(AsStored(W("publisher")), "06/2024", "9.0." + m_lang);
  AddModels();
  AddTree();
  const auto& documented = m_documented;
  for (size_t i = 0; i < documented.size(); ++i) {
    // Restarting the generator per model keeps its draws independent of the models before it; the
    // huge documents written for the first model thus do not alter the sentences of the second.
    m_seed = Hash(m_lang + documented[i]);
    AddEntries(static_cast<int>(i));
    AddDocuments(static_cast<int>(i), i == 0);
  }
  AddTools();
  AddPages();
  AddProgramTexts();
  AddLicence();
  if (m_indexes) db.CreateIndexes();
  db.Analyze();
  db.Close();
  m_db = nullptr;
}

void CLargeDatabase::AddModels()
{
  m_db->AddModel(m_lang, "MODELLE", "ALLE", W("all-models"), "ALLE.jpg");
  m_db->AddLeadType("MODELLE", "ALLE");
  static const char* const kSuffix[] = {" R", " GT", " RS", " S"};
  for (int i = 1; i <= m_size.models; ++i) {
    const std::string key = LargeModelKey(i);
    // Model 1 is "L 1005 GT", model 25 "L 1125 GT USA" and model 30 "L 1150 RS US". At 150, a
    // multiple of both, the first test wins and gives USA.
    std::string name = "L " + std::to_string(1000 + 5 * i) + kSuffix[i % 4];
    if (i % 25 == 0)
      name += " USA";
    else if (i % 30 == 0)
      name += " US";
    const std::string picture = i == 1 ? key + ".jpg" : i == 2 ? key + ".tif" : "";
    m_db->AddModel(m_lang, key, "L" + std::to_string((i - 1) / 25), name, picture);
    m_db->AddLeadType(key, key);
  }
  m_db->AddModelPicture("ALLE.jpg", m_pictures.smallModelPicture);
  m_db->AddModelPicture(LargeModelKey(1) + ".jpg", m_pictures.modelPicture);
}

void CLargeDatabase::AddTree()
{
  // The word follows from the id alone, by the same formula as the title in AddDocuments, so a
  // document's title carries the word of its node.
  auto text = [&](const std::string& id) {
    return W(kNodeWords[Hash(id) % (sizeof kNodeWords / sizeof *kNodeWords)]) + " " + id;
  };
  auto node = [&](const std::string& id, const std::string& parent, const char* def, long sort, bool nodeText) {
    const std::string t = text(id);
    m_db->AddTreeNode(id, parent, def, std::to_string(sort), t);
    if (nodeText) m_db->AddNodeText(id, m_lang, t);
  };
  m_db->AddTreeNode("KG", "Qor", "ALLE", "0", W("node-KG"));
  m_db->AddNodeText("KG", m_lang, W("node-KG"));
  // Sort texts of equal length per level, each after its parent's as text: 1MM0000, 1MMSS00, 1MMSS01.
  size_t l4 = 0;
  for (size_t i = 0; i < m_mains.size(); ++i) {
    // The third main group (i = 2) sorts at 1020000, its sub group 05 at 1020500 and a level 4
    // node below that at 1020501. With at most 90 main and 99 sub groups the text stays seven
    // digits long and no group runs into the next.
    const long mainSort = 1000000 + static_cast<long>(i) * 10000;
    node(m_mains[i], "KG", "HG", mainSort, true);
    for (int j = 1; j <= m_size.subGroups; ++j) {
      const std::string sub = m_mains[i] + Num("%02ld", j);
      // One sub group in ten without node text: the tree's own description shows.
      node(sub, m_mains[i], "UG", mainSort + j * 100, j % 10 != 3);
      // One cursor is enough because m_level4 follows the order of this walk; a mismatch would
      // stop it and leave out the remaining nodes.
      if (l4 < m_level4.size() && m_level4[l4] == sub + "01")
        node(m_level4[l4++], sub, "L4", mainSort + j * 100 + 1, true);
    }
  }
}

SAddress CLargeDatabase::Entry(int model, int e) const
{
  const std::string& key = m_documented[model];
  // A negative e gives anchor X, an address that AddEntries does not write; AddSmallTree uses it
  // for a clause without an entry text.
  if (e < 0) return SAddress{"BST", "GUL", key, m_lang, "X"};
  const SKind& k = kKinds[e % 10];
  return SAddress{k.kind, "GUL", key, m_lang, k.letter + Num("%04ld", e)};
}

void CLargeDatabase::AddEntries(int model)
{
  for (int e = 0; e < m_size.entriesPerModel; ++e) {
    const SKind& k = kKinds[e % 10];
    const SAddress a = Entry(model, e);
    const std::string id = m_db->AddAddress(a);
    std::string from = "000000", to = "999999", au;
    if (e % 10 < 2) {
      // Build states cover half years without gaps: entry 11 has n = (1 * 2 + 1) * 6 = 18, so it
      // runs from 200107 to 200112, right after entry 10 with 200101 to 200106.
      const int n = ((e / 10) * 2 + e % 10) * 6;
      from = Month(n);
      to = Month(n + 5);
    } else if (e % 10 == 9) {
      from = Month(e);
    }
    if (std::string(k.kind) == "SA" || std::string(k.kind) == "LA" || std::string(k.kind) == "BU")
      au = std::to_string(500 + e);
    m_db->AddValidityText(id, Plain(W(k.word)) + " " + a.anchor, "", from, to, au, k.kind, "");
  }
}

const std::string& CLargeDatabase::Word()
{
  // 48 bits: the tail ranks' shares are far below 2^-24.
  const double hi = Next(), lo = Next();
  // Two 24 bit draws form a number below 2^48, which a double holds exactly, so the quotient stays
  // below 1.
  return m_words[m_wordRanks.RankOf((hi * 16777216.0 + lo) / 281474976710656.0)];
}

std::string CLargeDatabase::Sentence()
{
  // As long as two demo phrases, the sentences' content before, give or take 40 %: the documents and
  // the search rows keep their size in every language.
  const size_t target = m_sentenceChars * (6 + Next() % 9) / 10;
  std::string s;
  for (size_t chars = 0; chars + 2 < target || s.empty();) {
    const std::string& w = Word();
    s += w + " ";
    chars += CodePoints(w) + 1;
  }
  return s + std::to_string(10 + Next() % 90) + (Next() % 2 ? " mm." : " Nm.");
}

std::string CLargeDatabase::AddDocument(const SAddress& a, const std::string& title, int sections)
{
  CDocXml doc(a.type, a.language);
  // Search rows of TD and AD point to the single section (S1, S2), those of other types to the
  // anchor of the whole document.
  const bool subAnchors = a.type == "TD" || a.type == "AD";
  std::string search;
  std::vector<std::pair<std::string, std::string>> rows;  // anchor, search text
  for (int s = 0; s < sections; ++s) {
    const std::string anchor = "S" + std::to_string(s + 1);
    const std::string head = m_vocabulary[Next() % m_vocabulary.size()];
    std::string content, text = head;
    for (int p = 0; p < m_size.paragraphsPerSection; ++p) {
      // The XML gets this text escaped while the search row keeps it plain; both use the same
      // sentences, so what is searched also stands in the document.
      const std::string t = Sentence() + " " + Sentence();
      content += CDocXml::Para(CDocXml::Esc(t));
      text += " " + t;
    }
    if (s == 1) content += CDocXml::Table({{CDocXml::Esc(m_vocabulary[6]), "M\u00a08", "25\u00a0Nm"}});
    doc.AddSection(s % 2 ? "daten" : "arbeit", anchor, CDocXml::Esc(head), content);
    rows.emplace_back(subAnchors ? anchor : a.anchor, text);
  }
  const std::string file = a.type + ".XML";
  const std::string id = m_db->AddDocument(a, file, StoreDocumentXml(doc.Text(), NextForm()));
  for (const auto& [anchor, text] : rows) m_db->AddSearchRow(text, a.type, a.hardware, a.variant, anchor, file, title);
  return id;
}

std::string CLargeDatabase::AddPosition(const SAddress& a, const std::string& title, int sections)
{
  const std::string id = AddDocument(a, title, sections);
  m_db->AddPosText(id, title, Next() % 4 == 0 ? "1" : "", "");
  return id;
}

// Uses one block of ten entries, where offsets 0 and 1 are build states and 2 is an SA entry. Turn
// 7 with 30 entries gives q = 1 and entries 10, 11 and 12. The build states hang under the top
// node, the SA entry and the one without text a level below. Fewer than ten entries make no full
// block, so no tree is written.
void CLargeDatabase::AddSmallTree(const std::string& docId, int model, int turn)
{
  const int groups = m_size.entriesPerModel / 10;
  if (groups < 1) return;
  const int q = turn % groups;
  const std::string top = "0000000000", n1 = "0000000001", n2 = "0000000002";
  m_db->AddValidityNode(docId, Entry(model, 10 * q), top, n1, "1", "", "0");
  m_db->AddValidityNode(docId, Entry(model, 10 * q + 1), top, n1, "2", "", "0");
  m_db->AddValidityNode(docId, Entry(model, 10 * q + 2), n1, n2, "1", "", "0");
  m_db->AddValidityNode(docId, Entry(model, -1), n1, n2, "2", "", "0");
}

void CLargeDatabase::AddHeavyTree(const std::string& docId, int model)
{
  const int entries = std::max(1, m_size.entriesPerModel);
  for (int g = 0; g < m_size.heavyGroups; ++g) {
    const std::string child = Num("%010ld", g + 1);
    // Up to four children per node: g = 0 hangs under 0, g = 1 to 4 under node 1, g = 5 under node
    // 2. A parent is thus written before its children.
    const std::string parent = Num("%010ld", g == 0 ? 0 : (g - 1) / 4 + 1);
    for (int c = 1; c <= m_size.heavyClauses; ++c) {
      // The first row names a build state (an entry with a text).
      const int e = (g * m_size.heavyClauses + c) % entries;
      const bool negated = e % 10 >= 2 && e % 10 <= 4 && (g + c) % 7 == 0;
      m_db->AddValidityNode(docId, Entry(model, e), parent, child, std::to_string(c), negated ? "NEIN" : "", "0");
    }
  }
}

void CLargeDatabase::AddDocuments(int model, bool largest)
{
  const std::string key = m_documented[model];
  const int S = static_cast<int>(m_subs.size());
  const int M = static_cast<int>(m_documentedMains.size());
  const int off = model * 37;
  auto sections = [&](int k) { return m_size.sectionsPerDocument + (k % 3 == 0 ? 1 : 0); };
  auto title = [&](const std::string& hw, const std::string& anchor) {
    return Plain(W(kNodeWords[Hash(hw) % (sizeof kNodeWords / sizeof *kNodeWords)])) + " " + hw + " " + anchor;
  };
  auto onSub = [&](const std::string& type, int k, bool position) {
    // Documents go round the sub groups and the anchor rises per round, so one run of k gives no
    // address twice. With 100 sub groups, model 2 (off 74) and k = 30 give idx 104: the fifth sub
    // group, anchor 0002.
    const int idx = k + off;
    const SAddress a{type, m_subs[idx % S], key, m_lang, Num("%04ld", 1 + idx / S)};
    return position ? AddPosition(a, title(a.hardware, a.anchor), sections(k))
                    : AddDocument(a, title(a.hardware, a.anchor), sections(k));
  };

  for (int k = 0; k < m_size.positions; ++k) {
    const std::string id = onSub("POS", k, true);
    if (k < m_size.plusTexts) m_db->AddPosText(id, title(m_subs[(k + off) % S], "+"), "", "1");
    if (largest && k < 2)
      AddHeavyTree(id, model);
    else if (k % std::max(1, m_size.treeEvery) == 0)
      AddSmallTree(id, model, k);
  }
  for (int k = 0; k < m_size.inspections; ++k) {
    const std::string type = k % 7 == 6 ? "DYN-I-POS" : "I-POS";
    // Even k fill the level 4 nodes one by one while some are left: k = 4 takes the third. Odd k
    // and the rest go to sub groups.
    if (k % 2 == 0 && k / 2 < static_cast<int>(m_level4.size())) {
      const SAddress a{type, m_level4[k / 2], key, m_lang, "0001"};
      AddPosition(a, title(a.hardware, a.anchor), sections(k));
    } else {
      onSub(type, k, true);
    }
  }
  for (int k = 0; k < m_size.workshop; ++k) onSub("WRKST-POS", k, true);
  for (int k = 0; k < m_size.notes; ++k) onSub("R-W-HINWEISE", k, true);
  for (int k = 0; k < m_size.perType; ++k) onSub("REPSCH", k, false);
  for (const char* type : {"TD", "AD", "SW"})
    for (int k = 0; k < m_size.perType; ++k) {
      // The first round over the main groups has an empty anchor: with 18 of them, k = 2 gets none
      // and k = 20 the same group with 0001.
      const SAddress a{type, m_documentedMains[k % M], key, m_lang, k / M == 0 ? "" : Num("%04ld", k / M)};
      const std::string id = AddDocument(a, title(a.hardware, a.anchor), sections(k));
      // k = 0 is the first documented main group with an empty anchor, the same address AddTools
      // builds for models that have no SW document.
      if (k == 0 && std::string(type) == "SW") m_firstSw[key] = id;
      if (largest && k == 0 && std::string(type) == "SW") m_toolDocId = id;
    }
  if (largest && m_lang == "01") AddHugeDocuments(key);
}

void CLargeDatabase::AddHugeDocuments(const std::string& model)
{
  static const EContentForm kForms[] = {EContentForm::PlainUtf16Bom, EContentForm::Pak, EContentForm::PlainUtf16NoBom,
                                        EContentForm::PlusPak, EContentForm::Pak};
  const std::string screw = CDocXml::Esc(W("screw"));
  for (size_t i = 0; i < m_size.hugeDocuments.size(); ++i) {
    // Numbers from 9001 keep clear of the ordinary positions, which count up from 0001.
    const SAddress a{"POS", m_subs[0], model, m_lang, Num("%04ld", 9001 + static_cast<long>(i))};
    const std::string title = Plain(W("node-1110")) + " " + a.hardware + " " + a.anchor;
    CDocXml doc("POS", a.language);
    std::string body;
    size_t chars = 0;  // UTF-16 units, about one per byte of these mostly Latin texts
    int hits = 0, section = 0;
    std::vector<std::string> search;
    if (i == 1) {
      for (int s = 0; s < m_size.hugePictureSections; ++s) {
        CDocXml::SPictureSection p;
        p.anchor = "B" + std::to_string(s + 1);
        p.titleXml = CDocXml::Esc(W("picture")) + " " + std::to_string(s + 1);
        p.pictureInstruction = Num("SECTION.%04ld.TIF", 42 + s % 8);
        p.pictureFile = s % 2 ? "0043.jpg" : "0042.jpg";
        p.pictureText = W("picture") + " " + std::to_string(s + 1);
        p.texts = {Sentence(), Sentence()};
        p.legends = {{W("legend"), p.pictureFile, {{"1", W("screw")}, {"2", W("washer")}}}};
        p.notes = {{"warn.png", W("hot-engine")}};
        const std::string xml = CDocXml::PictureSectionXml(p) + "\r\n";
        chars += xml.size();
        doc.AddRaw(xml);
      }
    }
    // The wanted size is in bytes and chars in UTF-16 units, hence the factor 2. The first
    // document also goes on until it has hugeHits; hits grow in tens, so 25 wanted give at least
    // 30.
    while (2 * chars < m_size.hugeDocuments[i] || (i == 0 && hits < m_size.hugeHits)) {
      std::string content, text;
      for (int p = 0; p < 10; ++p) {
        // Every paragraph: one "screw", a kept and a converted character reference.
        const std::string t = Sentence();
        content += CDocXml::Para(CDocXml::Esc(t) + "&#32;" + screw + "&#160;M 8");
        text += " " + t + " " + m_vocabulary[6];
        ++hits;
      }
      const std::string anchor = "S" + std::to_string(++section);
      const std::string head = CDocXml::Esc(W("work")) + " " + std::to_string(section);
      doc.AddSection("arbeit", anchor, head, content);
      chars += content.size() + head.size() + 80;
      if (search.size() < 20) search.push_back(text);
    }
    const std::string id = m_db->AddDocument(a, "POS.XML", StoreDocumentXml(doc.Text(), kForms[i % 5]));
    m_db->AddPosText(id, title, "", "");
    for (const auto& t : search) m_db->AddSearchRow(t, "POS", a.hardware, a.variant, a.anchor, "POS.XML", title);
  }
}

void CLargeDatabase::AddTools()
{
  const std::string hw = m_mains[0];
  auto toolAddr = [&](const std::string& anchor) { return SAddress{"SPEZW", hw, "ALLE", m_lang, anchor}; };
  auto setAddr = [&](const std::string& anchor) { return SAddress{"WSATZ", hw, "ALLE", m_lang, anchor}; };
  int number = 0;
  // The number runs on over single tools, sets and members, which keeps part numbers distinct; odd
  // numbers get a plate text.
  auto addTool = [&](const SAddress& a) {
    const std::string id = m_db->AddAddress(a);
    ++number;
    const std::string word = Plain(W(kToolWords[number % (sizeof kToolWords / sizeof *kToolWords)]));
    m_db->AddTool(id, "83 30 " + Num("%07ld", 4000000 + number), word + " " + std::to_string(number),
                  Num("83%09ld", 300000000 + number),
                  number % 2 ? AsStored(W("plate") + " " + std::to_string(number % 40)) : "", "");
    return id;
  };
  // The tool every model uses, then the single tools and the sets with their members.
  const std::string shared = "T00001";
  addTool(toolAddr(shared));
  for (int t = 2; t <= m_size.singleTools; ++t) addTool(toolAddr(Num("T%05ld", t)));
  for (int s = 1; s <= m_size.toolSets; ++s) {
    const std::string setId = addTool(setAddr(Num("W%04ld", s)));
    for (int m = 1; m <= m_size.setMembers; ++m) {
      // Set 3, member 7 is M000307. Up to 100 members per set the numbers do not overlap.
      const std::string member = Num("M%06ld", s * 100 + m);
      addTool(toolAddr(member));
      m_db->AddLink(setId, toolAddr(member));
    }
  }
  // Empty when no SW document was written for the first model. The shared tool is left out here,
  // as the loop over the models below links it.
  if (!m_toolDocId.empty()) {
    for (int s = 1; s <= m_size.toolSets; ++s) m_db->AddLink(m_toolDocId, setAddr(Num("W%04ld", s)));
    for (int t = 2; t <= m_size.singleTools; ++t) m_db->AddLink(m_toolDocId, toolAddr(Num("T%05ld", t)));
  }
  // Every model's first SW address links the shared tool; undocumented models get an address without a file.
  for (int i = 1; i <= m_size.models; ++i) {
    const std::string key = LargeModelKey(i);
    const SAddress sw{"SW", m_documentedMains[0], key, m_lang, ""};
    const auto first = m_firstSw.find(key);
    const std::string id = first != m_firstSw.end() ? first->second : m_db->AddAddress(sw);
    m_db->AddLink(id, toolAddr(shared));
  }
}

void CLargeDatabase::AddPages()
{
  if (m_lang == "02") return;  // English: hint and preface from disk, as on the demo medium
  std::string images;
  // The pages show at most ten images, but the loop at the end stores the whole list, under the
  // same numbering.
  const size_t shown = std::min<size_t>(10, m_lang == "01" ? m_pictures.htmlImages.size() : 0);
  for (size_t i = 0; i < shown; ++i) images += Num("<img src=\"big%03ld.bmp\" alt=\"\"> ", static_cast<long>(i + 1));
  auto page = [&](const std::string& titleKey, const std::string& textKey) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + W(titleKey) +
           "</title></head><body>"
           "<p><img src=\"logo.png\" alt=\"Qor-Pelvanor\"></p><h1>" +
           W(titleKey) + "</h1><p><img src=\"hint.png\" alt=\"\"> " + W(textKey) + "</p><p>" + images +
           "</p></body></html>\n";
  };
  m_db->AddHtml(m_lang, "HINWEIS", page("hint-title", "hint-text"));
  m_db->AddHtml(m_lang, "VORWORT", page("preface-title", "preface-text"));
  m_db->AddHtmlImage("logo.png", m_pictures.logo);
  m_db->AddHtmlImage("hint.png", m_pictures.hint);
  if (m_lang == "01")
    for (size_t i = 0; i < m_pictures.htmlImages.size(); ++i)
      m_db->AddHtmlImage(Num("big%03ld.bmp", static_cast<long>(i + 1)), m_pictures.htmlImages[i]);
}

void CLargeDatabase::AddProgramTexts()
{
  std::set<std::string> used;
  int rows = 0;
  for (const std::string& lang :
       m_lang == "01" ? std::vector<std::string>{"01", "07"} : std::vector<std::string>{m_lang}) {
    std::string res;
    if (!GetResource("texts/prgtext-" + lang + ".txt", res)) throw std::runtime_error("no program texts for " + lang);
    std::istringstream in(res);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) throw std::runtime_error("bad program text line: " + line);
      m_db->AddProgramText(lang, line.substr(0, tab), line.substr(tab + 1));
      // Rows of 07 loaded along with 01 count towards the total but do not block a number, as the
      // filler rows are stored under m_lang.
      if (lang == m_lang) used.insert(line.substr(0, tab));
      ++rows;
    }
  }
  // Filler texts on numbers the program never asks for, from the top down.
  const std::string word = m_vocabulary[1];
  // If the resource texts already reach programTexts, the loop adds nothing; otherwise it stops at
  // that total or after id 0000.
  for (int id = 9999; id >= 0 && rows < m_size.programTexts; --id) {
    const std::string key = Num("%04ld", id);
    if (used.count(key)) continue;
    m_db->AddProgramText(m_lang, key, word + " " + key);
    ++rows;
  }
}

void CLargeDatabase::AddLicence() { m_db->AddLicence(m_lang, LicenceBytes(m_lang, m_codePage)); }

}  // namespace medium
