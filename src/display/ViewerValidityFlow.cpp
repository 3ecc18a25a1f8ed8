/*
 * Chooses the validity kind a document is shown with and runs a nested viewer for it. OpenDocument
 * and OpenTypeList load the viewer's shared validity context for the document, then either show at
 * once with the current kind or go through AskAndShow, which has the vehicle identified and builds
 * a kind from the answer. ShowTotal picks a total kind without asking. Each path that shows
 * something ends in Show, which borrows the kind. A kind made here is owned by the function that
 * made it and stands in the viewers' list only while its document is shown.
 */
#include "display/ViewerValidityFlow.h"

#include <memory>

#include "display/ViewerServices.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLists.h"
#include "display/XmlDocBuilder.h"
#include "framework/TextRecord.h"
#include "model/TotalDokText.h"
#include "model/ValidityClauseList.h"
#include "model/ValidityKind.h"
#include "model/VehicleValidity.h"
#include "storage/AppDatabase.h"
#include "storage/DataPaths.h"

namespace {

// A null kind counts as not filtered, so callers may pass the current kind unchecked.
bool IsFiltered(const CValidityKind* kind) { return kind && kind->GetKeyword() == "FILTERDOK"; }

// Ends the use of the context: the lists the dialog would have shown and the viewer flag.
struct SContextUse {
  // Must be declared before the context is first changed: the destructor then detaches on every
  // return, the early ones included. It keeps a reference, so the context has to outlive it.
  explicit SContextUse(CVehicleValidity& c) : context(c) {}
  ~SContextUse() { context.DetachDialog(); }
  CVehicleValidity& context;
};

// The identification and the viewer after it run over the viewer as one.
struct SNestedRun {
  explicit SNestedRun(CViewerDlg& v) : viewer(v) { viewer.BeginNested(); }
  ~SNestedRun() { viewer.EndNested(); }
  // A copy would call EndNested a second time for one BeginNested.
  SNestedRun(const SNestedRun&) = delete;
  SNestedRun& operator=(const SNestedRun&) = delete;
  CViewerDlg& viewer;
};

}  // namespace

void CViewerValidityFlow::Show(const std::string& document, const CValidityKind* kind, int totalAllowed,
                               const std::string& name, int totalPermitted)
{
  // The builder gets the kind as a bare pointer, so the caller has to keep it alive until
  // WriteAndShow has returned.
  CXmlDocBuilder builder(m_viewer.GetLauncher(), document, m_viewer.GetOutputFolder(), kind, m_viewer.GetSettings(), 0);
  m_viewer.BeginNested();
  builder.WriteAndShow(totalAllowed, name, totalPermitted);
  m_viewer.EndNested();
}

void CViewerValidityFlow::ShowWithCurrentKind(const std::string& document, const std::string& name, int totalPermitted)
{
  if (const CValidityKind* kind = GetCurrentViewerKind()) {
    Show(document, kind, 0, name, totalPermitted);
    return;
  }
  // Lives on the stack just for this call and is never added to the viewers' list. The caller's
  // totalPermitted is dropped on this path; 0 is passed instead.
  CTotalDok total;
  Show(document, &total, 0, name, 0);
}

void CViewerValidityFlow::AskAndShow(const std::string& document, int installation, const std::string& name, int basic,
                                     bool savedTaken)
{
  SNestedRun nested(m_viewer);
  CVehicleValidity& context = *m_viewer.GetValidityContext();
  const CValidityKind* current = GetCurrentViewerKind();
  if (IsFiltered(current) && !context.HasChosenBuildState()) context.ClearBuildStateLists();
  // The dialog starts from the vehicle identified before: its entries are ticked again, and the
  // entries the medium presets for a vehicle not yet identified are not ticked beside them (a preset
  // build state would narrow the range so that the identified one could not be chosen). Cleared only
  // now, since the test above reads the presets.
  if (savedTaken) context.ClearSelections();
  // Stays null when the identification ends without running the callback below; the function then
  // returns without showing anything or touching the viewers' list.
  std::unique_ptr<CValidityKind> kind;
  const bool ok = m_viewer.GetServices().IdentifyVehicle(context, installation, basic, 0, [&] {
    kind.reset(context.CreateValidityKind(context.HasChosenBuildState() ? 1 : 0));
  });
  if (!ok || !kind) return;
  // The list holds a bare pointer to a kind that this function frees on return, so the entry has
  // to be gone by then.
  AddViewerKind(kind.get());
  Show(document, kind.get(), 1, name, 0);
  // The nested viewer takes its kind off when it closes; when none ran, it is taken off here.
  if (GetCurrentViewerKind() == kind.get()) RemoveLastViewerKind();
}

