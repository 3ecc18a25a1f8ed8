#include "search/SearchHit.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"
#include "storage/DataPaths.h"

#include <cstdlib>

namespace {

const char* const kSep = "[][";

}  // namespace

CSearchHit::CSearchHit() = default;

CSearchHit::CSearchHit(const std::string& brand, const std::string& infoType, const std::string& mainGroup,
                       const std::string& variant, const std::string& language, const std::string& anchor,
                       const std::string& fileName, const std::string& text, const std::string& label,
                       const std::string& altText, const std::string& extraText, const std::string& rowId,
                       int allSeriesFlag, int groupColumnFlag)
    : CTextRecord(brand, infoType, mainGroup, variant, language, anchor),
      m_text(text),
      m_fileName(fileName),
      m_rowId(rowId),
      m_label(label),
      m_altText(altText),
      m_extraText(extraText),
      m_allSeries(allSeriesFlag),
      m_groupColumn(groupColumnFlag)
{}

std::string CSearchHit::GetKey() const
{
  return Field2 + kSep + m_label + kSep + Field4 + kSep + m_fileName + kSep + CTextRecord::GetKey();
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
  return type + kSep + m_label + kSep + group + kSep + m_fileName + kSep + CTextRecord::GetKey();
}
