/*
 * Keeps a hit small by holding numbers: address, file name, label and title are places in the
 * store behind m_texts, and row ids stand for contents that ReadContents fetches on each request.
 * Other texts go into the SHeld block, which the first write creates. AppendKey gives the text by
 * which equal rows are merged, GetLineText a different one for the order of the list; both end
 * with the same address key. A place has a meaning only together with the store it came from.
 */
#include "search/SearchHit.h"

#include "framework/AsciiCase.h"
#include "framework/TextRecord.h"
#include "framework/TrimText.h"
#include "search/ContentSearchQuery.h"
#include "search/SearchHitTexts.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"

#include <cstdlib>
#include <utility>

namespace {

const char* const kSep = "[][";

}  // namespace

CSearchHit::CSearchHit() = default;

// Copies share the text store, so the places stay valid as they are, while the held block and the
// list of further row ids are duplicated and change independently.
CSearchHit::CSearchHit(const CSearchHit& other)
    : CKeyedItem(other),
      CFileNameSource(other),
      m_texts(other.m_texts),
      m_held(other.m_held ? std::make_unique<SHeld>(*other.m_held) : nullptr),
      m_moreRows(other.m_moreRows ? std::make_unique<std::vector<long long>>(*other.m_moreRows) : nullptr),
      m_rowId(other.m_rowId),
      m_address(other.m_address),
      m_fileName(other.m_fileName),
      m_label(other.m_label),
      m_title(other.m_title),
      m_count(other.m_count),
      m_noLiteralMatch(other.m_noLiteralMatch),
      m_header(other.m_header),
      m_allSeries(other.m_allSeries),
      m_groupColumn(other.m_groupColumn),
      m_hasRowId(other.m_hasRowId),
      m_contentInTable(other.m_contentInTable)
{}

CSearchHit& CSearchHit::operator=(const CSearchHit& other)
{
  if (this != &other) {
    // Everything that can fail happens in this copy; the moves and plain assignments after it
    // cannot throw, so the members below are either all replaced or left as they were.
    CSearchHit copy(other);
    m_texts = std::move(copy.m_texts);
    m_held = std::move(copy.m_held);
    m_moreRows = std::move(copy.m_moreRows);
    m_rowId = copy.m_rowId;
    m_address = copy.m_address;
    m_fileName = copy.m_fileName;
    m_label = copy.m_label;
    m_title = copy.m_title;
    m_count = copy.m_count;
    m_noLiteralMatch = copy.m_noLiteralMatch;
    m_header = copy.m_header;
    m_allSeries = copy.m_allSeries;
    m_groupColumn = copy.m_groupColumn;
    m_hasRowId = copy.m_hasRowId;
    m_contentInTable = copy.m_contentInTable;
  }
  return *this;
}

CSearchHit::~CSearchHit() = default;

CSearchHit::CSearchHit(const std::string& brand, const std::string& infoType, const std::string& mainGroup,
                       const std::string& variant, const std::string& language, const std::string& anchor,
                       std::string fileName, std::string text, std::string label, std::string altText,
                       std::string extraText, std::string rowId, int allSeriesFlag, int groupColumnFlag,
                       std::shared_ptr<CSearchHitTexts> texts)
    : m_texts(texts ? std::move(texts) : std::make_shared<CSearchHitTexts>()),
      m_allSeries(allSeriesFlag != 0),
      m_groupColumn(groupColumnFlag != 0)
{
  m_address[kLanguage] = m_texts->Add(TrimmedRightView(language));
  m_address[kType] = m_texts->Add(TrimmedRightView(infoType));
  m_address[kVariant] = m_texts->Add(TrimmedRightView(variant));
  m_address[kGroup] = m_texts->Add(TrimmedRightView(mainGroup));
  m_address[kBrand] = m_texts->Add(TrimmedRightView(brand));
  m_address[kAnchor] = m_texts->Add(TrimmedRightView(anchor));
  m_fileName = m_texts->Add(fileName);
  m_label = m_texts->Add(label);
  if (!text.empty()) Held().text = std::move(text);
  if (!altText.empty()) Held().altText = std::move(altText);
  if (!extraText.empty()) Held().extraText = std::move(extraText);
  if (!rowId.empty()) {
    char* end = nullptr;
    // "42" is kept as the number only. For "0042" the number writes back as "42", so the text is
    // kept as well and GetRowId returns it unchanged. The same goes for "12a", where the parse
    // stops at the letter, and for a value beyond the range, which strtoll clamps.
    m_rowId = std::strtoll(rowId.c_str(), &end, 10);
    m_hasRowId = true;
    // A row id that is no plain decimal number stays as it came.
    if (*end != '\0' || std::to_string(m_rowId) != rowId) Held().rowId = std::move(rowId);
  }
}

