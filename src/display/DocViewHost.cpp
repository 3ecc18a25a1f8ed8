#include "display/DocViewHost.h"

#include <wx/textctrl.h>
#include <wx/window.h>

#include "controls/WxText.h"
#include "display/FindDlg.h"
#include "display/FindLink.h"
#include "display/ViewerServices.h"
#include "framework/Log.h"
#include "model/PublicationInfo.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/MediumLimits.h"
#include "storage/FileSystem.h"
#include "storage/SqlBinary.h"
#include "storage/TempFolder.h"
#include "storage/TempFolderItem.h"

namespace {

// Decodes an encoded byte column of the current row and writes it when it has at most maxBytes and
// fits in what is left of the budget, which it takes; false when nothing was written, tooLarge when
// the bounds refused it.
bool WriteColumn(const CSqlQuery& query, int column, const std::string& path, size_t maxBytes, uint64_t& budget,
                 bool& tooLarge)
{
  tooLarge = false;
  int count = 0;
  const unsigned char* encoded = query.GetBlobField(column, count);
  if (!encoded || count <= 0) return false;
  // A unit is one or two bytes after the offset byte: a column this long is more than the bound allows,
  // refused before it is decoded.
  const size_t least = (static_cast<size_t>(count) - 1) / 2;
  if (least > maxBytes || least > budget) {
    tooLarge = true;
    return false;
  }
  CSqlBinary binary;
  binary.SetEncoded(encoded, count);
  const unsigned char* bytes = binary.GetBinary();
  // An offset byte alone decodes to nothing: an empty column as well.
  const int length = binary.GetBinaryLength();
  if (length <= 0) return false;
  if (static_cast<size_t>(length) > maxBytes || static_cast<uint64_t>(length) > budget) {
    tooLarge = true;
    return false;
  }
  if (!WriteFileReplacing(path, bytes, static_cast<size_t>(length))) return false;
  budget -= static_cast<uint64_t>(length);
  return true;
}

}  // namespace

CDocViewHost::CDocViewHost(CAppSettings* settings, IViewerServices& services)
    : m_dataFolder(GetDataPath()), m_settings(settings), m_services(services)
{}

// The HTML control belongs to the viewer's window. The find window and its link belong to the viewer
// that opened the window, which destroys them when it closes; one that the host still holds searches
// nothing once the host is gone and goes with it.
CDocViewHost::~CDocViewHost()
{
  DeleteFindWindow();
  DeleteFindLink();
}

bool CDocViewHost::IsDesignOn() const { return m_settings && m_settings->GetGeneralLayout().GetDesign() != 0; }

std::string CDocViewHost::TempFolder() const
{
  if (m_settings) return m_settings->GetTempFolder().GetFolder();
  return GetPrivateTempFolder();
}

std::string CDocViewHost::GetHintFile() const
{
  const std::string folder = TempFolder();
  return folder.empty() ? std::string() : folder + "/Hinweis_" + GetCurrentLanguage() + ".htm";
}

std::string CDocViewHost::GetPrefaceFile() const
{
  const std::string folder = TempFolder();
  return folder.empty() ? std::string() : folder + "/Vorwort" + GetCurrentLanguage() + ".htm";
}

void CDocViewHost::ShowHtmlIn(const std::string& pathOrUrl)
{
  // The main controller's host serves one viewer after the other: each gets a control of its own.
  auto* ctrl = new CHtmlCtrl();
  if (!ctrl->CreateFromStatic(5004, this, m_parentWindow)) {
    if (!ctrl->GetParent()) delete ctrl;
    return;
  }
  m_htmlCtrl = ctrl;
  if (!ShowNoticePage(pathOrUrl)) ctrl->Navigate2(pathOrUrl);
}

int CDocViewHost::WritePagePictures(CSqlDb& db, const std::string& folder, size_t maxEach, uint64_t budget)
{
  CSqlQuery pictures = db.ExecQuery(
      "select HTML_IMAGES.image_name, HTML_IMAGES.image from HTML_IMAGES where (HTML_IMAGES.app_id = ?);", {1});
  // Every hint and preface page writes the pictures again: a bound for each and for them all.
  const uint64_t bound = budget;
  int refused = 0;
  bool tooLarge = false;
  for (; !pictures.Eof(); pictures.NextRow()) {
    const std::string name = pictures.GetStringField(0);
    // Names of database pictures become file names in the temporary folder: none may name another
    // folder or take the place of one of the program's own files there.
    if (!IsPlainFileName(name)) continue;
    if (IsOwnTempFileName(name)) {
      LogWarning("the picture " + QuoteForLog(name) +
                 " of the hint and preface pages is not written: the program's own files "
                 "in the temporary folder use that name");
      continue;
    }
    WriteColumn(pictures, 1, folder + "/" + name, maxEach, budget, tooLarge);
    if (tooLarge) ++refused;
  }
  pictures.Finalize();
  if (refused > 0)
    LogWarning(std::to_string(refused) +
               " pictures of the hint and preface pages (HTML_IMAGES) are not written: each "
               "may have " +
               std::to_string(maxEach) + " bytes and one page's pictures " + std::to_string(bound) + " bytes together");
  return refused;
}

