#include "model/PosTextList.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/StringIndex.h"
#include "framework/TrimText.h"
#include "model/DocReference.h"
#include "model/HardwareNodes.h"
#include "model/InfoType.h"
#include "model/NodeTextSource.h"
#include "model/OwnedItems.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"

namespace {

// Each position text with its document's files in one pass (a text without a file comes once, file
// columns NULL); the first file by rowid is the document's file name.
const char* const kPositionsSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_anchor, P.description, P.basis_gueltig, P.plus_pos, "
    "P.rowid, A.rowid, N.rowid, N.file_name FROM (TEXT_POS as P inner join ADR as A on P.app_id = A.app_id and "
    "P.adr_id = A.adr_id) left join NAV_DAT as N on N.adr_id = A.adr_id and N.app_id = A.app_id where (A.app_id "
    "= 1) and (A.adr_language = ?) and (A.adr_variante = ?) order by P.rowid, A.rowid, N.rowid;";

}  // namespace

CPosTextList::~CPosTextList() { Clear(); }

bool CPosTextList::DeleteAll() { return DeleteItemsOffTheEnd(*this); }

CDocReference* CPosTextList::GetReferenceAt(int index) const { return dynamic_cast<CDocReference*>(GetAt(index)); }

std::string CPosTextList::DisplayText(int index) const
{
  const CDocReference* item = GetReferenceAt(index);
  if (!item) return std::string();
  const std::string h = item->GetField4();
  if (h == "KG") return item->GetHeadingFlag() ? "AA" : "AB";
  // The document list's order, so that the chooser orders a node alike in either list.
  return CHardwareNodes::RowSortKey(h);
}

bool CPosTextList::Load(std::vector<std::string>& parameters)
{
  Clear();
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen() || (parameters.size() != 6 && parameters.size() != 4)) return false;
  const bool byNode = parameters.size() == 6;
  std::vector<std::string> p = parameters;
  for (size_t i = 0; i < p.size(); ++i)
    if (!(byNode && i == 5)) TrimTrailingWhiteSpace(p[i]);
  const std::string& brand = p[0];
  const std::string& type = p[1];
  const std::string hardware = byNode ? p[2] : std::string();
  const std::string& variant = p[byNode ? 3 : 2];
  const std::string& language = p[byNode ? 4 : 3];
  const bool exactHardware = byNode && !p[5].empty();
  const bool anyHardware = type == "I-POS" || type == "DYN-I-POS" ||
                           (hardware == "KG" && (type == "POS" || type == "WRKST-POS" || type == "R-W-HINWEISE"));

  // A plus text belongs to the position text of its own document (same adr_id, so the same anchor).
  std::unordered_map<std::string, std::string> plusTexts;
  // Every position taken with its adr_id, in row order: few rows have a plus text, so the lookup by
  // adr_id is made for those alone, after the rows.
  std::vector<std::pair<std::string, CDocReference*>> positions;
  // The hardware that has its heading: looked up for every row, in one open-addressed table.
  CStringIndex<bool> headed;
  bool complete = true;
  CSqlDb& db = app.GetDb();
  try {
    // The descriptions are in the current language's code page.
    const int codePage = GetLanguageCodePage();
    bool first = true;
    long long lastText = 0, lastDocument = 0;
    for (CSqlQuery q = db.ExecQuery(kPositionsSql, {language, variant}); !q.Eof(); q.NextRow()) {
      // Further files of the same text and document add nothing: the first one names the file.
      const long long text = q.GetInt64Field(7), document = q.GetInt64Field(8);
      if (!first && text == lastText && document == lastDocument) continue;
      first = false;
      lastText = text;
      lastDocument = document;
      const std::string_view rowType = q.GetTextField(1), rowHardware = q.GetTextField(2);
      if (!CInfoType::MatchesType(type, rowType)) continue;
      if (byNode && !anyHardware) {
        const bool passes = exactHardware ? rowHardware == hardware : rowHardware.starts_with(hardware);
        if (!passes) continue;
      }
      // A position whose document has no file is left out.
      if (q.IsNullField(9)) continue;
      std::string adrId(q.GetTextField(0));
      std::string description = Utf8ToCodePage(q.GetTextField(4), codePage);
      if (q.GetTextField(6) == "1") {
        plusTexts[adrId] = std::move(description);
        continue;
      }
      auto* position =
          new CDocReference(brand, rowType, rowHardware, variant, language, q.GetTextField(3), q.GetTextField(5), 0);
      position->SetDescription(std::move(description));
      position->SetFileName(q.GetStringField(10, ""));
      // Appended in row order and turned round below: the first in list order is the last row.
      if (AppendOrDelete(*this, position)) positions.emplace_back(std::move(adrId), position);
      // A heading's key comes from its hardware and that hardware's text alone, and nothing leaves
      // the list while it fills: a hardware's second heading would be refused.
      if (!byNode) continue;
      if (bool& hasHeading = headed[rowHardware]; !hasHeading) {
        hasHeading = true;
        auto* heading = new CDocReference("", "", rowHardware, "", "", "", "", 1);
        heading->SetDescription(m_nodeTexts ? m_nodeTexts->GetNodeText(heading->GetField4()) : std::string());
        AppendOrDelete(*this, heading);
      }
    }
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the position texts of variant " + variant, "TEXT_POS, ADR, NAV_DAT", e);
    complete = false;
  }
  Reverse();
  // The plus text goes to the last position of its document.
  for (auto it = positions.rbegin(); it != positions.rend() && !plusTexts.empty(); ++it) {
    auto text = plusTexts.find(it->first);
    if (text == plusTexts.end()) continue;
    it->second->SetAdditionalText(text->second);
    plusTexts.erase(text);
  }
  return complete;
}
