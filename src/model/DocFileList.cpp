/*
 * Fills a list with the documents of one variant, read from the database, and tells whether such
 * documents exist. Load gathers them by hardware prefix and adds heading entries for main groups
 * without a document of their own; LoadByHardware takes one exact hardware and weighs the
 * documents' validity against a month. Both read in row order, keep what was read when the
 * database fails, and reverse the list at the end. HasDocument asks the database alone and leaves
 * the list untouched. A record taken out with Remove must be deleted by the code that removed it.
 */
#include "model/DocFileList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "framework/TrimText.h"
#include "model/DocFileRecord.h"
#include "model/HardwareNodes.h"
#include "model/InfoType.h"
#include "model/NodeTextSource.h"
#include "model/OwnedItems.h"
#include "model/ValidityRecord.h"
#include "model/ValidityText.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

namespace {

// Rows come in rowid order: where two rows compete for one entry, the first one wins.
const char* const kDocumentsSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
    "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
    "(A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?) order by A.rowid, N.rowid;";
// The loaders read columns by position, so the four document queries must select the same seven
// columns in the same order.
const char* const kDocumentsAnchorSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
    "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
    "(A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?) and (A.adr_anchor = ?) order by A.rowid, "
    "N.rowid;";
const char* const kHardwareAnchorSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
    "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
    "(A.app_id = 1) and (A.adr_hardware = ?) and (A.adr_variante = ?) and (A.adr_language = ?) and "
    "(A.adr_anchor = ?) order by A.rowid, N.rowid;";
const char* const kHardwareSql =
    "SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, "
    "N.file_name FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where "
    "(A.app_id = 1) and (A.adr_hardware = ?) and (A.adr_variante = ?) and (A.adr_language = ?) order by "
    "A.rowid, N.rowid;";
// First of three steps from a document to its validity: this gives the address of the entry the
// document refers to, the next query turns that address into an id, and the third reads the texts
// and months stored under the id.
const char* const kValidityEntrySql =
    "select NG.nav_infotype, NG.nav_hardware, NG.nav_variante, NG.nav_language, NG.nav_anchor from ADR_NAV_GUL "
    "NG inner join ADR A on NG.adr_id = A.adr_id and A.app_id = NG.app_id where A.app_id = 1 and A.adr_id = ? "
    "order by NG.rowid;";
const char* const kEntryDocumentSql =
    "select distinct A.adr_id from ADR A inner join ADR_NAV_GUL NG on A.app_id = NG.app_id and A.adr_infotype = "
    "NG.nav_infotype and A.adr_hardware = NG.nav_hardware and A.adr_variante = NG.nav_variante and "
    "A.adr_language = NG.nav_language and A.adr_anchor = NG.nav_anchor where A.app_id = 1 and adr_infotype = ? "
    "and adr_hardware = ? and adr_variante = ? and adr_language = ? and adr_anchor = ? order by A.rowid;";
const char* const kValidityTextSql =
    "select TG.title, TG.description, TG.bau_from, TG.bau_to, TG.infotype_id from TEXT_GUL TG inner join ADR A "
    "on TG.adr_id = A.adr_id and A.app_id = TG.app_id where A.app_id = 1 and A.adr_id = ? order by TG.rowid;";
// Whether a document of the type has a NAV_DAT row; the clauses below narrow the hardware. A NULL
// type or hardware counts as "", as the readers of the rows take it.
const char* const kTypeDocumentSql =
    "SELECT 1 FROM ADR as A inner join NAV_DAT as N on N.app_id = A.app_id and N.adr_id = A.adr_id where "
    "(A.app_id = 1) and (A.adr_variante = ?) and (A.adr_language = ?) and ";
// Takes two values: the type asked for and the other row type that counts as a match for it.
const char* const kTypeClause = "(A.adr_infotype in (?, ?))";
const char* const kEmptyTypeClause = "(A.adr_infotype = '' or A.adr_infotype is null)";
const char* const kHardwareClause = " and (A.adr_hardware = ?)";
const char* const kEmptyHardwareClause = " and (A.adr_hardware = '' or A.adr_hardware is null)";
// The bounds only let the address index skip to the prefix; the byte test decides, so that the
// answer is std::string::starts_with's whatever the bounds let through.
const char* const kFromClause = " and (A.adr_hardware >= ?)";
const char* const kBeforeClause = " and (A.adr_hardware < ?)";
// As blobs, both texts are measured and cut in bytes, not characters. The hardware is bound twice
// here, once for the length and once for the comparison.
const char* const kPrefixClause =
    " and (substr(cast(A.adr_hardware as blob), 1, length(cast(? as blob))) = cast(? as blob))";

// As text it is greater than every real month, so it marks an open bound and also serves as the
// start value when the smallest month is searched.
const char* const kOpenMonth = "999999";

std::vector<std::string> Trimmed(const std::vector<std::string>& parameters)
{
  std::vector<std::string> p = parameters;
  for (std::string& text : p) TrimTrailingWhiteSpace(text);
  return p;
}

std::string Field(const CSqlQuery& q, int column) { return q.GetStringField(column, ""); }

// A hardware text of up to two characters as one number: its length and its bytes.
uint32_t GroupCode(std::string_view hardware)
{
  // The length is part of the code, so a one-character text never equals a two-character one: "KG"
  // gives 0x24B47 (length 2, 0x4B, 0x47), "1" gives 0x13100.
  uint32_t code = static_cast<uint32_t>(hardware.size()) << 16;
  for (size_t i = 0; i < hardware.size() && i < 2; ++i)
    code |= static_cast<uint32_t>(static_cast<unsigned char>(hardware[i])) << (i == 0 ? 8 : 0);
  return code;
}

}  // namespace

