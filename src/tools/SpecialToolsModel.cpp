/*
 * Keeps the rows of a special-tools catalogue and drives the tool list, the text search and the
 * picture viewer through the view interface. Rows are loaded into m_loadedRows, and those flagged
 * as shown are copied into m_shownRows, which the list control displays. Opening or closing a tool
 * set changes flags in the first list and adds or removes copies in the second. The load has to
 * come before FillDialog. FindNext relies on a fresh CountMatches and on ExpandMatchingSets having
 * opened the sets that hide matches. FillDialog and FindNext do nothing until a view is attached.
 */
#include "tools/SpecialToolsModel.h"

#include <algorithm>
#include <memory>

#include "controls/InfoMessageDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/ResourceBitmaps.h"
#include "controls/WxText.h"
#include "display/DocViewHost.h"
#include "display/ImagePage.h"
#include "display/ViewerDlg.h"
#include "framework/Log.h"
#include "framework/TrimText.h"
#include "model/InfoType.h"
#include "model/SpecialToolItem.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/TempFolderItem.h"
#include "storage/TextStore.h"
#include "tools/SpecialToolsServices.h"
#include "tools/SpecialToolsView.h"
#include "tools/ToolWholeWord.h"

namespace {

// The tool picture's page: its size on the screen in pixels and on paper in millimetres.
const char* const kPictureWidthPx = "694";
// The pixel pair goes into the page and also to the viewer in ShowToolPicture, so page and window
// agree. Pixels and millimetres both have a shape of about 4:3.
const char* const kPictureHeightPx = "520";
const char* const kPictureWidthMm = "160";
const char* const kPictureHeightMm = "120";

// Order numbers with these signs are shown as signs, not as numbers, and are not searched.
bool HasOrderSigns(const std::string& orderNumber)
{
  return TrimmedRight(orderNumber).find_first_of("!>") != std::string::npos;
}

// The fields are joined with blanks, so the end of one number does not fuse with the start of the
// next.
std::string RowSearchText(const CSpecialToolItem& row)
{
  std::string text = row.GetToolNumber() + " " + row.GetDescription();
  if (!HasOrderSigns(row.GetOrderNumber())) text += " " + row.GetOrderNumber();
  return text + " " + row.GetPlate();
}

// The anchor as a set's members name it in their parent key.
std::string SetAnchorOf(const CSpecialToolItem& row)
{
  std::string anchor = TrimmedRight(row.GetAnchor());
  // Inner blanks go as well: "12 34 " becomes "1234". MembersOf and ShownSetOf compare this result
  // with the parent key exactly.
  anchor.erase(std::remove(anchor.begin(), anchor.end(), ' '), anchor.end());
  return anchor;
}

// A copy of the row into the list at its place by key; a key already there refuses it.
void InsertCopy(CSpecialToolLinkList& list, const CSpecialToolItem& row)
{
  auto copy = std::make_unique<CSpecialToolItem>(row);
  // Ownership passes over after a successful insert; on a refusal the unique_ptr deletes the copy.
  if (list.InsertSorted(copy.get(), true)) copy.release();  // the list owns it now
}

CSpecialToolItem* ToolAtLine(const CKeyedListBox& list, int line)
{
  return dynamic_cast<CSpecialToolItem*>(list.GetItemAt(line));
}

}  // namespace

CSpecialToolsModel::CSpecialToolsModel(CAppSettings* settings, ISpecialToolsServices& services)
    : m_settings(settings), m_services(services)
{}

CSpecialToolsModel::~CSpecialToolsModel() = default;

void CSpecialToolsModel::DetachView()
{
  m_headerPainter.ResetColumnShift();
  m_loadedRows.Clear();
  m_shownRows.Clear();
  // A leftover mode 1 would make the next FillDialog open the find window on the old search text.
  SetFindMode(0);
  m_view = nullptr;
}

bool CSpecialToolsModel::LoadForDocument(const CInfoType& infoType, const std::string& variant,
                                         const std::string& hardware)
{
  // Padded as every caller of the document lists pads; the load trims again.
  auto padded = [](std::string text, int width) { return PadRight(text, width); };
  // The address is positional: brand folder, name, hardware, variant, language. Hardware stands
  // before variant here, the reverse of the parameter order.
  std::vector<std::string> address{padded(CAppDatabase::GetBrandFolder(), 32),
                                   padded(infoType.GetName(), 32),
                                   padded(hardware, 32),
                                   padded(variant, 32),
                                   padded(GetCurrentLanguage(), 32),
                                   padded(std::string(), 64)};
  return m_loadedRows.LoadFrom(address);
}