void CViewerValidityFlow::OpenDocument(const std::string& document, const CViewerLinkHandler::SLinkAddress& address)
{
  // Decided before the context is touched, so a document type without validity neither loads nor
  // detaches it.
  if (!CViewerLinkHandler::IsValidityType(address.infoType)) {
    ShowWithCurrentKind(document, std::string(), 0);
    return;
  }
  CVehicleValidity& context = *m_viewer.GetValidityContext();
  SContextUse use(context);
  context.SetListMode(1);
  context.SetFromViewer(1);
  m_viewer.SetNestedViewerOpened();
  const CTextRecord record(CAppDatabase::GetBrandFolder(), address.infoType, address.hardware, address.variant,
                           address.language, address.anchor);
  if (!context.LoadForDocument(record) || context.GetBuildStateCount() <= 0) {
    ShowWithCurrentKind(document, std::string(), 0);
    return;
  }
  // Read before the context takes over the gathered clauses, so it tells the state LoadForDocument
  // left.
  const int basic = context.HasChosenBuildState() ? 1 : 0;
  const CValidityKind* current = GetCurrentViewerKind();
  bool savedTaken = false;
  // A saved selection counts only while the current kind is filtered. Without one, the question is
  // asked with savedTaken false and the context's selections are kept.
  if (const CValidityClauseList* saved = GetLastViewerContext(); IsFiltered(current) && saved) {
    CValidityClauseList gathered;
    gathered.CollectFromTree(context.GetValidityTree());
    // Matched before gathered is handed to the context by non-const reference. The context takes
    // it here even when the selection covers the document, whereas OpenTypeList returns first in
    // that case.
    const bool covered = saved->MatchesAllClauses(gathered);
    context.TakeRecordList(gathered);
    if (covered) {
      ShowWithCurrentKind(document, std::string(), 0);
      return;
    }
    savedTaken = true;
  }
  // The prefix test also accepts longer types: "WRKST-POS" and "WRKST-POS-AD" both give 1.
  AskAndShow(document, address.infoType.starts_with("WRKST-POS") ? 1 : 0, std::string(), basic, savedTaken);
}

void CViewerValidityFlow::OpenTypeList(const std::string& listPath, const std::string& typeName)
{
  const CViewerLinkHandler::SLinkAddress address = CViewerLinkHandler::SplitLink(listPath);
  if (!address.found) return;
  // For infoType "WRKST-POS" and typeName "AD" the record is looked up as "WRKST-POS-AD" and the
  // document is shown under the name "AD.XML".
  const std::string listType = address.infoType + "-" + typeName;
  const std::string name = typeName + ".XML";
  const std::string document = GetProductDataPath() + address.brandPath;
  CVehicleValidity& context = *m_viewer.GetValidityContext();
  SContextUse use(context);
  context.SetListMode(1);
  context.SetFromViewer(1);
  m_viewer.SetNestedViewerOpened();
  const CTextRecord record(CAppDatabase::GetBrandFolder(), listType, address.hardware, address.variant,
                           address.language, address.anchor);
  if (!context.LoadForDocument(record) || context.GetBuildStateCount() <= 0) {
    ShowWithCurrentKind(document, name, 0);
    return;
  }
  int basic = context.HasChosenBuildState() ? 1 : 0;
  const CValidityKind* current = GetCurrentViewerKind();
  bool savedTaken = false;
  if (const CValidityClauseList* saved = GetLastViewerContext(); IsFiltered(current) && saved) {
    CValidityClauseList gathered;
    gathered.CollectFromTree(context.GetValidityTree());
    if (saved->MatchesAllClauses(gathered)) {
      // The one call that passes totalPermitted as 1. It takes effect because the current kind is
      // known to be filtered, hence not null, at this point.
      ShowWithCurrentKind(document, name, 1);
      return;
    }
    context.TakeRecordList(gathered);
    savedTaken = true;
  }
  // Any current kind, filtered or not, forces basic to 1 here; OpenDocument goes by the chosen
  // build state alone.
  if (current) basic = 1;
  AskAndShow(document, listType.starts_with("WRKST-POS") ? 1 : 0, name, basic, savedTaken);
}

void CViewerValidityFlow::ShowTotal()
{
  CXmlDocBuilder* builder = m_viewer.GetBuilder();
  if (!builder) return;
  const CViewerLinkHandler::SLinkAddress address = CViewerLinkHandler::SplitLink(builder->GetDocumentPath());
  if (!address.found) return;
  CVehicleValidity& context = *m_viewer.GetValidityContext();
  SContextUse use(context);
  const CTextRecord record(CAppDatabase::GetBrandFolder(), address.infoType, address.hardware, address.variant,
                           address.language, address.anchor);
  // Unlike the other two flows, this one shows nothing when the document has no validity or no
  // build states.
  if (!context.LoadForDocument(record) || context.GetBuildStateCount() <= 0) return;
  std::unique_ptr<CValidityKind> kind;
  // A chosen build state selects the text variant with a default instruction; otherwise the plain
  // total kind is used.
  if (context.HasChosenBuildState()) {
    kind = std::make_unique<CTotalDokText>(CTotalDokText::STotalInstruction{});
  } else {
    kind = std::make_unique<CTotalDok>();
  }
  AddViewerKind(kind.get());
  Show(GetProductDataPath() + address.brandPath, kind.get(), 1, "Total.XML", 0);
  // The pointers are compared so that only this function's own kind is removed. If the nested
  // viewer has already taken it off, another kind may be current and has to stay.
  if (GetCurrentViewerKind() == kind.get()) RemoveLastViewerKind();
}
