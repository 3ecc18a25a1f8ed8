#include "search/SearchHit.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"
#include "search/ContentSearchQuery.h"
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

CSearchHit::CSearchHit(const CSearchHit& other)
    : CTextRecord(other),
      m_held(other.m_held ? std::make_unique<SHeld>(*other.m_held) : nullptr),
      m_title(other.m_title),
      m_fileName(other.m_fileName),
      m_label(other.m_label),
      m_moreRows(other.m_moreRows),
      m_rowId(other.m_rowId),
      m_fileNameWidth(other.m_fileNameWidth),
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
    CSearchHit copy(other);
    CTextRecord::operator=(copy);
    m_held = std::move(copy.m_held);
    m_title = std::move(copy.m_title);
    m_fileName = std::move(copy.m_fileName);
    m_label = std::move(copy.m_label);
    m_moreRows = std::move(copy.m_moreRows);
    m_rowId = copy.m_rowId;
    m_fileNameWidth = copy.m_fileNameWidth;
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
                       std::string extraText, std::string rowId, int allSeriesFlag, int groupColumnFlag)
    : CTextRecord(brand, infoType, mainGroup, variant, language, anchor),
      m_fileName(std::move(fileName)),
      m_label(std::move(label)),
      m_allSeries(allSeriesFlag),
      m_groupColumn(groupColumnFlag)
{
  // The blanks of a padded file name are counted, not kept.
  m_fileNameWidth = static_cast<uint32_t>(m_fileName.size());
  m_fileName.erase(m_fileName.find_last_not_of(' ') + 1);
  if (!text.empty()) Held().text = std::move(text);
  if (!altText.empty()) Held().altText = std::move(altText);
  if (!extraText.empty()) Held().extraText = std::move(extraText);
  if (!rowId.empty()) {
    char* end = nullptr;
    m_rowId = std::strtoll(rowId.c_str(), &end, 10);
    m_hasRowId = true;
    // A row id that is no plain decimal number stays as it came.
    if (*end != '\0' || std::to_string(m_rowId) != rowId) Held().rowId = std::move(rowId);
  }
}

CSearchHit::SHeld& CSearchHit::Held()
{
  if (!m_held) m_held = std::make_unique<SHeld>();
  return *m_held;
}

std::string CSearchHit::GetText() const
{
  if (m_held && !m_held->text.empty()) return m_held->text;
  if (!m_contentInTable || !m_hasRowId) return std::string();
  std::vector<std::string> first = ReadContents({m_rowId});
  return first.empty() ? std::string() : std::move(first.front());
}

std::string CSearchHit::GetFileName() const
{
  std::string name = m_fileName;
  if (name.size() < m_fileNameWidth) name.append(m_fileNameWidth - name.size(), ' ');
  return name;
}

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
  if (!m_contentInTable) return m_held ? m_held->contents : std::vector<std::string>();
  std::vector<long long> rows;
  rows.reserve(m_moreRows.size() + 1);
  if (m_hasRowId) rows.push_back(m_rowId);
  rows.insert(rows.end(), m_moreRows.begin(), m_moreRows.end());
  return ReadContents(rows);
}

void CSearchHit::AddMatchedContent(std::string text) { Held().contents.push_back(std::move(text)); }

const std::vector<std::string>& CSearchHit::GetMatchedFields() const
{
  static const std::vector<std::string> none;
  return m_held ? m_held->fields : none;
}

void CSearchHit::AddMatchedField(const std::string& text) { Held().fields.push_back(text); }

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
  for (const std::string* part : {&Field2, &m_label, &Field4, &m_fileName}) {
    key += *part;
    if (part == &m_fileName && m_fileName.size() < m_fileNameWidth)
      key.append(m_fileNameWidth - m_fileName.size(), ' ');
    key += kSep;
  }
  CTextRecord::AppendKey(key);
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
  std::string type;
  if (IsWorkStepType(Field2)) {
    type = "POS";
  } else {
    // DYN-I-POS sorts with I-POS.
    type = Field2;
    for (size_t at; (at = type.find("DYN-")) != std::string::npos;) type.erase(at, 4);
  }
  std::string group = Field4;
  if (group == "KG")
    group = "    ";
  else if (group.size() == 2)
    group += "  ";
  if (fileName.find(Field2) == std::string::npos) {
    for (const char* prefix : {"SW.", "AD.", "TD.", "BS.", "REPSCH.", "WAU."}) {
      if (fileName.rfind(prefix, 0) == 0) {
        type += "-" + fileName;
        break;
      }
    }
  }
  type = TrimmedBoth(type);
  std::string line = type + kSep + m_label + kSep + group + kSep + fileName + kSep;
  CTextRecord::AppendKey(line);
  return line;
}
