// Writes a small language database from the input (through the medium library's fixture maker) and
// runs the program's row readers on it, opened as the application's database: the model list, the
// navigation tree, the document lists, the position texts, the validity tree, the special tools and the
// program texts. Each line of the input is one row: its first character names the table, the rest is
// its values separated by "|" (missing values are empty):
//   M language|type key|series|name|picture       model         T id|parent|definition|sort|text|axis  tree
//   G hardware|language|text                      node text     D type|hardware|variant|language|anchor|file
//   P doc|text|basis|plus                         position text V doc|title|text|from|to|order|kind|vin
//   N doc|type|hardware|variant|language|anchor|parent|child|clause|negation|first level  validity node
//   K doc|type|hardware|variant|language|anchor   link          W doc|number|text|order|plate|picture  tool
//   X language|id|text                            program text  L type key|lead type
// "doc" is the number of a D row (from 0) or an address id as it stands. The readers are given the
// addresses of the first D rows and of the medium's usual model and groups.
#include "ScratchFolder.h"
#include "framework/ItemPtrList.h"
#include "framework/Log.h"
#include "framework/TreeNode.h"
#include "medium/MediumDb.h"
#include "model/DocFileList.h"
#include "model/ModelList.h"
#include "model/NavTreeModel.h"
#include "model/PosTextList.h"
#include "model/SpecialToolLinkList.h"
#include "model/ValidityTreeModel.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Rows beyond these add nothing that fewer do not, and each costs an insert.
constexpr size_t kMaxRows = 200;
constexpr size_t kMaxAddresses = 3;

std::vector<std::string> Split(const std::string& text, char separator)
{
  std::vector<std::string> parts;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find(separator, at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

class CRows {
public:
  explicit CRows(medium::CMediumDb& db) : m_db(db) {}

  void Add(char table, const std::vector<std::string>& v)
  {
    const auto f = [&](size_t i) { return i < v.size() ? v[i] : std::string(); };
    const auto address = [&](size_t i) { return medium::SAddress{f(i), f(i + 1), f(i + 2), f(i + 3), f(i + 4)}; };
    switch (table) {
      case 'M': m_db.AddModel(f(0), f(1), f(2), f(3), f(4)); break;
      case 'L': m_db.AddLeadType(f(0), f(1)); break;
      case 'T': m_db.AddTreeNode(f(0), f(1), f(2), f(3), f(4), v.size() > 5 ? f(5) : "HW"); break;
      case 'G': m_db.AddNodeText(f(0), f(1), f(2)); break;
      case 'D': {
        const medium::SAddress a = address(0);
        const std::string id = m_db.AddAddress(a);
        m_db.AddNavDat(id, f(5).empty() ? a.type + ".XML" : f(5));
        m_docs.push_back(id);
        m_addresses.push_back(a);
        break;
      }
      case 'P': m_db.AddPosText(Doc(f(0)), f(1), f(2), f(3)); break;
      case 'V': m_db.AddValidityText(Doc(f(0)), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
      case 'N': m_db.AddValidityNode(Doc(f(0)), address(1), f(6), f(7), f(8), f(9), f(10)); break;
      case 'K': m_db.AddLink(Doc(f(0)), address(1)); break;
      case 'W': m_db.AddTool(Doc(f(0)), f(1), f(2), f(3), f(4), f(5)); break;
      case 'X': m_db.AddProgramText(f(0), f(1), f(2)); break;
      default: break;
    }
  }

  const std::vector<medium::SAddress>& Addresses() const { return m_addresses; }

private:
  std::string Doc(const std::string& ref) const
  {
    if (!ref.empty() && ref.size() < 4 && ref.find_first_not_of("0123456789") == std::string::npos) {
      const size_t n = std::stoul(ref);
      if (n < m_docs.size()) return m_docs[n];
    }
    return ref;
  }

  medium::CMediumDb& m_db;
  std::vector<std::string> m_docs;
  std::vector<medium::SAddress> m_addresses;
};

int CountNodes(const CTreeNode* node)
{
  if (!node) return 0;
  int count = 1;
  for (int i = 0; i < node->GetChildCount(); ++i) count += CountNodes(node->GetChild(i));
  return count;
}

void RunReaders(const std::vector<medium::SAddress>& addresses)
{
  const std::string brand = CAppDatabase::GetBrandFolder();
  CSpracheItem::InstallProgramTexts("01");

  CModelList models;
  std::vector<std::string> none;
  models.LoadFrom(none);

  CNavTreeModel tree;
  std::vector<std::string> treeParameters{"0", "150", "NavDat01", "01", "01", "HW", "QorStamm/", "cdinfo/", ""};
  tree.LoadFrom(treeParameters);
  CountNodes(tree.GetRoot());

  for (const medium::SAddress& a : addresses) {
    std::vector<std::string> five{brand, a.type, a.hardware, a.variant, a.language};
    CDocFileList::HasDocument(five);
    CDocFileList files;
    files.SetNodeTexts(&tree);
    files.LoadFrom(five);
    std::vector<std::string> four{brand, a.type, a.variant, a.language};
    CDocFileList byType;
    byType.LoadFrom(four);
    std::vector<std::string> byHardware{brand, a.type, a.hardware, a.variant, a.language, "2024-05"};
    CDocFileList validityRecords;
    validityRecords.LoadByHardware(byHardware);

    std::vector<std::string> six{brand, a.type, a.hardware, a.variant, a.language, a.anchor};
    CPosTextList positions;
    positions.SetNodeTexts(&tree);
    positions.LoadFrom(six);
    CValidityTreeModel validity;
    validity.LoadFrom(six);
    CountNodes(validity.GetRoot());
    CSpecialToolLinkList tools;
    tools.LoadFrom(six);
    std::vector<std::string> allModels{brand, a.type, a.hardware, "MODELLE", a.language, a.anchor};
    CSpecialToolLinkList toolsOfAll;
    toolsOfAll.LoadFrom(allModels);
    std::vector<std::string> toolDocument{brand, a.type, a.hardware, a.language, a.anchor};
    CModelList toolModels;
    toolModels.LoadSpecialToolModels(toolDocument);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  SetCurrentLanguage("01");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  const std::string path = ScratchFolder() + "/Tessid01.db3";
  std::vector<medium::SAddress> addresses;
  try {
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2024-05", "1.0");
    CRows rows(db);
    const std::vector<std::string> lines = Split(std::string(reinterpret_cast<const char*>(data), size), '\n');
    for (size_t i = 0; i < lines.size() && i < kMaxRows; ++i)
      if (!lines[i].empty()) rows.Add(lines[i][0], Split(lines[i].substr(1), '|'));
    db.Close();
    addresses = rows.Addresses();
  } catch (const std::runtime_error&) {
    // A row the schema refuses (a second key, a value of the wrong kind): no database of a medium.
    return 0;
  }
  if (addresses.size() > kMaxAddresses) addresses.resize(kMaxAddresses);
  addresses.push_back({"POS", "1110", "K101", "01", "0001"});
  addresses.push_back({"SW", "KG", "K101", "01", ""});

  std::string error;
  if (!CAppDatabase::Instance().OpenDatabase(path, error)) return 0;
  RunReaders(addresses);
  CAppDatabase::Instance().Close();
  CTextStore::Instance().Clear();
  return 0;
}
