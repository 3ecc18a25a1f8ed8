#include "search/SearchHit.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"
#include "storage/DataPaths.h"

#include <cstdlib>
#include <utility>

namespace {

const char* const kSep = "[][";

}  // namespace

CSearchHit::CSearchHit() = default;

CSearchHit::CSearchHit(const std::string& brand, const std::string& infoType, const std::string& mainGroup,
                       const std::string& variant, const std::string& language, const std::string& anchor,
                       std::string fileName, std::string text, std::string label, std::string altText,
                       std::string extraText, std::string rowId, int allSeriesFlag, int groupColumnFlag)
    : CTextRecord(brand, infoType, mainGroup, variant, language, anchor),
      m_text(std::move(text)),
      m_fileName(std::move(fileName)),
      m_rowId(std::move(rowId)),
      m_label(std::move(label)),
      m_altText(std::move(altText)),
      m_extraText(std::move(extraText)),
      m_allSeries(allSeriesFlag),
      m_groupColumn(groupColumnFlag)
{}

void CSearchHit::AppendKey(std::string& key) const
{
  for (const std::string* part : {&Field2, &m_label, &Field4, &m_fileName}) {
    key += *part;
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

void CSearchHit::IncrementHitCount() { m_count = std::to_string(std::strtol(m_count.c_str(), nullptr, 10) + 1); }

std::string CSearchHit::GetLineText() const
{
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
  if (m_fileName.find(Field2) == std::string::npos) {
    for (const char* prefix : {"SW.", "AD.", "TD.", "BS.", "REPSCH.", "WAU."}) {
      if (m_fileName.rfind(prefix, 0) == 0) {
        type += "-" + m_fileName;
        break;
      }
    }
  }
  type = TrimmedBoth(type);
  std::string line = type + kSep + m_label + kSep + group + kSep + m_fileName + kSep;
  CTextRecord::AppendKey(line);
  return line;
}