int CSearchHit::GetType() const { return CTextRecord::kTypeId; }

// For writers only: readers test m_held themselves, so asking for a text never creates the block.
CSearchHit::SHeld& CSearchHit::Held()
{
  if (!m_held) m_held = std::make_unique<SHeld>();
  return *m_held;
}

std::string_view CSearchHit::View(uint32_t place) const { return m_texts ? m_texts->Get(place) : std::string_view(); }

std::string CSearchHit::Text(uint32_t place) const { return std::string(View(place)); }

void CSearchHit::SetTitle(const std::string& title)
{
  if (!m_texts) m_texts = std::make_shared<CSearchHitTexts>();
  m_title = m_texts->AddOnce(title);
}

void CSearchHit::AddContentRow(long long rowId)
{
  if (!m_moreRows) m_moreRows = std::make_unique<std::vector<long long>>();
  m_moreRows->push_back(rowId);
}

// A text that was set wins over the table. Otherwise every call reads the database again, since
// nothing is stored; the result is empty without a row id or when the reading fails.
std::string CSearchHit::GetText() const
{
  if (m_held && !m_held->text.empty()) return m_held->text;
  if (!m_contentInTable || !m_hasRowId) return std::string();
  std::vector<std::string> first = ReadContents({m_rowId});
  return first.empty() ? std::string() : std::move(first.front());
}

std::string CSearchHit::GetFileName() const { return Text(m_fileName); }

std::string CSearchHit::GetRowId() const
{
  if (!m_hasRowId) return std::string();
  if (m_held && !m_held->rowId.empty()) return m_held->rowId;
  return std::to_string(m_rowId);
}

std::string CSearchHit::GetAltText() const { return m_held ? m_held->altText : std::string(); }

std::string CSearchHit::GetExtraText() const { return m_held ? m_held->extraText : std::string(); }

void CSearchHit::SetText(const std::string& text)
{
  // An empty text creates no block but clears an earlier text. GetText then falls back to the
  // table if the contents are there.
  if (m_held || !text.empty()) Held().text = text;
}

void CSearchHit::SetAltText(const std::string& text)
{
  if (m_held || !text.empty()) Held().altText = text;
}

void CSearchHit::SetHitCount(const std::string& count)
{
  m_count = static_cast<int>(std::strtol(count.c_str(), nullptr, 10));
}

std::vector<std::string> CSearchHit::GetMatchedContents() const
{
  // Once SetContentInTable was called, texts from AddMatchedContent are not returned. The hit's
  // own row id is passed first, then the merged ones in the order they were added.
  if (!m_contentInTable) return m_held ? m_held->contents : std::vector<std::string>();
  std::vector<long long> rows;
  if (m_hasRowId) rows.push_back(m_rowId);
  if (m_moreRows) rows.insert(rows.end(), m_moreRows->begin(), m_moreRows->end());
  return ReadContents(rows);
}

void CSearchHit::AddMatchedContent(std::string text) { Held().contents.push_back(std::move(text)); }

const std::vector<std::string>& CSearchHit::GetMatchedFields() const
{
  static const std::vector<std::string> none;
  return m_held ? m_held->fields : none;
}

void CSearchHit::AddMatchedField(const std::string& text) { Held().fields.push_back(text); }