CDocFileList::~CDocFileList() { Clear(); }

bool CDocFileList::DeleteAll() { return DeleteItemsOffTheEnd(*this); }

CDocRecord* CDocFileList::GetRecordAt(int index) const { return dynamic_cast<CDocRecord*>(GetAt(index)); }

std::string CDocFileList::NodeText(std::string_view hardware) const
{
  return m_nodeTexts ? m_nodeTexts->GetNodeText(hardware) : std::string();
}

// A heading carries only a hardware and its text, with the last constructor argument 1 where
// documents have 0. The list owns it; the answer is null when the list did not take it.
CDocRecord* CDocFileList::AddHeading(const std::string& hardware, bool first)
{
  auto* heading = new CDocFileRecord("", "", hardware, "", "", "", 1);
  heading->SetHardwareText(NodeText(hardware));
  return (first ? InsertFirstOrDelete(*this, heading) : AppendOrDelete(*this, heading)) ? heading : nullptr;
}

bool CDocFileList::HasHardware(const std::string& hardware) const
{
  for (int i = 0; i < GetCount(); ++i) {
    const CDocRecord* record = GetRecordAt(i);
    if (record && record->GetField4() == hardware) return true;
  }
  return false;
}

void CDocFileList::RemoveFlaggedHardware(const std::string& hardware)
{
  // Runs from the end, so that removing an entry does not shift those still to be visited.
  for (int i = GetCount() - 1; i >= 0; --i) {
    CDocRecord* record = GetRecordAt(i);
    if (record && record->GetHeadingFlag() && record->GetField4() == hardware && Remove(record)) delete record;
  }
}

std::string CDocFileList::DisplayText(int index) const
{
  const CKeyedItem* item = GetAt(index);
  if (!item) return std::string();
  if (const auto* validity = dynamic_cast<const CValidityRecord*>(item)) {
    std::string start = validity->GetStartMonth(), end = validity->GetEndMonth();
    TrimTrailingWhiteSpace(start);
    TrimTrailingWhiteSpace(end);
    // A start of "200503" gives "B200503". An open start with a set end gives "B000000", and only
    // a record open at both ends gives "A000000", which sorts before all the others.
    std::string letter = "B";
    if (start == kOpenMonth) {
      start = "000000";
      if (end == kOpenMonth) letter = "A";
    }
    return letter + start;
  }
  const auto* record = dynamic_cast<const CDocRecord*>(item);
  const std::string h = record ? record->GetField4() : std::string();
  if (h == "KG") return "A";
  return CHardwareNodes::RowSortKey(h);
}

