/*
 * Takes a chosen row to a document on the screen. OpenDocument and OpenListDocument work out a
 * path relative to the data folder, the former letting the user pick when a row has several files;
 * OpenFile then branches on the extension: PDF to the desktop, HTML to a viewer, XML to the
 * document builder, after identifying the vehicle where needed. The validity context is shared by
 * these steps: its files are loaded before they are counted, its list mode is set before a vehicle
 * dialog, and the dialog is detached afterwards.
 */
#include "display/DocOpener.h"

#include <memory>
#include <optional>

#include "controls/InfoMessageDlg.h"
#include "controls/MissingFileMessage.h"
#include "controls/ShellSeam.h"
#include "display/DocViewHost.h"
#include "display/ViewerServices.h"
#include "display/ViewerDlg.h"
#include "display/ViewerLists.h"
#include "display/XmlDocBuilder.h"
#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/TextRecord.h"
#include "framework/TrimText.h"
#include "model/DocRecord.h"
#include "model/DocReference.h"
#include "model/FileNameSource.h"
#include "model/InfoType.h"
#include "model/ValidityKind.h"
#include "model/ValidityRecord.h"
#include "model/VehicleValidity.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/DocumentPaths.h"
#include "storage/FileSystem.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/OwnTexts.h"
#include "storage/TempFolderItem.h"
#include "storage/TextStore.h"

namespace {

std::string FilePart(const std::string& path)
{
  // Cuts at the last "#": "a/b.xml#c" gives "a/b.xml".
  const size_t hash = path.rfind('#');
  return hash == std::string::npos ? path : path.substr(0, hash);
}

// The name before the first ".XML", after the last separator before it.
std::string BaseBeforeXml(const std::string& file, size_t xml)
{
  // For "de/TD.xml" xml is 5, the separator is found at 2, and the result is "TD". The search
  // starts before xml, so separators in a later part of the path do not count.
  const size_t sep = file.find_last_of("/\\", xml == 0 ? 0 : xml - 1);
  return file.substr(sep == std::string::npos || sep >= xml ? 0 : sep + 1,
                     xml - (sep == std::string::npos || sep >= xml ? 0 : sep + 1));
}

// The spelling on disk that the existence check resolved, anchor kept: the desktop gets the file the
// check saw, not a path whose ".." the system would take past a symbolic link.
std::string OnDisk(const std::string& fullPath)
{
  // The file part is a prefix of fullPath, so what follows its length is the anchor with its "#".
  // A path that cannot be resolved is returned unchanged.
  const std::string file = FilePart(fullPath);
  std::string actual;
  return ResolveExistingPath(file, actual) ? actual + fullPath.substr(file.size()) : fullPath;
}

bool HasSeparator(const std::string& text) { return text.find_first_of("/\\") != std::string::npos; }

// brand/type/hardware/variant/language/[anchor/]file of a row.
std::string RowPath(const CTextRecord& row, const std::string& anchor, const std::string& file)
{
  // The fields go in as 5, 2, 4, 3, 1 to fit the folder order above; their numbers do not follow
  // the path.
  return BuildDocumentFolderPath(TrimmedRight(row.GetField5()), TrimmedRight(row.GetField2()),
                                 TrimmedRight(row.GetField4()), TrimmedRight(row.GetField3()),
                                 TrimmedRight(row.GetField1()), TrimmedRight(anchor), file);
}

}  // namespace

CDocOpener::CDocOpener(IViewerServices& services, int design) : m_launcher(services), m_design(design) {}

CDocOpener::~CDocOpener() = default;

CVehicleValidity& CDocOpener::GetValidityContext()
{
  // A context set by the owner wins, even after an own one was made. The own one gets the settings
  // pointer held at its first use, so SetSettings has to come before that; the same goes for the
  // view host.
  if (m_context) return *m_context;
  if (!m_ownContext) m_ownContext = std::make_unique<CVehicleValidity>(GetSettings());
  return *m_ownContext;
}

