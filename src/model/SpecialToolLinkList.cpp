/*
 * Turns one document address into a keyed list of tool rows read from the SQLite database. Load()
 * checks and trims the address, empties the list and passes on to LoadDocumentLinks(), whose query
 * gives one row for each link. A linked set makes LoadSetMembers() run a second query at the set's
 * own address while the first is still being stepped through. Both loaders build rows with
 * ReadLinkRow(), add kind and parent key and hand them to Append(). DisplayText() later derives
 * the sort text from kind and parent key.
 */
#include "model/SpecialToolLinkList.h"

#include "framework/TrimText.h"
#include "model/OwnedItems.h"
#include "model/SpecialToolItem.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/DocumentPaths.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

namespace {

// Columns of all three: 0 link's address id, 1..5 the linked address (type, hardware, variant,
// language, anchor), 6 its id, 7..11 its tool data, 12 its document file, 13 its picture file.
const char* const kDocumentLinksSql =
    "Select L.adr_id, L.lnk_infotype, L.lnk_hardware, L.lnk_variante, L.lnk_language, L.lnk_anchor, AA.adr_id, "
    "W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel, W.wsatz_bild, ND.file_name, B.filename "
    "FROM ((((ADR_LINK as L inner join ADR as A on L.app_id = A.app_id and L.adr_id = A.adr_id) inner join ADR "
    "as AA on AA.app_id = L.app_id and AA.adr_infotype = L.lnk_infotype and AA.adr_hardware = L.lnk_hardware and "
    "AA.adr_variante = L.lnk_variante and AA.adr_language = L.lnk_language and AA.adr_anchor = L.lnk_anchor) "
    "inner join ADR_WSATZ as W on W.app_id = AA.app_id and AA.adr_id = W.adr_id) left join ADR_SWBILD as B on "
    "W.app_id = B.app_id and W.adr_id = B.adr_id) left join NAV_DAT as ND on AA.adr_id = ND.adr_id and ND.app_id "
    "= AA.app_id where (A.app_id = 1) and A.adr_infotype = ? and A.adr_hardware = ? and (A.adr_variante = ?) and "
    "(A.adr_language = ?) and A.adr_anchor = ? and L.lnk_language = ?;";

// The same for every model of the main group: no variant condition.
const char* const kAllModelsLinksSql =
    "Select L.adr_id, L.lnk_infotype, L.lnk_hardware, L.lnk_variante, L.lnk_language, L.lnk_anchor, AA.adr_id, "
    "W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel, W.wsatz_bild, ND.file_name, B.filename "
    "FROM ((((ADR_LINK as L inner join ADR as A on L.app_id = A.app_id and L.adr_id = A.adr_id) inner join ADR "
    "as AA on AA.app_id = L.app_id and AA.adr_infotype = L.lnk_infotype and AA.adr_hardware = L.lnk_hardware and "
    "AA.adr_variante = L.lnk_variante and AA.adr_language = L.lnk_language and AA.adr_anchor = L.lnk_anchor) "
    "inner join ADR_WSATZ as W on W.app_id = AA.app_id and AA.adr_id = W.adr_id) left join ADR_SWBILD as B on "
    "W.app_id = B.app_id and W.adr_id = B.adr_id) left join NAV_DAT as ND on AA.adr_id = ND.adr_id and ND.app_id "
    "= AA.app_id where (A.app_id = 1) and A.adr_infotype = ? and A.adr_hardware = ? and (A.adr_language = ?) and "
    "A.adr_anchor = ? and L.lnk_language = ?;";

// The single tools linked from a set's own address.
const char* const kSetMembersSql =
    "Select L.adr_id, L.lnk_infotype, L.lnk_hardware, L.lnk_variante, L.lnk_language, L.lnk_anchor, AA.adr_id, "
    "W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel, W.wsatz_bild, N.file_name, B.filename "
    "FROM ((((ADR_LINK as L inner join ADR as A on L.app_id = A.app_id and L.adr_id = A.adr_id) inner join ADR "
    "as AA on AA.adr_infotype = L.lnk_infotype and AA.adr_hardware = L.lnk_hardware and AA.adr_variante = "
    "L.lnk_variante and AA.adr_language = L.lnk_language and AA.adr_anchor = L.lnk_anchor) inner join ADR_WSATZ "
    "as W on W.app_id = AA.app_id and W.adr_id = AA.adr_id) left join NAV_DAT as N on N.app_id = AA.app_id and "
    "N.adr_id = AA.adr_id) left join ADR_SWBILD as B on W.app_id = B.app_id and W.adr_id = B.adr_id where "
    "A.app_id = 1 and A.adr_infotype = ? and A.adr_hardware = ? and A.adr_variante = ? and A.adr_language = ? and "
    "A.adr_anchor = ? and L.lnk_infotype = ?;";

constexpr int kUsageText = 3118;

// Positions in an address vector. kAddressTexts is the count that Load() checks against, so a new
// position goes before it. The brand is not a query parameter; it serves the file paths and the
// rows.
enum EAddress { kBrand, kType, kHardware, kVariant, kLanguage, kAnchor, kAddressTexts };

std::string Field(const CSqlQuery& q, int column) { return q.GetStringField(column, ""); }

// For the failure log: {"a", "b", "c"} gives "a/b/c", and an empty vector gives an empty text.
std::string Describe(const std::vector<std::string>& address)
{
  std::string text;
  for (size_t i = 0; i < address.size(); ++i) text += (i ? "/" : "") + address[i];
  return text;
}

// The tool picture below the brand's picture folder; none for a name that is not a plain file name
// (it could reach outside that folder) or for a file that is missing.
std::string PicturePath(const std::string& fileName)
{
  if (fileName.empty() || !IsPlainFileName(fileName)) return std::string();
  const std::string path = GetProductDataPath() + CAppDatabase::GetBrandFolder() + "/BILD-SW/" + fileName;
  return DocumentFileExists(path) ? path : std::string();
}

// The tool's own document in the folder of its address (no anchor folder for tools and sets).
std::string DocumentPath(const CSqlQuery& q, const std::string& brand)
{
  // The name is trimmed before the test, unlike the picture's. The disk is not asked, so the path
  // returned may name a document that is not there.
  const std::string fileName = TrimmedBoth(Field(q, 12));
  if (!IsPlainFileName(fileName)) return std::string();
  return GetProductDataPath() +
         BuildDocumentFolderPath(brand, Field(q, 1), Field(q, 2), Field(q, 3), Field(q, 4), Field(q, 5), fileName);
}

// One row of the current link; the caller sets kind, parent key and states. Only the description is
// stored in UTF-8; the plate is stored in the language's code page and taken as it is, as the tool
// search takes it.
std::unique_ptr<CSpecialToolItem> ReadLinkRow(const CSqlQuery& q, const std::string& brand)
{
  // The constructor takes the columns in its own order, with the plate (10) straight after the
  // usage text. The order number (9) is not among its arguments and is set afterwards.
  auto row = std::make_unique<CSpecialToolItem>(
      Field(q, 7), Utf8ToLanguageText(Field(q, 8), std::string()), GetProgramText(kUsageText), Field(q, 10),
      Field(q, 11), brand, Field(q, 1), Field(q, 2), Field(q, 3), Field(q, 4), Field(q, 5), DocumentPath(q, brand));
  row->SetPicturePath(PicturePath(Field(q, 13)));
  row->SetOrderNumber(Field(q, 9));
  return row;
}

// The row borrows the document's own address and gets the tool kind, so DisplayText() gives it
// "BA" and it sorts with the single tools, after sets and members.
std::unique_ptr<CSpecialToolItem> MakeSeparatorRow(const std::vector<std::string>& address)
{
  const std::string dashes(CSpecialToolLinkList::kSeparatorTextLength, '-');
  auto row =
      std::make_unique<CSpecialToolItem>(std::string(CSpecialToolLinkList::kSeparatorNumberLength, '-'), std::string(),
                                         dashes, dashes, dashes, address[kBrand], address[kType], address[kHardware],
                                         address[kVariant], address[kLanguage], address[kAnchor], std::string());
  row->SetKindText(CSpecialToolItem::kKindTool);
  return row;
}

}  // namespace