void CSpecialToolsModel::FillHeader()
{
  CKeyedListBox& header = m_view->GetHeaderList();
  header.SetList(&m_headerRows);
  header.SetPainter(&m_headerPainter);
  header.SetShowSelection(false);
  m_headerRows.Clear();
  auto row = std::make_unique<CSpecialToolItem>(
      GetProgramText(kNumberTitle), std::string(), GetProgramText(kUsageTitle), GetProgramText(kPlateTitle),
      GetProgramText(kPictureTitle), std::string(), std::string(), std::string(), std::string(), std::string(),
      std::string(), std::string());
  row->SetOrderNumber(GetProgramText(kOrderTitle));
  row->SetHeaderFlag(1);
  if (m_headerRows.InsertAt(0, row.get(), true)) row.release();
  header.Refill();
}

void CSpecialToolsModel::FillDialog()
{
  if (!m_view) return;
  m_rowPainter.SetIcon(LoadResourceIcon(kOrderSignIcon));
  FillHeader();
  m_shownRows.Clear();
  CopyShownRows();
  CKeyedListBox& tools = m_view->GetToolList();
  tools.SetList(&m_shownRows);
  tools.SetPainter(&m_rowPainter);
  tools.Refill();
  tools.SetCurSel(0);
  // The view is told of the new selection explicitly, as FindNext does after moving it.
  m_view->OnToolSelChange();
  m_view->EnablePrintButton(m_services.HasDefaultPrinter());
  m_view->EnableOpenAllButton(m_loadedRows.HasToolSets());
  // Opened from a special-tools search hit: the find window starts on its text at once.
  if (m_findMode == 1) {
    m_view->OpenFindWithText(m_searchText);
    m_view->SetFindActive(1);
  }
}

// The list gets copies, so closing a set can delete its displayed rows while the loaded ones stay
// for reopening and searching. Rows with an empty key are left out, and of rows with the same key
// the first one stays.
void CSpecialToolsModel::CopyShownRows()
{
  for (int i = 0; i < m_loadedRows.GetCount(); ++i) {
    const CSpecialToolItem* row = m_loadedRows.GetToolAt(i);
    if (row && row->GetShownFlag() == 1 && !row->GetKey().empty()) InsertCopy(m_shownRows, *row);
  }
}

// Returns pointers into m_loadedRows, valid until that list is cleared. A set row may name itself
// as parent: for anchor "T100", a row with parent "T100" and anchor "T105" is a member, one with
// anchor "T100" is the set itself. Without that test CloseSet would delete the displayed set it is
// working on.
std::vector<CSpecialToolItem*> CSpecialToolsModel::MembersOf(const std::string& anchor) const
{
  std::vector<CSpecialToolItem*> members;
  for (int i = 0; i < m_loadedRows.GetCount(); ++i) {
    CSpecialToolItem* row = m_loadedRows.GetToolAt(i);
    if (row && row->GetParentKey() == anchor && SetAnchorOf(*row) != anchor) members.push_back(row);
  }
  return members;
}

CSpecialToolItem* CSpecialToolsModel::ShownSetOf(const std::string& parentKey) const
{
  for (int i = 0; i < m_shownRows.GetCount(); ++i) {
    CSpecialToolItem* row = m_shownRows.GetToolAt(i);
    if (row && row->IsToolSet() && SetAnchorOf(*row) == parentKey) return row;
  }
  return nullptr;
}

// Flags are set on the loaded member before it is copied, so the displayed copy carries them too.
// The result counts the members found, including one whose key was already displayed.
int CSpecialToolsModel::OpenSet(CSpecialToolItem& shownSet, const std::string& anchor)
{
  shownSet.SetSetState(CSpecialToolItem::kSetOpen);
  const std::vector<CSpecialToolItem*> members = MembersOf(anchor);
  for (CSpecialToolItem* member : members) {
    member->SetShownFlag(1);
    member->SetSetState(CSpecialToolItem::kMemberShown);
    InsertCopy(m_shownRows, *member);
  }
  return static_cast<int>(members.size());
}

// Clearing the shown flag lets ExpandMatchingSets find these members again later. A displayed copy
// is looked up by key and deleted once the list has let go of it.
void CSpecialToolsModel::CloseSet(CSpecialToolItem& shownSet, const std::string& anchor)
{
  shownSet.SetSetState(CSpecialToolItem::kSetClosed);
  for (CSpecialToolItem* member : MembersOf(anchor)) {
    member->SetShownFlag(0);
    CKeyedItem* copy = m_shownRows.Find(member->GetKey());
    if (copy && m_shownRows.Remove(copy)) delete copy;
  }
}