CDocViewHost& CDocOpener::GetViewHost()
{
  if (m_host) return *m_host;
  if (!m_ownHost) m_ownHost = std::make_unique<CDocViewHost>(GetSettings(), m_launcher.GetServices());
  return *m_ownHost;
}

std::string CDocOpener::GetDataFolder() { return GetProductDataPath(); }

bool CDocOpener::IsWorkStepCode(const std::string& typeName)
{
  // Case and trailing blanks do not count in the comparison.
  const std::string name = TrimmedRight(UpperAscii(typeName));
  for (int i = 0; i < kWorkStepCodeCount; ++i)
    if (name == GetWorkStepCode(i)) return true;
  return false;
}

std::string CDocOpener::FileNameOf(const CKeyedItem* row)
{
  // The first matching type decides. A null row, or one of no known type, gives an empty name.
  if (const auto* reference = dynamic_cast<const CDocReference*>(row)) return reference->GetFileName();
  if (const auto* record = dynamic_cast<const CDocRecord*>(row)) return record->GetFileText();
  if (const auto* named = dynamic_cast<const CFileNameSource*>(row)) return named->GetFileName();
  return std::string();
}

void CDocOpener::ChooseFile(CVehicleValidity& context, int installation, int basic, int direct)
{
  context.SetListMode(0);
  context.SplitRecords(context.GetDocumentFiles());
  std::unique_ptr<CValidityRecord> chosen;
  const bool ok = m_launcher.GetServices().IdentifyVehicle(context, installation, -1, 0, [&] {
    // The entry is copied, so that the choice can still be read once the dialog is detached from
    // the context.
    if (CValidityRecord* entry = context.GetChosenEntry()) chosen = std::make_unique<CValidityRecord>(*entry);
  });
  // Detached before the result is looked at, so that a cancelled choice is cleaned up too.
  context.DetachDialog();
  if (!ok || !chosen) return;
  const std::string file = TrimmedRight(chosen->GetFileText());
  // A chosen XML document is shown like a single one; PDF and HTML files as they are.
  if (GetExtensionKind(FilePart(file)) == "XML") {
    // The chosen record goes along as the row, since OpenFile shows no XML document without one.
    OpenFile(file, chosen.get(), context, basic, direct, std::string());
  } else {
    ShowFile(file);
  }
}

int CDocOpener::OpenDocument(const CInfoType& key, const CKeyedItem* item, int basic, int direct)
{
  const std::string type = TrimmedRight(key.GetName());
  CVehicleValidity& context = GetValidityContext();
  const int installation = type.starts_with("WRKST-POS") ? 1 : 0;
  const auto* row = dynamic_cast<const CTextRecord*>(item);
  // For these types the path is made from the row itself; for the others it comes from the
  // context's file list.
  const bool procedure = type == "POS" || type == "WRKST-POS" || type == "I-POS" || type == "DYN-I-POS" ||
                         type == "R-W-HINWEISE" || IsWorkStepCode(type);
  if (!row) return 1;
  const bool loaded = context.LoadDocumentFiles(*row);
  const int count = loaded ? context.GetDocumentFileCount() : 0;
  if (!procedure) {
    if (!loaded) {
      // Search hits of the data lists: the path is made from the hit.
      if (direct && (type == "TD" || type == "AD" || type == "SERVICEDAT"))
        OpenFile(RowPath(*row, std::string(), TrimmedRight(FileNameOf(row))), row, context, basic, direct,
                 std::string());
      return 1;
    }
    if (count <= 0) return 1;
    if (count > 1) {
      ChooseFile(context, installation, basic, direct);
      return 1;
    }
    CValidityRecord* entry = context.GetDocumentFile(0);
    const std::string file = entry ? TrimmedRight(entry->GetFileText()) : std::string();
    if (!file.empty()) OpenFile(file, entry, context, basic, direct, std::string());
    return 1;
  }
  // A procedure also needs an entry in the file list, although with exactly one the path is still
  // built from the row.
  if (count <= 0) return 1;
  if (count > 1) {
    ChooseFile(context, installation, basic, direct);
    return 1;
  }
  std::string file = TrimmedRight(FileNameOf(row));
  std::string listType;
  const std::string upper = UpperAscii(file);
  if (const size_t xml = upper.find(".XML"); xml != std::string::npos) {
    // When the file is "TD.xml" but field 2 says "ABC", "ABC.xml" is opened and "TD" goes on as
    // the list type. The position was found in the upper-case copy, which works as long as
    // UpperAscii keeps the length.
    const std::string base = BaseBeforeXml(file, xml);
    if (TrimmedRight(row->GetField2()) != base) {
      file = TrimmedRight(row->GetField2()) + ".xml";
      listType = base;
    }
  }
  // A name with a separator already is a path relative to the data folder; only a bare name gets
  // the row's folders in front.
  if (!HasSeparator(file)) file = RowPath(*row, row->GetField6(), file);
  OpenFile(file, row, context, basic, direct, listType);
  return 1;
}