// Clear() has to run here: once the base destructor is running, virtual calls no longer reach this
// class's DeleteAll().
CSpecialToolLinkList::~CSpecialToolLinkList() { Clear(); }

bool CSpecialToolLinkList::DeleteAll() { return DeleteItemsOffTheEnd(*this); }

// The cast gives null for an item of another class, and null stays null, so callers must test the
// result; the same holds for FindTool().
CSpecialToolItem* CSpecialToolLinkList::GetToolAt(int index) const
{
  return dynamic_cast<CSpecialToolItem*>(GetAt(index));
}

CSpecialToolItem* CSpecialToolLinkList::FindTool(const std::string& key) const
{
  return dynamic_cast<CSpecialToolItem*>(Find(key));
}

// With sets keyed "10" and "20" the texts are "A10A", "A10B", "A20A", "A20B" and "BA", which sort
// in that order. Members of one set share one text, so it does not decide the order among them.
std::string CSpecialToolLinkList::DisplayText(int index) const
{
  const CSpecialToolItem* row = GetToolAt(index);
  if (!row) return std::string();
  if (row->GetKindText() == CSpecialToolItem::kKindSet) return "A" + row->GetParentKey() + "A";
  if (row->GetKindText() == CSpecialToolItem::kKindMember) return "A" + row->GetParentKey() + "B";
  return "BA";
}