bool CDocFileList::Load(std::vector<std::string>& parameters)
{
  // The list is emptied before the checks, so a closed database or a wrong number of parameters
  // leaves it empty.
  Clear();
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return false;
  const std::vector<std::string> p = Trimmed(parameters);
  const size_t count = p.size();
  if (count < 4 || count > 6) return false;

  const std::string& brand = p[0];
  const std::string& type = p[1];
  // Four parameters are brand, type, variant and language; from five on the hardware stands third
  // and moves variant and language back by one; a sixth is the anchor.
  const std::string hardware = count >= 5 ? p[2] : std::string();
  const std::string& variant = p[count >= 5 ? 3 : 2];
  const std::string& language = p[count >= 5 ? 4 : 3];

  // What HasHardware and RemoveFlaggedHardware would find by walking the list, kept as the list
  // fills: the hardware of every entry in it that is a main group (only those are asked), and the
  // heading entry of each hardware.
  // Only hardware of up to two characters is kept there, by its code.
  std::unordered_set<uint32_t> listed;
  // The pointers belong to the list; an entry here must go when its heading is deleted.
  std::unordered_map<uint32_t, CDocRecord*> headings;
  auto addHeading = [&](std::string_view group) {
    if (CDocRecord* heading = AddHeading(std::string(group), false)) {
      // The heading's group counts as listed from now on, so further documents of the group add no
      // second heading.
      listed.insert(GroupCode(group));
      headings.emplace(GroupCode(group), heading);
    }
  };
  try {
    CSqlQuery q = count == 6 ? app.GetDb().ExecQuery(kDocumentsAnchorSql, {variant, language, p[5]})
                             : app.GetDb().ExecQuery(kDocumentsSql, {variant, language});
    // The row's key, made in one buffer: a row the list refuses as a duplicate gets no record.
    std::string key;
    for (; !q.Eof(); q.NextRow()) {
      const std::string_view rowType = q.GetTextField(1), rowHardware = q.GetTextField(2);
      if (!CInfoType::MatchesType(type, rowType)) continue;
      // Hardware "34" lets "34" and "3411" through but not "1134"; "KG" and a call with four
      // parameters let every hardware through.
      if (count != 4 && !rowHardware.starts_with(hardware) && hardware != "KG") continue;
      const std::string_view rowVariant = q.GetTextField(3), rowLanguage = q.GetTextField(4);
      key.clear();
      // The anchor is not part of this key, so of rows that differ in the anchor alone only the
      // first is listed.
      CDocFileRecord::AppendKeyOf(key, brand, rowType, rowHardware, rowVariant, rowLanguage);
      const std::string_view listedHardware = TrimmedRightView(rowHardware);
      const bool appended = AppendNew(key, [&] {
        auto record = std::make_unique<CDocFileRecord>(brand, rowType, rowHardware, rowVariant, rowLanguage,
                                                       q.GetTextField(5), 0);
        record->SetFileName(std::string(q.GetTextField(6)));
        record->SetHardwareText(NodeText(listedHardware));
        return record;
      });
      // Without a hardware parameter the list holds documents only, no headings.
      if (!appended || count == 4) continue;

      const std::string_view group = listedHardware.substr(0, 2);
      // For rows "3411", "3412" and "34" in this order, the first adds the heading "34", the
      // second finds the group listed, and the third, itself the main group, takes the heading out
      // again. Had "34" come first, no heading would have been made.
      if (listedHardware.size() > 2) {
        if (!listed.count(GroupCode(group))) addHeading(group);
      } else {
        listed.insert(GroupCode(listedHardware));
        if (auto heading = headings.find(GroupCode(group)); heading != headings.end()) {
          // The main group has a document of its own now.
          if (Remove(heading->second)) delete heading->second;
          // The map must not keep the pointer to the deleted heading; the group stays in listed,
          // so no later row brings the heading back.
          headings.erase(heading);
        }
      }
    }
  } catch (const CppSQLite3Exception& e) {
    // What was read so far stays.
    app.LogFailure("reading the documents of variant " + variant, "ADR, NAV_DAT", e);
  }
  // Appended in row order; the list shows the last row first.
  Reverse();
  // Added after the reversal so that it stands first. It goes in even when no row matched, and the
  // answer is then true.
  if (hardware == "KG" && !listed.count(GroupCode("KG"))) AddHeading("KG", true);
  return GetCount() > 0;
}

