/*
 * Creates document types from their names and builds the parameters that address their documents.
 * CreateFromName picks the subclass, whose constructor stores the blank-filled name through
 * SetName. BuildLookupParameters then combines that name with brand, keys and language, and the
 * subclass's IsNodeKeyed decides whether a hardware field goes in. MatchesType and
 * AlsoMatchedRowType express one "I-POS" rule and have to change together.
 */
#include "model/InfoType.h"

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"
#include "model/InfoTypeAd.h"
#include "model/InfoTypeIPos.h"
#include "model/InfoTypeNamed.h"
#include "model/InfoTypePos.h"
#include "model/InfoTypeRepsch.h"
#include "model/InfoTypeServiceDat.h"
#include "model/InfoTypeSw.h"
#include "model/InfoTypeTd.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"

namespace {

std::string Padded(std::string text)
{
  PadRight(text, CInfoType::kFieldWidth);
  return text;
}

// The one type whose lists also take the rows of another.
constexpr std::string_view kTakesDynamic = "I-POS";
constexpr std::string_view kDynamic = "DYN-I-POS";

}  // namespace

void CInfoType::SetName(const std::string& name)
{
  m_name = name;
  PadRight(m_name, kNameWidth);
}

std::vector<std::string> CInfoType::BuildLookupParameters(const std::string& nodeKey, const std::string& modelTypeKey,
                                                          ELookup lookup) const
{
  // A copy, because it may be cut below: for a name starting with "SW", node "1110" becomes "11".
  std::string hardware = nodeKey;
  // Software documents hang at the main group, whatever node below it is selected.
  if (lookup == ELookup::DocumentFiles && m_name.compare(0, 2, "SW") == 0 && hardware.size() > 2) hardware.resize(2);

  std::vector<std::string> parameters;
  parameters.push_back(Padded(CAppDatabase::GetBrandFolder()));
  parameters.push_back(GetName());
  // Without this field the later ones move up: the variant is at index 3 for node-keyed types, at
  // index 2 for the others.
  if (IsNodeKeyed()) parameters.push_back(Padded(hardware));
  parameters.push_back(Padded(modelTypeKey));
  parameters.push_back(Padded(GetCurrentLanguage()));
  if (IsNodeKeyed() && lookup == ELookup::PositionTexts) parameters.emplace_back();
  return parameters;
}

bool CInfoType::MatchesType(std::string_view requested, std::string_view rowType)
{
  return rowType == requested || (requested == kTakesDynamic && rowType == kDynamic);
}

const std::string& CInfoType::AlsoMatchedRowType(const std::string& requested)
{
  // Static because a reference to it is returned; otherwise the result refers to the caller's
  // argument and lives no longer than that.
  static const std::string dynamic(kDynamic);
  return requested == kTakesDynamic ? dynamic : requested;
}

bool CInfoType::IsWorkStepName(const std::string& name)
{
  const std::string upper = UpperAscii(TrimmedRight(name));
  for (int i = 0; i < kWorkStepCodeCount; ++i)
    if (upper == GetWorkStepCode(i)) return true;
  return false;
}

CInfoType* CInfoType::CreateFromName(const std::string& name)
{
  // These comparisons are exact, so a blank-filled or lower-case name matches none of them; only
  // the work-step test trims and ignores case.
  if (name == "POS") return new CInfoTypePos(0, 0);
  if (name == "WRKST-POS") return new CInfoTypePos(1, 0);
  if (name == "R-W-HINWEISE") return new CInfoTypePos(0, 1);
  if (name == "I-POS") return new CInfoTypeIPos(0);
  if (name == "DYN-I-POS") return new CInfoTypeIPos(1);
  if (name == "AD") return new CInfoTypeAd();
  if (name == "TD") return new CInfoTypeTd();
  if (name == "REPSCH") return new CInfoTypeRepsch();
  if (name == "SERVICEDAT") return new CInfoTypeServiceDat();
  if (name == "SW") return new CInfoTypeSw();
  if (IsWorkStepName(name)) return new CInfoTypeNamed(name);
  return nullptr;
}