int CDocOpener::OpenListDocument(const CInfoType& key, const CKeyedItem* item, int basic, int direct)
{
  const std::string type = TrimmedRight(key.GetName());
  if (!IsWorkStepCode(type)) return 1;
  const auto* row = dynamic_cast<const CTextRecord*>(item);
  if (!row) return 1;
  std::string file = direct ? UpperAscii(TrimmedRight(FileNameOf(row))) : std::string();
  std::string listType;
  if (const size_t xml = file.find(".XML"); xml != std::string::npos) {
    const std::string base = BaseBeforeXml(file, xml);
    // Unlike in OpenDocument, the name is swapped only for the listed codes. The added semicolon
    // makes the match end with a whole code: "REP" does not match "REPSCH;".
    if (TrimmedRight(row->GetField2()) != base &&
        std::string("TD;AD;BS;SW;REPSCH;WAU;").find(base + ";") != std::string::npos) {
      file = TrimmedRight(row->GetField2()) + ".XML";
      listType = base;
    }
  }
  if (!HasSeparator(file)) file = RowPath(*row, row->GetField6(), file);
  OpenFile(file, row, GetValidityContext(), basic, direct, listType);
  return 1;
}

bool CDocOpener::ExistsOrTell(const std::string& filePart) const
{
  // Plain joining is enough because the data folder ends with its separator. The anchor must be
  // cut off before, as it is no part of the file's name.
  const std::string path = GetDataFolder() + filePart;
  if (DocumentFileExists(path)) return true;
  ShowMissingFile(path, "it is not on the medium", m_design);
  return false;
}

std::string CDocOpener::OutputFolderOrTell(const std::string& path) const
{
  // Without settings a temporary folder item is made here. It is declared outside the condition
  // because temp refers to it until the return, which copies the folder's name.
  std::optional<CTempFolderItem> own;
  if (!m_settings) own.emplace();
  const CTempFolderItem& temp = m_settings ? m_settings->GetTempFolder() : *own;
  if (!temp.GetFolder().empty()) return temp.GetFolder();
  const std::string why = "the program has no private temporary folder to write it into (" + temp.GetFailure() + ")";
  LogError("cannot show the document " + path + ": " + why);
  m_launcher.GetServices().ShowMessage(COwnTexts::Get(EOwnText::DocumentNotShown), m_design);
  return std::string();
}