bool CDocFileList::LoadByHardware(std::vector<std::string>& parameters)
{
  CAppDatabase& app = CAppDatabase::Instance();
  // Unlike in Load, a call refused here leaves the list as it was and answers whether it holds
  // anything.
  if (!app.IsDatabaseOpen() || (parameters.size() != 6 && parameters.size() != 7)) return GetCount() > 0;
  const std::vector<std::string> p = Trimmed(parameters);
  const bool withAnchor = p.size() == 7;
  const std::string& brand = p[0];
  const std::string& type = p[1];
  const std::string& hardware = p[2];
  const std::string& variant = p[3];
  const std::string& language = p[4];
  // The month is the last parameter whether or not an anchor stands before it.
  const std::string& month = p.back();

  Clear();
  std::string earliestStart = kOpenMonth;
  // The document without a validity entry, the fallback beside the dated ones. It belongs to the
  // list; with several such rows the last one is kept here.
  CValidityRecord* unrestricted = nullptr;
  CSqlDb& db = app.GetDb();
  try {
    CSqlQuery q = withAnchor ? db.ExecQuery(kHardwareAnchorSql, {hardware, variant, language, p[5]})
                             : db.ExecQuery(kHardwareSql, {hardware, variant, language});
    for (; !q.Eof(); q.NextRow()) {
      const std::string adrId = Field(q, 0), rowType = Field(q, 1), rowHardware = Field(q, 2);
      const std::string rowVariant = Field(q, 3), rowLanguage = Field(q, 4), rowAnchor = Field(q, 5);
      if (!CInfoType::MatchesType(type, rowType)) continue;
      // The record gets the whole path built from the row's address, where Load stores the bare
      // file name.
      const std::string path =
          BuildDocumentFolderPath(brand, rowType, rowHardware, rowVariant, rowLanguage, rowAnchor, Field(q, 6));
      // The new record belongs to the caller until it is handed to the list, so each way out
      // before that has to delete it.
      auto make = [&](const std::string& title, const std::string& from, const std::string& to) {
        auto* record =
            new CValidityRecord(brand, rowType, rowHardware, rowVariant, rowLanguage, rowAnchor, 0, title, from, to);
        record->SetFileName(path);
        return record;
      };

      CSqlQuery entries = db.ExecQuery(kValidityEntrySql, {adrId});
      if (entries.Eof()) {
        CValidityRecord* record = make(GetProgramText(2054), kOpenMonth, kOpenMonth);
        record->SetKind("BST");
        // The pointer is kept only when the list took the record, since it is used again after the
        // loop.
        if (AppendOrDelete(*this, record)) unrestricted = record;
        continue;
      }
      const std::string entryType = Field(entries, 0), entryHardware = Field(entries, 1);
      const std::string entryVariant = Field(entries, 2), entryLanguage = Field(entries, 3);
      const std::string entryAnchor = Field(entries, 4);
      // Only the first validity row counts. Its texts are copied above, so the statement can be
      // released before the next queries run.
      entries = CSqlQuery();
      if (entryAnchor == "X") {
        // An open entry holds for every month; it is a variant like any other, not the fallback.
        CValidityRecord* record = make("", "000000", kOpenMonth);
        // This record leaves earliestStart alone, so it has no part in where the fallback ends.
        record->SetKind(entryType);
        AppendOrDelete(*this, record);
        continue;
      }
      std::string entryId;
      {
        CSqlQuery doc =
            db.ExecQuery(kEntryDocumentSql, {entryType, entryHardware, entryVariant, entryLanguage, entryAnchor});
        // A document whose validity entry has no address row, or no text row below, is left out of
        // the list altogether.
        if (doc.Eof()) continue;
        entryId = Field(doc, 0);
      }
      CSqlQuery text = db.ExecQuery(kValidityTextSql, {entryId});
      if (text.Eof()) continue;
      const std::string from = Field(text, 2);
      CValidityRecord* record = make(Utf8ToLanguageText(Field(text, 0), std::string()), from, Field(text, 3));
      record->SetKind(Field(text, 4));
      record->SetDescription(Utf8ToLanguageText(Field(text, 1), std::string()));
      // Only records valid in the month go on to the list and to earliestStart; this one never
      // reached the list and is deleted here.
      if (!record->Contains(month)) {
        delete record;
        continue;
      }
      if (from < earliestStart) earliestStart = from;
      AppendOrDelete(*this, record);
    }
  } catch (const CppSQLite3Exception& e) {
    // What was read so far stays.
    app.LogFailure("reading the documents of variant " + variant + " for hardware " + hardware,
                   "ADR, NAV_DAT, ADR_NAV_GUL, TEXT_GUL", e);
  }
  // Appended in row order; the list shows the last row first.
  Reverse();

  // A fallback that is the only entry stays open at both ends. Beside others it may only cover the
  // time before the earliest start: with "200503" it would end in "200502". For the month "200506"
  // that is too early and it is removed; an empty month compares lower than any bound, so it stays
  // with the end "200502".
  if (GetCount() > 1 && unrestricted) {
    const std::string before = PreviousMonth(earliestStart);
    if (before < month) {
      if (Remove(unrestricted)) delete unrestricted;
    } else {
      unrestricted->SetEndMonth(before);
    }
  }
  return GetCount() > 0;
}