// The list is given the raw pointer while the unique_ptr still holds the row. The hold is released
// once the list has taken it; releasing first would leak a refused row.
bool CSpecialToolLinkList::Append(std::unique_ptr<CSpecialToolItem> row)
{
  if (!InsertAt(GetCount(), row.get(), true)) return false;
  row.release();  // the list owns it now
  return true;
}

bool CSpecialToolLinkList::Load(std::vector<std::string>& parameters)
{
  if (!CAppDatabase::Instance().IsDatabaseOpen()) return false;
  // Set before the address check, so a load that stops there reports sets as present. With the
  // database closed the flag keeps its earlier value.
  m_hasToolSets = true;
  if (parameters.size() != kAddressTexts) return false;
  // A copy is trimmed and the caller's texts stay as they are. Padding must go before the exact
  // comparison with "MODELLE" below.
  std::vector<std::string> address = parameters;
  for (std::string& text : address) TrimTrailingWhiteSpace(text);
  Clear();
  return LoadDocumentLinks(address, address[kVariant] == "MODELLE");
}

bool CSpecialToolLinkList::LoadDocumentLinks(const std::vector<std::string>& address, bool allModels)
{
  CAppDatabase& app = CAppDatabase::Instance();
  const std::string& brand = address[kBrand];
  bool anySet = false;
  bool anyTool = false;
  try {
    // The values must follow the order of the question marks: six for one model, five for all
    // models, where the variant is left out. The language goes in twice, once for the document's
    // address and once for the language of the link.
    std::vector<CSqlParam> values{address[kType], address[kHardware]};
    if (!allModels) values.emplace_back(address[kVariant]);
    values.insert(values.end(), {address[kLanguage], address[kAnchor], address[kLanguage]});
    for (CSqlQuery q = app.GetDb().ExecQuery(allModels ? kAllModelsLinksSql : kDocumentLinksSql, values); !q.Eof();
         q.NextRow()) {
      const std::string kind = Field(q, 1);
      if (kind == CSpecialToolItem::kKindSet) {
        std::unique_ptr<CSpecialToolItem> row = ReadLinkRow(q, brand);
        row->SetKindText(CSpecialToolItem::kKindSet);
        // LoadSetMembers() gives the members the same column 5 value as parent key, which ties
        // them to this set in DisplayText().
        row->SetParentKey(Field(q, 5));
        row->SetSetState(CSpecialToolItem::kSetClosed);
        // A set whose key is already listed is dropped and its members are not read again;
        // continue still steps the query.
        if (!Append(std::move(row))) continue;
        anySet = true;
        LoadSetMembers({brand, kind, Field(q, 2), Field(q, 3), Field(q, 4), Field(q, 5)});
      } else if (kind == CSpecialToolItem::kKindTool) {
        std::unique_ptr<CSpecialToolItem> row = ReadLinkRow(q, brand);
        row->SetKindText(CSpecialToolItem::kKindTool);
        if (Append(std::move(row))) anyTool = true;
      }
    }
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the special tools of " + Describe(address), "ADR_LINK, ADR, ADR_WSATZ, ADR_SWBILD, NAV_DAT",
                   e);
    // Leaving here skips the separator, and m_hasToolSets keeps the true from Load().
    return false;
  }
  // Sets alone or single tools alone need no separator. With both, it goes to the end of this
  // list; its place after the sets comes from sorting by DisplayText().
  if (!anySet)
    m_hasToolSets = false;
  else if (anyTool)
    Append(MakeSeparatorRow(address));
  return true;
}

bool CSpecialToolLinkList::LoadSetMembers(const std::vector<std::string>& setAddress)
{
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;
  bool anyMember = false;
  try {
    // The last value keeps to links of the tool kind, so a set linked from a set is not followed
    // and the reading ends one level down. The link's language is not a condition here.
    for (CSqlQuery q = app.GetDb().ExecQuery(
             kSetMembersSql, {setAddress[kType], setAddress[kHardware], setAddress[kVariant], setAddress[kLanguage],
                              setAddress[kAnchor], CSpecialToolItem::kKindTool});
         !q.Eof(); q.NextRow()) {
      std::unique_ptr<CSpecialToolItem> row = ReadLinkRow(q, setAddress[kBrand]);
      row->SetKindText(CSpecialToolItem::kKindMember);
      row->SetParentKey(setAddress[kAnchor]);
      row->SetShownFlag(0);
      if (Append(std::move(row))) anyMember = true;
    }
  } catch (const CppSQLite3Exception& e) {
    // The members read so far stay; the document's load goes on with its next link.
    app.LogFailure("reading the members of the tool set " + Describe(setAddress),
                   "ADR_LINK, ADR, ADR_WSATZ, ADR_SWBILD, NAV_DAT", e);
    return false;
  }
  return anyMember;
}