// A closed database and a failed query both give an empty list, so callers must not count on one
// text per id.
std::vector<std::string> CSearchHit::ReadContents(const std::vector<long long>& rowIds)
{
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return {};
  std::vector<std::string> texts;
  try {
    texts = CContentSearchQuery::ReadContents(app.GetDb(), rowIds);
  } catch (const CppSQLite3Exception& e) {
    app.LogFailure("reading the matched texts of a search hit", e);
    return {};
  }
  for (std::string& text : texts) text = TrimmedBoth(Utf8ToLanguageText(text, std::string()));
  return texts;
}

void CSearchHit::AppendKey(std::string& key) const
{
  AppendKeyOf(key, View(m_address[kType]), View(m_label), View(m_address[kGroup]), View(m_fileName),
              View(m_address[kBrand]), View(m_address[kVariant]), View(m_address[kLanguage]), View(m_address[kAnchor]));
}

// AppendKey comes through here too, so a key made before a hit exists matches the hit's own. Label
// and file name are not trimmed: a padded and an unpadded file name make different keys. With type
// "T", label "L", group "G" and file "F" the added text starts "T[][L[][G[][F[][", and the address
// follows with type and group once more. The views must not point into key, which may move as it
// grows.
void CSearchHit::AppendKeyOf(std::string& key, std::string_view infoType, std::string_view label,
                             std::string_view mainGroup, std::string_view fileName, std::string_view brand,
                             std::string_view variant, std::string_view language, std::string_view anchor)
{
  infoType = TrimmedRightView(infoType);
  mainGroup = TrimmedRightView(mainGroup);
  for (std::string_view part : {infoType, label, mainGroup, fileName}) {
    key += part;
    key += kSep;
  }
  AppendAddressKey(key, brand, variant, language, infoType, mainGroup, anchor);
}

void CSearchHit::AppendAddressKey(std::string& key, std::string_view brand, std::string_view variant,
                                  std::string_view language, std::string_view infoType, std::string_view mainGroup,
                                  std::string_view anchor)
{
  // As a document address record (CTextRecord) makes its key: each field right-trimmed and ended by 0x06.
  for (std::string_view field : {brand, variant, language, infoType, mainGroup, anchor}) {
    key += TrimmedRightView(field);
    key += CTextRecord::kFieldEnd;
  }
}

bool CSearchHit::IsWorkStepType(const std::string& typeName)
{
  const std::string name = UpperAscii(TrimmedRight(typeName));
  for (int i = 0; i < 24; ++i)
    if (name == GetWorkStepCode(i)) return true;
  return false;
}

std::string CSearchHit::GetLineText() const
{
  const std::string fileName = GetFileName();
  const std::string infoType = GetField2();
  std::string type;
  // All work-step types share one type here, so the label decides their order next, not the single
  // code.
  if (IsWorkStepType(infoType)) {
    type = "POS";
  } else {
    // DYN-I-POS sorts with I-POS.
    type = infoType;
    for (size_t at; (at = type.find("DYN-")) != std::string::npos;) type.erase(at, 4);
  }
  // Two characters are padded to four, "12" to "12  ", and KG becomes four spaces, which compare
  // lower than digits and letters. Other lengths stay as they are.
  std::string group = GetField4();
  if (group == "KG")
    group = "    ";
  else if (group.size() == 2)
    group += "  ";
  // For type "T" and file "SW.1" the type part becomes "T-SW.1". Nothing is added when the file
  // name already holds the type, or when the type is empty, which find reports at position 0.
  if (fileName.find(infoType) == std::string::npos) {
    for (const char* prefix : {"SW.", "AD.", "TD.", "BS.", "REPSCH.", "WAU."}) {
      if (fileName.rfind(prefix, 0) == 0) {
        type += "-" + fileName;
        break;
      }
    }
  }
  // Takes off the padding a file name may have brought along; the file name part itself keeps it.
  type = TrimmedBoth(type);
  std::string line = type + kSep + GetLabel() + kSep + group + kSep + fileName + kSep;
  // The address uses the unchanged type and group, so rows alike in the parts above still get
  // different lines if their addresses differ.
  AppendAddressKey(line, View(m_address[kBrand]), View(m_address[kVariant]), View(m_address[kLanguage]),
                   View(m_address[kType]), View(m_address[kGroup]), View(m_address[kAnchor]));
  return line;
}
