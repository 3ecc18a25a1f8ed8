// Feeds arbitrary text to the readers of links and document paths: the viewer's split of a link below
// the brand folder (CViewerLinkHandler::SplitLink), the builder's split of a document path into its
// address (CXmlDocBuilder::SplitDocumentPath) and the control's test of an address it never loads
// (CHtmlCtrl::IsOutsideAddress). The first line is the link; the next six lines, when there are, are
// the address parts (type, hardware, variant, language, anchor, file) of a document path that is built
// as the program builds it and must split back into the same parts.
#include "display/HtmlCtrl.h"
#include "display/ViewerLinkHandler.h"
#include "display/XmlDocBuilder.h"
#include "framework/AsciiCase.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kOwnSchemes[] = {"tessid", "file", "about", "app", "javascript", "image", "deriro", "deriromax"};

[[noreturn]] void Fail(const std::string& what, const std::string& input)
{
  std::fprintf(stderr, "%s: [%s]\n", what.c_str(), input.c_str());
  std::abort();
}

// The scheme a browser reads in the address, lower case; "" when it reads none. Leading and trailing
// blanks and control characters go, tabs and line ends anywhere are dropped, as the URL standard says.
std::string BrowserScheme(const std::string& url)
{
  size_t from = 0, to = url.size();
  while (from < to && static_cast<unsigned char>(url[from]) <= 0x20) ++from;
  while (to > from && static_cast<unsigned char>(url[to - 1]) <= 0x20) --to;
  std::string s;
  for (size_t i = from; i < to; ++i)
    if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r') s += url[i];
  const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (s.empty() || !isAlpha(s[0])) return std::string();
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == ':') return LowerAscii(s.substr(0, i));
    if (!isAlpha(s[i]) && !(s[i] >= '0' && s[i] <= '9') && s[i] != '+' && s[i] != '-' && s[i] != '.')
      return std::string();
  }
  return std::string();
}

bool IsAddressPart(const std::string& part) { return !part.empty() && part.find_first_of("/\\") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (size_t at = 0; at <= input.size();) {
    const size_t end = std::min(input.find('\n', at), input.size());
    lines.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  const std::string& link = lines[0];
  const std::string brand = CAppDatabase::GetBrandFolder();

  // A split link is the part of the link from the brand folder on, cut at its separators.
  const CViewerLinkHandler::SLinkAddress split = CViewerLinkHandler::SplitLink(link);
  if (split.found) {
    const std::string slashed = ToForwardSlashes(link);
    if (split.brandPath.compare(0, brand.size() + 1, brand + "/") != 0 || split.brandPath.size() > slashed.size() ||
        slashed.compare(slashed.size() - split.brandPath.size(), split.brandPath.size(), split.brandPath) != 0)
      Fail("SplitLink took what is not the link's end below the brand folder", link);
    for (const std::string* part : {&split.infoType, &split.hardware, &split.variant, &split.language, &split.anchor})
      if (part->find('/') != std::string::npos) Fail("SplitLink kept a separator in a part", link);
  }
  const CXmlDocBuilder::SDocAddress address = CXmlDocBuilder::SplitDocumentPath(link);
  for (const std::string* part : {&address.brand, &address.infoType, &address.hardware, &address.variant,
                                  &address.language, &address.anchor, &address.file})
    if (part->find('/') != std::string::npos) Fail("SplitDocumentPath kept a separator in a part", link);

  // An address whose scheme a browser would load is refused unless the scheme is one of the program's.
  const std::string scheme = BrowserScheme(link);
  if (scheme.size() > 1 && !CHtmlCtrl::IsOutsideAddress(link)) {
    bool own = false;
    for (const char* s : kOwnSchemes) own = own || scheme == s;
    if (!own) Fail("IsOutsideAddress lets the browser load scheme " + scheme, link);
  }

  // A document path built from its parts splits back into them, as a stored document's path and as a link.
  if (lines.size() < 7) return 0;
  const std::string &type = lines[1], &hardware = lines[2], &variant = lines[3], &language = lines[4],
                    &anchor = lines[5], &file = lines[6];
  for (const std::string* part : {&type, &hardware, &variant, &language, &file})
    if (!IsAddressPart(*part)) return 0;
  if (!anchor.empty() && !IsAddressPart(anchor)) return 0;
  const std::string path =
      GetProductDataPath() + BuildDocumentFolderPath(brand, type, hardware, variant, language, anchor, file);
  const bool shortHardware = type == "TD" || type == "AD";
  const bool noAnchor = anchor.empty() || type == "WSATZ" || type == "SPEZW";
  const CXmlDocBuilder::SDocAddress back = CXmlDocBuilder::SplitDocumentPath(path);
  if (back.brand != brand || back.infoType != UpperAscii(type) ||
      back.hardware != (shortHardware ? hardware.substr(0, 2) : hardware) || back.variant != variant ||
      back.language != language || back.anchor != (noAnchor ? std::string() : anchor) || back.file != file)
    Fail("SplitDocumentPath did not give back the parts of", path);
  if (!noAnchor) {
    const CViewerLinkHandler::SLinkAddress linked = CViewerLinkHandler::SplitLink(path);
    if (!linked.found || linked.brandPath != path.substr(GetProductDataPath().size()) || linked.infoType != type ||
        linked.hardware != (shortHardware ? hardware.substr(0, 2) : hardware) || linked.variant != variant ||
        linked.language != language || linked.anchor != anchor)
      Fail("SplitLink did not give back the parts of", path);
  }
  return 0;
}