namespace {

// Texts that start with the prefix sort before this bound, in the byte order of UTF-8 and of UTF-16:
// the prefix up to its last ASCII character below DEL, that character counted up. "" when there is
// no such character.
std::string PrefixBound(const std::string& prefix)
{
  for (size_t i = prefix.size(); i-- > 0;) {
    const auto c = static_cast<unsigned char>(prefix[i]);
    // "34" gives "35". In a "3" followed by a non-ASCII letter, the letter's bytes are skipped and
    // the bound is "4"; it is wider than needed, which the prefix test makes up for.
    if (c < 0x7F) return prefix.substr(0, i) + static_cast<char>(c + 1);
  }
  return std::string();
}

}  // namespace

// Answers 1 when a document has exactly this hardware, or when no hardware was given and any
// document fits; 2 when only documents below the hardware exist; 0 for none, a closed database, a
// wrong number of parameters or a failed query. The brand, first in the list, plays no part.
int CDocFileList::HasDocument(const std::vector<std::string>& parameters)
{
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen() || (parameters.size() != 4 && parameters.size() != 5)) return 0;
  const std::vector<std::string> p = Trimmed(parameters);
  const bool withHardware = p.size() == 5;
  const std::string& type = p[1];
  const std::string hardware = withHardware ? p[2] : std::string();
  const std::string& variant = p[withHardware ? 3 : 2];
  const std::string& language = p[withHardware ? 4 : 3];

  // Each question stops at its first row: a model's thousands of documents are never walked for
  // the type or the node it lacks.
  std::string typeSql = kTypeDocumentSql;
  std::vector<CSqlParam> typeParams{variant, language};
  if (type.empty()) {
    typeSql += kEmptyTypeClause;
  } else {
    typeSql += kTypeClause;
    // The values must follow the order of the question marks: variant, language, the two types,
    // then whatever the hardware clauses need.
    typeParams.insert(typeParams.end(), {type, CInfoType::AlsoMatchedRowType(type)});
  }
  auto exists = [&](const std::string& clauses, const std::vector<CSqlParam>& hardwareParams) {
    std::vector<CSqlParam> params = typeParams;
    params.insert(params.end(), hardwareParams.begin(), hardwareParams.end());
    return !app.GetDb().ExecQuery(typeSql + clauses + " limit 1;", params).Eof();
  };
  try {
    if (!withHardware) return exists("", {}) ? 1 : 0;
    // The exact hardware is asked first, so 1 wins where documents of both sorts exist.
    if (hardware.empty() ? exists(kEmptyHardwareClause, {}) : exists(kHardwareClause, {hardware})) return 1;
    // Every hardware starts with "".
    if (hardware == "KG" || hardware.empty()) return exists("", {}) ? 2 : 0;
    std::string clauses = std::string(kFromClause) + kPrefixClause;
    // One value for the lower bound and two for the prefix test.
    std::vector<CSqlParam> params{hardware, hardware, hardware};
    if (const std::string bound = PrefixBound(hardware); !bound.empty()) {
      clauses = std::string(kFromClause) + kBeforeClause + kPrefixClause;
      // The upper bound's clause stands second, so its value goes between the lower bound and the
      // two prefix values.
      params.insert(params.begin() + 1, bound);
    }
    return exists(clauses, params) ? 2 : 0;
  } catch (const CppSQLite3Exception& e) {
    // A failed query is logged and then looks to the caller like a variant without documents.
    app.LogFailure("looking for documents of variant " + variant, "ADR, NAV_DAT", e);
    return 0;
  }
}