bool CDocViewHost::ShowNoticePage(const std::string& path)
{
  const std::string& lang = GetCurrentLanguage();
  const std::string hintPath = m_dataFolder + "Hinweis/Hinweis_" + lang + ".htm";
  const std::string prefacePath = m_dataFolder + "Vorwort/Vorwort" + lang + ".htm";
  const bool hint = path == hintPath;
  if ((!hint && path != prefacePath) || !CAppDatabase::Instance().IsDatabaseOpen()) return false;
  const std::string folder = TempFolder();
  if (folder.empty()) return false;
  try {
    CSqlDb& db = CAppDatabase::Instance().GetDb();
    WritePagePictures(db, folder, medium_limits::kPagePictureBytes, medium_limits::kPageWriteBytes);
    bool tooLarge = false;
    CSqlQuery page = db.ExecQuery(
        "select HTML.html from HTML where (HTML.app_id = ?) and (HTML.language = ?) and (upper(HTML.filename) = "
        "upper(?));",
        {1, lang, hint ? "HINWEIS" : "VORWORT"});
    if (page.Eof()) return false;
    const std::string file = hint ? GetHintFile() : GetPrefaceFile();
    // A page that cannot be written leaves the data folder's own page to the caller.
    uint64_t pageBudget = medium_limits::kDocumentBytes;
    if (!WriteColumn(page, 0, file, medium_limits::kDocumentBytes, pageBudget, tooLarge)) {
      if (tooLarge)
        LogWarning(std::string(hint ? "the hint page" : "the preface page") + " (HTML) is larger than the " +
                   std::to_string(medium_limits::kDocumentBytes) + " bytes a page may have: not written");
      return false;
    }
    if (CHtmlCtrl* ctrl = GetHtmlCtrl()) ctrl->Navigate2(file);
    return true;
  } catch (const CppSQLite3Exception& e) {
    CAppDatabase::Instance().LogFailure(hint ? "reading the hint page" : "reading the preface page", e);
    return false;
  }
}

void CDocViewHost::GoBack()
{
  if (CHtmlCtrl* ctrl = GetHtmlCtrl()) ctrl->GoBack();
}

void CDocViewHost::GoForward()
{
  if (CHtmlCtrl* ctrl = GetHtmlCtrl()) ctrl->GoForward();
}

void CDocViewHost::Stop()
{
  if (CHtmlCtrl* ctrl = GetHtmlCtrl()) ctrl->Stop();
}

void CDocViewHost::Refresh()
{
  if (CHtmlCtrl* ctrl = GetHtmlCtrl()) ctrl->ReloadPage();
}

void CDocViewHost::PrintHtml()
{
  CHtmlCtrl* ctrl = GetHtmlCtrl();
  if (!ctrl) return;
  const CPublicationInfo publication;
  ctrl->PrintPage(CAppDatabase::GetBrandFolder(), publication.GetPublicationDate() + "&b&p/&P");
  if (!ctrl->GetPrintFailure().empty()) m_services.ShowMessage(ctrl->GetPrintFailure(), 0);
}

void CDocViewHost::PrintSelection(const std::string& documentPath)
{
  if (!m_sheetPrinter) m_sheetPrinter = m_services.MakePictureSheetPrinter(m_settings);
  if (m_sheetPrinter) m_sheetPrinter->PrintSelection(documentPath, m_parentWindow);
}

wxWindow* CDocViewHost::FindWindowOf() const { return m_findWindow.get(); }

void CDocViewHost::ShowFindWindow()
{
  if (!m_findWindow) {
    if (!m_findLink) m_findLink = std::make_unique<CFindLink>(m_settings);
    m_findWindow = new CFindDlg(*m_findLink, *this);
    m_findLink->SetFindWindow(m_findWindow.get(), m_findWindow.get());
  }
  m_findLink->RestoreWindow();
}

int CDocViewHost::SetFindWindowMode(int mode)
{
  // The window raised, hidden or minimised: the prompt is no longer the last the user saw of it.
  if (mode != 2 && mode != 4) m_findKeyPending = false;
  return m_findWindow ? m_findWindow->ShowInMode(mode) : 0;
}

void CDocViewHost::ShowFindWindowAfterPrompt()
{
  SetFindWindowMode(4);
  m_findKeyPending = m_findWindow && m_findWindow->IsShown();
}

bool CDocViewHost::TakeFindWindowKey(const wxKeyEvent& event)
{
  if (!m_findKeyPending) return false;
  // A modifier pressed on its own is not yet the key.
  switch (event.GetKeyCode()) {
    case WXK_NONE:
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT: return false;
    default: break;
  }
  m_findKeyPending = false;
  return m_findWindow && m_findWindow->IsShown() && m_findWindow->TakeKeyAfterPrompt(event);
}

void CDocViewHost::SetFindText(const std::string& text)
{
  wxWindow* window = FindWindowOf();
  if (!window) return;
  if (auto* box = dynamic_cast<wxTextEntry*>(window->FindWindow(1179)))
    box->SetValue(ToWx(text));  // with its change event: Find Next follows the text
}

void CDocViewHost::RepeatFind()
{
  if (m_repeated || !m_findWindow) return;
  m_repeated = 1;
  m_findWindow->FindNext();
}

void CDocViewHost::SetViewerFindOpened(int value)
{
  if (m_viewerFindOpened) m_viewerFindOpened(value);
}

void CDocViewHost::DeleteFindLink() { m_findLink.reset(); }

void CDocViewHost::DeleteFindWindow()
{
  if (m_findWindow) {
    m_findWindow->ReleaseOwner();
    m_findWindow->Destroy();
  }
  if (m_findLink && m_findLink->GetFindWindow() == m_findWindow.get()) m_findLink->SetFindWindow(nullptr, nullptr);
  m_findWindow = nullptr;
}