// Returns the number of members when it opens a set, and 0 when it closes one or the row is in
// neither set state.
int CSpecialToolsModel::ToggleSet(CSpecialToolItem& shownSet)
{
  const std::string anchor = SetAnchorOf(shownSet);
  if (shownSet.GetSetState() == CSpecialToolItem::kSetClosed) return OpenSet(shownSet, anchor);
  if (shownSet.GetSetState() == CSpecialToolItem::kSetOpen) CloseSet(shownSet, anchor);
  return 0;
}

void CSpecialToolsModel::SetFonts(const wxFont* normal, const wxFont* bold)
{
  m_rowPainter.SetFonts(normal, bold);
  m_headerPainter.SetFonts(normal, bold);
}

void CSpecialToolsModel::SetFindMode(int mode)
{
  m_findMode = mode;
  m_rowPainter.SetMode(mode);
}

void CSpecialToolsModel::SetFindOptions(int options) { m_rowPainter.SetOptions(options); }

void CSpecialToolsModel::SetSearchText(const std::string& text)
{
  m_searchText = text;
  m_rowPainter.SetSearchText(text);
}

bool CSpecialToolsModel::RowMatches(const CSpecialToolItem& row, const std::string& text, int options)
{
  if (text.empty() || row.IsSeparatorRow()) return false;
  const bool matchCase = (options & CSpecialToolPainter::kMatchCase) != 0;
  const std::u16string haystack = ToolFindText(RowSearchText(row), matchCase);
  const std::u16string needle = ToolFindText(text, matchCase);
  // The conversion may leave nothing of the text, and an empty needle would be found at position 0
  // of every row.
  if (needle.empty()) return false;
  if (options & CSpecialToolPainter::kWholeWord) return FindWholeToolWord(haystack, needle) != std::u16string::npos;
  return haystack.find(needle) != std::u16string::npos;
}

// Counts over the loaded rows, so members of closed sets are included, and restarts the index.
// Needed whenever the text or the options change, because FindNext derives its cycle length from
// this count.
void CSpecialToolsModel::CountMatches(const std::string& text, int options)
{
  m_matchCount = 0;
  m_matchIndex = 0;
  for (int i = 0; i < m_loadedRows.GetCount(); ++i)
    if (const CSpecialToolItem* row = m_loadedRows.GetToolAt(i); row && RowMatches(*row, text, options)) ++m_matchCount;
}

void CSpecialToolsModel::ExpandMatchingSets(const std::string& text, int options)
{
  bool opened = false;
  for (int i = 0; i < m_loadedRows.GetCount(); ++i) {
    const CSpecialToolItem* row = m_loadedRows.GetToolAt(i);
    if (!row || row->GetKindText() != CSpecialToolItem::kKindMember || row->GetShownFlag() != 0 ||
        !RowMatches(*row, text, options))
      continue;
    CSpecialToolItem* set = ShownSetOf(row->GetParentKey());
    if (set && set->GetSetState() == CSpecialToolItem::kSetClosed) {
      // Opening flags all members of the set as shown, so its other matching members are skipped
      // by the test above.
      OpenSet(*set, SetAnchorOf(*set));
      opened = true;
    }
  }
  // The dialog came to the front with the opened sets; the find window goes on top again.
  if (opened && m_view) m_view->OnFind();
}

// Selects the next match and returns 1, or returns 0 when no row is reached. With 2 matches a
// cycle has 3 steps: index 0 moves to 1 without a question and selects the first match, index 2
// selects the second, and index 3 is step 0 again and asks. A yes moves to 4, and 4 % 3 = 1
// selects the first match again.
int CSpecialToolsModel::FindNext(const std::string& text, int options)
{
  if (!m_view) return 0;
  CKeyedListBox& list = m_view->GetToolList();
  // The index runs through cycles of count + 1 steps: step 0 of each cycle is the wrap question.
  const int cycle = m_matchCount + 1;
  int seen = 0;
  for (int line = 0; line < list.GetCount(); ++line) {
    const int step = m_matchIndex % cycle;
    if (AskWrapAround(step, m_matchIndex, m_matchCount) == 0) {
      // After a no the index stays on the question step, so the next call asks again. The last hit
      // is selected once more, and 1 keeps this apart from a failed search.
      if (!m_lastFoundKey.empty()) list.SelectByKey(m_lastFoundKey);
      return 1;
    }
    if (step == 0) ++m_matchIndex;
    const CSpecialToolItem* row = ToolAtLine(list, line);
    if (!row || !RowMatches(*row, text, options)) continue;
    if (++seen == m_matchIndex % cycle) {
      m_lastFoundKey = row->GetKey();
      list.SetCurSel(line);
      m_view->OnToolSelChange();
      ++m_matchIndex;
      return 1;
    }
  }
  ++m_matchIndex;
  return 0;
}

