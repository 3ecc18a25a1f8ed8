/*
 * Sorts a clicked address by its text and opens what it names over the current viewer. Handle runs
 * the three link tests in turn and the first match decides. Document links are cut into address
 * parts by SplitLink and go on to the validity flow, a picture gets a page written into the
 * viewer's output folder, and a new-viewer link goes straight to a dialog. The two viewers made
 * here run modally between BeginNested and EndNested of the calling viewer.
 */
#include "display/ViewerLinkHandler.h"

#include <wx/display.h>

#include "controls/InfoMessageDlg.h"
#include "display/DocOpener.h"
#include "display/DocViewHost.h"
#include "display/ImagePage.h"
#include "display/ViewerDlg.h"
#include "display/ViewerTypeLists.h"
#include "display/ViewerValidityFlow.h"
#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The text up to the next "/"; the rest continues behind it. A part without "/" behind it is empty.
std::string TakeFolder(std::string& rest)
{
  const size_t sep = rest.find('/');
  // With no separator left, what remains is dropped, so an address with too few folders leaves its
  // later fields empty instead of failing.
  if (sep == std::string::npos) {
    rest.clear();
    return std::string();
  }
  std::string part = rest.substr(0, sep);
  rest.erase(0, sep + 1);
  return part;
}

}  // namespace

bool CViewerLinkHandler::IsDocumentLink(const std::string& url)
{
  const std::string& brand = CAppDatabase::GetBrandFolder();
  // The brand folder counts only as a whole folder between two separators of the same kind, so a
  // longer name that contains it does not match.
  if (!Contains(url, "\\" + brand + "\\") && !Contains(url, "/" + brand + "/")) return false;
  if (Contains(url, "#")) return false;
  const std::string lower = LowerAscii(url);
  // Compared in lower case, so "A.HTM" is excluded too; ".htm" also covers ".html".
  for (const char* part : {".htm", ".jpg", ".gif", ".png", "image::"})
    if (Contains(lower, part)) return false;
  return true;
}

bool CViewerLinkHandler::IsPictureLink(const std::string& url) { return Contains(url, "image::"); }

bool CViewerLinkHandler::IsNewViewerLink(const std::string& url) { return Contains(url, "deriromax::"); }

bool CViewerLinkHandler::IsValidityType(const std::string& infoType)
{
  const std::string upper = UpperAscii(infoType);
  return Contains(upper, "R-W-HINWEISE") || Contains(upper, "WRKST-POS") || Contains(upper, "POS") ||
         ContainsWorkStepCode(upper, "");
}

CViewerLinkHandler::SLinkAddress CViewerLinkHandler::SplitLink(const std::string& url)
{
  SLinkAddress address;
  const std::string path = ToForwardSlashes(url);
  const std::string brand = CAppDatabase::GetBrandFolder() + "/";
  size_t start = std::string::npos;
  const std::string data = GetProductDataPath();
  // An empty data path is left out because find would match it at 0. The brand folder must follow
  // the data path at once, so that path has to end in its separator. This test goes first: with
  // data "C:/X/data/" and brand "X", the next one would start at 3 instead of 10.
  if (const size_t at = data.empty() ? std::string::npos : path.find(data);
      at != std::string::npos && path.compare(at + data.size(), brand.size(), brand) == 0) {
    start = at + data.size();
  } else if (const size_t inner = path.find("/" + brand); inner != std::string::npos) {
    start = inner + 1;
  } else if (path.compare(0, brand.size(), brand) == 0) {
    start = 0;
  } else if (const size_t scheme = path.find("::" + brand); scheme != std::string::npos) {
    // Skips the two colons: "deriromax::X/a.htm" with brand "X" starts at 11.
    start = scheme + 2;
  }
  if (start == std::string::npos) return address;
  address.found = true;
  address.brandPath = path.substr(start);
  // "X/POS/h1/v1/de/a1/f.xml" gives type POS, hardware h1, variant v1, language de and anchor a1;
  // the file name lands in no field. The calls must keep the folder order, as each one shortens
  // rest.
  std::string rest = address.brandPath.substr(brand.size());
  address.infoType = TakeFolder(rest);
  address.hardware = TakeFolder(rest);
  address.variant = TakeFolder(rest);
  address.language = TakeFolder(rest);
  address.anchor = TakeFolder(rest);
  return address;
}

void CViewerLinkHandler::Handle(const std::string& url)
{
  // Tested first, so a "deriromax::" address that leads through the brand folder to an XML file
  // goes through the validity flow.
  if (IsDocumentLink(url)) {
    OpenDocumentLink(url);
  } else if (IsPictureLink(url)) {
    OpenPicturePage(url);
  } else if (IsNewViewerLink(url)) {
    OpenNewViewer(url);
  }
  // "deriro::" and every other URL: the control has decided, nothing to do here.
}

void CViewerLinkHandler::OpenDocumentLink(const std::string& url)
{
  const SLinkAddress address = SplitLink(url);
  if (!address.found) return;
  // Whatever stood before the brand folder in the link is replaced by the program's own data path.
  const std::string document = GetProductDataPath() + address.brandPath;
  // A PDF below the brand folder is no stored document: the desktop shows it.
  if (GetExtensionKind(document) == "PDF") {
    CDocOpener::ShowPdf(document, m_viewer.GetSettings());
    return;
  }
  CViewerValidityFlow(m_viewer).OpenDocument(document, address);
}

void CViewerLinkHandler::OpenPicturePage(const std::string& url)
{
  const CImagePage::SLink link = CImagePage::ParseLink(url);
  const std::string folder = m_viewer.GetOutputFolder();
  // With an empty folder the page name would become "/Image.htm", at the root of the disk.
  if (folder.empty()) {
    LogError("the picture page for " + link.path + " is not written: the program has no private temporary folder");
    return;
  }
  const std::string pageFile = folder + "/Image.htm";
  const int displayIndex = wxDisplay::GetFromWindow(&m_viewer);
  // A window on no display is measured against the first one, as wxNOT_FOUND is no valid index.
  const wxRect work = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex)).GetClientArea();
  const std::string text = CImagePage::MakeText(link, CImagePage::ScrollValue(link, work.width, work.height));
  if (!CImagePage::Write(pageFile, text)) {
    LogError("writing the picture page " + pageFile + " failed: the picture is not shown");
    return;
  }
  // Declared before the viewer and so destroyed after it, since the viewer keeps only a pointer to
  // its host.
  CDocViewHost host(m_viewer.GetViewHost() ? m_viewer.GetViewHost()->GetSettings() : m_viewer.GetSettings(),
                    m_viewer.GetServices());
  CViewerDlg viewer(&host, m_viewer.GetServices(), pageFile, pageFile, nullptr, nullptr);
  viewer.SetFindButtonVisible(0);
  viewer.SetImagePage(link.path, link.screenWidth, link.screenHeight);
  m_viewer.BeginNested();
  viewer.ShowModal();
  m_viewer.EndNested();
}

void CViewerLinkHandler::OpenNewViewer(const std::string& url)
{
  const SLinkAddress address = SplitLink(url);
  const std::string page = GetProductDataPath() + (address.found ? address.brandPath : url);
  CDocViewHost host(m_viewer.GetViewHost() ? m_viewer.GetViewHost()->GetSettings() : m_viewer.GetSettings(),
                    m_viewer.GetServices());
  CViewerDlg viewer(&host, m_viewer.GetServices(), page, std::string(), nullptr, nullptr);
  m_viewer.BeginNested();
  viewer.ShowModal();
  m_viewer.EndNested();
}