void CDocOpener::OpenFile(const std::string& rawPath, const CTextRecord* row, CVehicleValidity& context, int basic,
                          int direct, const std::string& listType)
{
  const std::string path = ToForwardSlashes(TrimmedRight(rawPath));
  const std::string type = row ? TrimmedLeft(TrimmedRight(row->GetField2()), " \t") : listType;
  const std::string filePart = FilePart(path);
  const std::string extension = GetExtensionKind(filePart);
  if (!ExistsOrTell(filePart)) return;
  if (extension == "PDF") {
    // The check used the path without its anchor; the desktop gets it with the anchor.
    ShellOpen(OnDisk(GetDataFolder() + path), m_design);
    return;
  }
  if (extension == "HTML") {
    ShowInViewer(GetDataFolder() + path);
    return;
  }
  if (extension != "XML" || !row) return;

  context.SetListMode(1);
  const int installation = type.starts_with("WRKST-POS") ? 1 : 0;
  // Detaches the dialog on each return below. Declared before the kind and the builders, it is
  // destroyed after them, so they never outlast the attached context.
  struct SDetach {
    CVehicleValidity& c;
    ~SDetach() { c.DetachDialog(); }
  } detach{context};
  if (!context.LoadForDocument(*row)) return;
  CAppSettings* settings = GetSettings();
  const std::string output = OutputFolderOrTell(path);
  if (output.empty()) return;
  // Without build states there is nothing to identify, and a direct call must not ask: both show
  // the total documentation.
  if (context.GetBuildStateCount() < 1 || direct) {
    CTotalDok total;
    CXmlDocBuilder builder(m_launcher, GetDataFolder() + path, output, &total, settings, direct);
    if (direct) {
      MarkFirstXmlDocument();
      builder.SetSearchTexts(m_strSearchText, listType);
    }
    builder.WriteAndShow(0, std::string(), 0);
    return;
  }
  std::unique_ptr<CValidityKind> kind;
  // The kind is made in the callback from the choice the context holds. If the dialog is
  // cancelled, or no kind comes of it, nothing is shown.
  const bool ok = m_launcher.GetServices().IdentifyVehicle(context, installation, basic, direct, [&] {
    kind.reset(context.CreateValidityKind(basic));
    AddViewerContext(context.GetChosenEntries());
  });
  if (!ok || !kind) return;
  // The viewer list gets a plain pointer while this function keeps ownership, so the kind must be
  // off the list before the function returns and frees it.
  AddViewerKind(kind.get());
  CXmlDocBuilder builder(m_launcher, GetDataFolder() + path, output, kind.get(), settings, direct);
  builder.WriteAndShow(1, std::string(), 0);
  // The viewer takes its kind off when it closes; when none ran, it is taken off here.
  if (GetCurrentViewerKind() == kind.get()) RemoveLastViewerKind();
}

void CDocOpener::ShowFile(const std::string& rawPath)
{
  const std::string path = ToForwardSlashes(TrimmedRight(rawPath));
  const std::string filePart = FilePart(path);
  const std::string kind = GetExtensionKind(filePart);
  if (!ExistsOrTell(filePart)) return;
  // Needs neither row nor vehicle, which is why ChooseFile sends XML to OpenFile instead.
  if (kind == "PDF")
    ShellOpen(OnDisk(GetDataFolder() + path), m_design);
  else if (kind == "HTML")
    ShowInViewer(GetDataFolder() + path);
}

void CDocOpener::ShellOpen(const std::string& fullPath, int design)
{
  std::string error;
  // The right-hand call runs only when the first has failed.
  if (CShellSeam::Get().OpenFile(fullPath, error) || CShellSeam::Get().OpenFile(fullPath, error)) return;
  // The file exists (the callers looked): the user learns that no program could open it.
  ShowMessage(error, design);
}

void CDocOpener::ShowPdf(const std::string& fullPath, CAppSettings* settings)
{
  const int design = settings ? settings->GetGeneralLayout().GetDesign() : 0;
  // This path is already complete: no data folder is put in front, and an anchor would count as
  // part of the file name.
  if (!FileExists(fullPath)) {
    ShowMissingFile(fullPath, "it is not on the medium", design);
    return;
  }
  ShellOpen(OnDisk(fullPath), design);
}

void CDocOpener::ShowInViewer(const std::string& fullPath)
{
  // ShowModal returns only once the viewer is closed, so the viewer can live on the stack.
  CViewerDlg viewer(&GetViewHost(), m_launcher.GetServices(), fullPath, std::string(), nullptr, nullptr);
  viewer.ShowModal();
}