// Returns 1 to go on and 0 when the user declines. The test against matchCount spares the first
// pass: with 3 matches index 0 passes silently, while 4 and 8 ask.
int CSpecialToolsModel::AskWrapAround(int positionInCycle, int matchIndex, int matchCount)
{
  if (positionInCycle != 0 || matchCount <= 0 || matchIndex <= matchCount) return 1;
  // Raised before the find window is hidden and lowered before it is shown again, so the view sees
  // the matching state in both calls.
  m_wrapQuestionOpen = 1;
  // Hidden while the question is up, as while the not-found message is.
  if (m_view) m_view->ShowFindWindow(3);
  const bool yes = AskYesNo(m_view ? m_view->GetMessageOwner() : nullptr, GetProgramText(kWrapQuestion));
  m_wrapQuestionOpen = 0;
  if (m_view) m_view->ShowFindWindow(4);
  return yes ? 1 : 0;
}

bool CSpecialToolsModel::AskYesNo(wxWindow* owner, const std::string& text)
{
  // The leading :: reaches the free function, which this method's own name hides.
  return ::AskYesNo(text, GetDesign(), owner);
}

int CSpecialToolsModel::GetDesign() const { return m_settings ? m_settings->GetGeneralLayout().GetDesign() : 0; }

int CSpecialToolsModel::SetFindActive(int value) { return m_view ? m_view->SetFindActive(value) : value; }

int CSpecialToolsModel::GetListSelection() const { return m_view ? m_view->GetToolList().GetCurSel() : -1; }

void CSpecialToolsModel::SetListSelection(int row)
{
  if (m_view) m_view->GetToolList().SetCurSel(row);
}

wxWindow* CSpecialToolsModel::GetOwnerWindow() const { return m_view ? m_view->GetMessageOwner() : nullptr; }

void CSpecialToolsModel::RefillWithNextHit()
{
  ++m_hitNumber;
  if (m_view) m_view->GetToolList().Refill();
}

// Returns the path of the written page, or an empty string after logging the failure. The file
// name is fixed, so each picture replaces the page of the one before.
std::string CSpecialToolsModel::WriteToolPicturePage(const std::string& picturePath) const
{
  const std::string folder = m_settings ? m_settings->GetTempFolder().GetFolder() : CTempFolderItem().GetFolder();
  if (folder.empty()) {
    LogError("the tool picture " + picturePath + " is not shown: the program has no private temporary folder");
    return std::string();
  }
  const std::string file = folder + "/Image.htm";
  const CImagePage::SLink link{picturePath, kPictureWidthMm, kPictureHeightMm, kPictureWidthPx, kPictureHeightPx};
  // The page always fits: it never scrolls.
  if (CImagePage::Write(file, CImagePage::MakeText(link, "no"))) return file;
  LogError("writing the tool picture page " + file + " failed; the picture " + QuoteForLog(picturePath) +
           " is not shown");
  return std::string();
}

void CSpecialToolsModel::ShowToolPicture(const std::string& picturePath)
{
  const std::string page = WriteToolPicturePage(picturePath);
  if (page.empty()) return;
  IViewerServices& services = m_services.GetViewerServices();
  // The host is declared before the viewer that points to it, so it is destroyed after it.
  // ShowModal blocks, which is why the viewer is set up completely beforehand.
  CDocViewHost host(m_settings, services);
  CViewerDlg viewer(&host, services, page, page, nullptr, m_view ? m_view->GetMessageOwner() : nullptr);
  viewer.SetFindButtonVisible(0);
  viewer.SetImagePage(picturePath, kPictureWidthPx, kPictureHeightPx);
  viewer.SetShowNormal(1);
  viewer.ShowModal();
}

void CSpecialToolsModel::ShowUnitsPage(const std::string& path) { m_services.ShowUnitsPage(path); }

void CSpecialToolsModel::ShowModelUsage(const CSpecialToolItem& row) { m_services.ShowModelUsage(row); }

void CSpecialToolsModel::ShowToolDocument(const CSpecialToolItem& row)
{
  m_services.ShowToolDocument(row.GetDocumentPath());
}
