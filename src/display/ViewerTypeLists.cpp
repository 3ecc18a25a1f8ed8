/*
 * Works on document paths as text to find the list documents of each type beside a document.
 * OffersTypeButtons judges by the file name whether a document has list buttons, ListPath builds
 * the path of a list directly, and ListDocumentToTest swaps the name inside the path or answers
 * empty when none fits. The disk is not touched, so a returned path may name no file.
 */
#include "display/ViewerTypeLists.h"

#include "framework/AsciiCase.h"
#include "storage/DataPaths.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

size_t LastSeparator(const std::string& path, size_t before = std::string::npos)
{
  const size_t end = before == std::string::npos ? path.size() : before;
  // i stays one above the index looked at, so the unsigned counter can end at 0.
  for (size_t i = end; i > 0; --i)
    if (IsSeparator(path[i - 1])) return i - 1;
  return std::string::npos;
}

}  // namespace

bool ContainsWorkStepCode(const std::string& text, const std::string& suffix)
{
  const std::string upper = UpperAscii(text);
  for (int i = 0; i < kWorkStepCodeCount; ++i) {
    // The suffix is joined as given and must be in upper case to match. An empty code is skipped
    // below, as it would be found in every text.
    const std::string code = GetWorkStepCode(i) + suffix;
    if (!code.empty() && upper.find(code) != std::string::npos) return true;
  }
  return false;
}

const std::array<CViewerTypeLists::SType, CViewerTypeLists::kTypeCount>& CViewerTypeLists::Types()
{
  // The numbers equal the toolbar's control numbers for the list buttons; a change in one place
  // needs the same change in the other.
  static const std::array<SType, kTypeCount> types = {{
      {"AD", "AD.XML", 2023},
      {"TD", "TD.XML", 2025},
      {"BS", "BS.XML", 2026},
      {"SW", "SW.XML", 2027},
      {"REPSCH", "REPSCH.XML", 1211},
      {"WAU", "WAU.XML", 2120},
  }};
  return types;
}

const CViewerTypeLists::SType* CViewerTypeLists::FindType(const std::string& name)
{
  for (const SType& type : Types())
    if (name == type.name) return &type;
  return nullptr;
}

bool CViewerTypeLists::OffersTypeButtons(const std::string& documentPath)
{
  const size_t sep = LastSeparator(documentPath);
  // Only the file name is judged, so a folder named like a type has no effect.
  const std::string file = UpperAscii(sep == std::string::npos ? documentPath : documentPath.substr(sep + 1));
  if (file.find("POS.XML") != std::string::npos || file.find("R-W-HINWEISE.XML") != std::string::npos) return true;
  return ContainsWorkStepCode(file, "") && file.find("BS.XML") == std::string::npos &&
         file.find("WAU.XML") == std::string::npos;
}

std::string CViewerTypeLists::ListPath(const std::string& documentPath, const std::string& typeName)
{
  const SType* type = FindType(typeName);
  const std::string file = type ? type->file : typeName + ".XML";
  const size_t sep = LastSeparator(documentPath);
  // Without a folder there is no place beside the document, and the path comes back unchanged.
  if (sep == std::string::npos) return documentPath;
  return documentPath.substr(0, sep) + "/" + file;
}

std::string CViewerTypeLists::GetDocumentBaseName(const std::string& path)
{
  const std::string upper = UpperAscii(path);
  const size_t xml = upper.find(".XML");
  if (xml == std::string::npos) return std::string();
  const size_t sep = LastSeparator(upper, xml);
  if (sep == std::string::npos) return std::string();
  // For "c/d/bs.xml" sep is 3 and xml is 6, so two characters from 4 on give "BS".
  return upper.substr(sep + 1, xml - sep - 1);
}

std::string CViewerTypeLists::CollapseSeparators(const std::string& path)
{
  // A network path keeps its leading pair.
  const size_t lead = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]) ? 2 : 0;
  std::string out = path.substr(0, lead);
  for (size_t i = lead; i < path.size(); ++i) {
    // A run keeps its first separator: "a//\b" becomes "a/b".
    if (IsSeparator(path[i]) && out.size() > lead && IsSeparator(out.back())) continue;
    out += path[i];
  }
  return out;
}

std::string CViewerTypeLists::ListDocumentToTest(const std::string& documentPath, const std::string& typeName)
{
  const SType* type = FindType(typeName);
  if (!type) return std::string();
  const std::string path = CollapseSeparators(documentPath);
  const std::string upper = UpperAscii(path);
  // The names of the documents that lists lie beside, the longer ones first.
  static const char* const kNames[] = {"DYN-I-POS.XML", "I-POS.XML", "WRKST-POS.XML", "POS.XML", "R-W-HINWEISE.XML"};
  std::string name;
  // "POS.XML" also occurs inside the longer names; tried first, it would turn "I-POS.XML" into
  // "I-TD.XML" for type TD.
  for (const char* candidate : kNames) {
    if (upper.find(candidate) != std::string::npos) {
      name = candidate;
      break;
    }
  }
  if (name.empty()) {
    const std::string base = GetDocumentBaseName(path);
    if (ContainsWorkStepCode(base, "") && base != "BS" && base != "WAU") name = base + ".XML";
  }
  if (name.empty()) return std::string();
  // Replaced where it stands in the path as written: the folders keep their spelling on disk.
  std::string result = path;
  std::string resultUpper = upper;
  // Upper-casing ASCII keeps the length, so a position found in resultUpper holds in result as
  // long as both get the same replacement. The search resumes behind the inserted name; otherwise
  // a name equal to its replacement would be found again without end.
  for (size_t at = resultUpper.find(name); at != std::string::npos;
       at = resultUpper.find(name, at + std::string(type->file).size())) {
    result.replace(at, name.size(), type->file);
    resultUpper.replace(at, name.size(), type->file);
  }
  return result;
}
