#include "display/XmlDocBuilder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "display/DocumentShower.h"
#include "display/WorkingText.h"
#include "display/XmlEntityCheck.h"
#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/MarkupEscape.h"
#include "framework/ReplaceText.h"
#include "model/ValidityKind.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/FileIdentity.h"
#include "storage/FileSystem.h"
#include "storage/MediumLimits.h"
#include "storage/RegularFile.h"
#include "storage/SqlBinary.h"

int g_bFirstXmlDocument = 1;
int g_nTempXmlNumber = 0;

void ResetTempXmlNumbering()
{
  g_nTempXmlNumber = 0;
  g_bFirstXmlDocument = 1;
}

void MarkFirstXmlDocument() { g_bFirstXmlDocument = 1; }

namespace {

const char kStyleSheetName[] = "Qor-Pelvanor-CD.xsl";
const char kStyleSheetInstruction[] = "<?xml-stylesheet type=\"text/xsl\" href=\"Qor-Pelvanor-CD.xsl\"?>";

// The largest documents of a medium hold a few megabytes; a stored, unpacked or decoded text beyond
// this is refused rather than held (the working form is at most four times its UTF-16 size).
constexpr uint64_t kMaxDocumentBytes = medium_limits::kDocumentBytes;
// zlib cannot expand data by more than about 1032 to 1; a larger claimed size is a lie.
constexpr uint64_t kMaxRatio = 1040;
// How much of the working text the entity check converts at a time.
constexpr size_t kEntityCheckPiece = 32 * 1024;
constexpr size_t kEntityCheckFirstPiece = 512;
// Large enough for any style sheet.
constexpr std::size_t kMaxStyleSheetBytes = medium_limits::kStyleSheetBytes;

void LogTooLarge(const std::string& what, uint64_t size)
{
  LogError(what + " of " + std::to_string(size) + " bytes is larger than the " + std::to_string(kMaxDocumentBytes) +
           " bytes a document may have: refused");
}

// Cuts the text after the last '/' off (with the '/') and answers it.
std::string TakeLast(std::string& rest)
{
  const size_t slash = rest.rfind('/');
  if (slash == std::string::npos) {
    std::string all = std::move(rest);
    rest.clear();
    return all;
  }
  std::string last = rest.substr(slash + 1);
  rest.erase(slash);
  return last;
}

// Appends the part; inside an attribute value its backslashes become "/", up to the value's closing
// quote, which ends the value.
void AppendWithValueSlashes(std::string& out, std::string_view part, bool& inValue)
{
  if (!inValue) {
    out.append(part);
    return;
  }
  const size_t quote = part.find('"');
  const std::string_view value = part.substr(0, quote);
  for (char c : value) out += c == '\\' ? '/' : c;
  if (quote == std::string_view::npos) return;
  inValue = false;
  out.append(part.substr(quote));
}

// Replaces every occurrence of one of the patterns by the replacement (which starts with the prefix);
// the value that follows the prefix gets "/". Each pattern in one pass that builds the text anew:
// replacing where each occurrence stands would move the rest of the document once per link.
void ReplaceInValues(std::string& text, const std::vector<std::string>& patterns, const std::string& prefix,
                     const std::string& replacement)
{
  const std::string_view rest = std::string_view(replacement).substr(prefix.size());
  for (const std::string& pattern : patterns) {
    size_t pos = text.find(pattern);
    if (pos == std::string::npos) continue;
    const std::string_view source = text;
    std::string result;
    result.reserve(text.size() + text.size() / 4);
    bool inValue = false;
    size_t from = 0;
    for (; pos != std::string::npos; pos = text.find(pattern, from)) {
      AppendWithValueSlashes(result, source.substr(from, pos - from), inValue);
      result.append(prefix);
      inValue = true;
      AppendWithValueSlashes(result, rest, inValue);
      from = pos + pattern.size();
    }
    AppendWithValueSlashes(result, source.substr(from), inValue);
    text = std::move(result);
  }
}

// Whether the file is a copy as this program writes it (a regular file of its own, not a link, no second
// name, owner read and write only) holding exactly the bytes. Anything else is not ours to keep. held:
// what the open's fstat told of it.
bool IsOwnCopyOf(const std::string& path, const std::string& bytes, struct stat& held)
{
  std::string why;
  const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, 0, held, why);
  if (fd < 0) return false;
  static const uid_t owner = ::geteuid();
  std::string content;
  const bool same = held.st_uid == owner && held.st_nlink == 1 && (held.st_mode & 07777) == 0600 &&
                    static_cast<uint64_t>(held.st_size) == bytes.size() &&
                    ReadOpenFile(fd, held, bytes.size(), content, why) && content == bytes;
  ::close(fd);
  return same;
}

// The source and the copy last found holding the same bytes, by the identities the two files had
// when they were read. Both are read and compared again unless each still has its identity and both
// were settled then: a document seldom comes alone, and the sheet is the same for all of them.
class CVerifiedCopy {
public:
  bool Holds(const std::string& source, const std::string& copy)
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_valid || source != m_source || copy != m_copy) return false;
    struct stat sourceNow {};
    struct stat copyNow {};
    return ::stat(source.c_str(), &sourceNow) == 0 && ::lstat(copy.c_str(), &copyNow) == 0 &&
           SFileIdentity::Of(sourceNow) == m_sourceId && SFileIdentity::Of(copyNow) == m_copyId;
  }
  // Read as they are now: kept when both were settled, forgotten otherwise.
  void Found(const std::string& source, const struct stat& sourceRead, const std::string& copy,
             const struct stat& copyRead)
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sourceId = SFileIdentity::Of(sourceRead);
    m_copyId = SFileIdentity::Of(copyRead);
    m_valid = m_sourceId.SettledNow() && m_copyId.SettledNow();
    m_source = source;
    m_copy = copy;
  }
  void Forget()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_valid = false;
  }

private:
  std::mutex m_mutex;
  bool m_valid = false;
  std::string m_source;
  std::string m_copy;
  SFileIdentity m_sourceId;
  SFileIdentity m_copyId;
};

CVerifiedCopy& VerifiedCopy()
{
  static CVerifiedCopy verified;
  return verified;
}

// A document file of the output folder written anew. The old one goes first: ext4 sends a file renamed
// over another to the disk at once (taking it for a saved file replaced), a wait that a page for the
// viewer has no need of. What cannot be removed is replaced by the rename all the same. The style
// sheet's copy, which a transform on a worker may be opening, keeps the plain rename.
bool WriteOutputFile(const std::string& path, const void* bytes, size_t size)
{
  ::unlink(path.c_str());
  return WriteFileReplacing(path, bytes, size);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Matches the literal parts with white space between them (required where required[i] is set).
size_t MatchFilterSection(const std::string& text, size_t pos)
{
  static const char* const kParts[] = {"<SECT",           "STYLE=\"filter\"", "><NO-TITLE/><SECT-CONTENT",
                                       "></SECT-CONTENT", "></SECT",          ">"};
  size_t at = pos;
  for (size_t i = 0; i < sizeof kParts / sizeof kParts[0]; ++i) {
    if (i > 0) {
      const size_t before = at;
      while (at < text.size() && IsSpace(text[at])) ++at;
      if (i == 1 && at == before) return std::string::npos;
    }
    const std::string part = kParts[i];
    if (text.compare(at, part.size(), part) != 0) return std::string::npos;
    at += part.size();
  }
  return at;
}

}  // namespace

CXmlDocBuilder::CXmlDocBuilder(IDocumentShower& shower, const std::string& reference, const std::string& outputFolder,
                               const CValidityKind* kind, CAppSettings* settings, int pendingSearch)
    : CXmlDocBuilder(shower, reference, outputFolder,
                     kind ? std::optional<std::string>(kind->GetInstruction()) : std::nullopt, settings, pendingSearch)
{
  m_kind = kind;
}

CXmlDocBuilder::CXmlDocBuilder(IDocumentShower& shower, const std::string& reference, const std::string& outputFolder,
                               std::optional<std::string> kindInstruction, CAppSettings* settings, int pendingSearch)
    : m_shower(shower),
      m_outputFolder(outputFolder),
      m_settings(settings),
      m_kindInstruction(std::move(kindInstruction)),
      m_pendingSearch(pendingSearch)
{
  const size_t hash = reference.rfind('#');
  if (hash == std::string::npos) {
    m_documentPath = reference;
  } else {
    m_documentPath = reference.substr(0, hash);
    m_anchor = reference.substr(hash);
  }
  const std::string productDataPath = GetProductDataPath();
  if (!m_documentPath.empty() && CAppDatabase::Instance().IsDatabaseOpen()) {
    try {
      ReadDocument(productDataPath);
    } catch (const CppSQLite3Exception& e) {
      CAppDatabase::Instance().LogFailure("reading the document " + m_documentPath, e);
      m_documentText.clear();
    }
  }
  if (m_documentText.empty()) return;
  RewriteLinkPaths(m_documentText, productDataPath, CAppDatabase::GetBrandFolder());
  if (!m_outputFolder.empty()) CopyStyleSheetFrom(productDataPath, m_outputFolder);
  InsertStyleSheetInstruction(m_documentText);
  if (m_kindInstruction) InsertFilterInstruction(m_documentText, LanguageTextToWorkingText(*m_kindInstruction));
}

CXmlDocBuilder::~CXmlDocBuilder()
{
  if (UpperAscii(m_documentPath).find("POS.XML") != std::string::npos && g_nTempXmlNumber > 0) --g_nTempXmlNumber;
}

void CXmlDocBuilder::ReadDocument(const std::string& productDataPath)
{
  const SDocAddress a = SplitDocumentPath(m_documentPath, productDataPath);
  CSqlQuery query = CAppDatabase::Instance().GetDb().ExecQuery(
      "select ADR_CONTENT.xml from ADR inner join ADR_CONTENT on (ADR.app_id = ADR_CONTENT.app_id) and "
      "(ADR.adr_id = ADR_CONTENT.adr_id) where (ADR.app_id = ?) and (ADR.adr_language = ?) and "
      "(ADR.adr_infotype = ?) and (ADR.adr_hardware = ?) and (ADR.adr_variante = ?) and "
      "(upper(ADR.adr_anchor) = upper(?)) and (upper(ADR_CONTENT.file_name) = upper(?));",
      {CSqlParam(1), CSqlParam(a.language), CSqlParam(a.infoType), CSqlParam(a.hardware), CSqlParam(a.variant),
       CSqlParam(a.anchor), CSqlParam(a.file)});
  // An empty document is shown for each of these, and this is the one place that knows why.
  if (query.Eof()) {
    LogWarning("the document " + QuoteForLog(m_documentPath) + " is not in the database (ADR, ADR_CONTENT)");
    return;
  }
  int length = 0;
  const unsigned char* bytes = query.GetBlobField(0, length);
  if (length <= 0 || !bytes) {
    LogWarning("the stored document " + QuoteForLog(m_documentPath) + " is empty (ADR_CONTENT)");
    return;
  }
  CSqlBinary binary;
  binary.SetEncoded(bytes, length);
  const unsigned char* decoded = binary.GetBinary();
  const int decodedLength = binary.GetBinaryLength();
  if (!decoded || decodedLength <= 0) {
    LogError("the stored document " + QuoteForLog(m_documentPath) + " does not decode (ADR_CONTENT)");
    return;
  }
  if (static_cast<uint64_t>(decodedLength) > kMaxDocumentBytes) {
    LogTooLarge("the stored document " + m_documentPath, static_cast<uint64_t>(decodedLength));
    return;
  }
  const std::string content(reinterpret_cast<const char*>(decoded), static_cast<size_t>(decodedLength));
  std::string text = Utf16ToWorkingText(UnpackContent(content));
  // Documents of a medium declare no entities; one that does is no document of ours.
  if (DeclaresEntities(text)) {
    LogError("the document " + QuoteForLog(m_documentPath) + " declares entities in its document type: refused");
    return;
  }
  m_documentText = std::move(text);
}

bool CXmlDocBuilder::DeclaresEntities(const std::string& text)
{
  // Judged as written and parsed: the working text has dropped every U+FEFF, which in the stored bytes
  // (a doubled mark, say) would make the check stop at an unreadable prolog that the transform never sees.
  // Converted a piece at a time: the check reads the prolog only, and a document is megabytes long.
  // A piece ends before a '<', which no character reference holds, so each converts as in the whole.
  // The first pieces are small: the prolog of a document of ours is a line or two.
  size_t from = 0;
  size_t pieceSize = kEntityCheckFirstPiece;
  bool started = false;
  const auto next = [&]() -> std::string {
    // The byte-order mark comes with the first piece: the parser tells the encoding from its first bytes.
    std::string piece = started ? std::string() : std::string("\xFF\xFE");
    started = true;
    if (from >= text.size()) return piece;
    size_t end = text.find('<', std::min(text.size(), from + pieceSize));
    if (end == std::string::npos) end = text.size();
    AppendWorkingTextAsUtf16(piece, std::string_view(text).substr(from, end - from));
    from = end;
    pieceSize = std::min(kEntityCheckPiece, 2 * pieceSize);
    return piece;
  };
  return CXmlEntityCheck::OfPieces(next) == CXmlEntityCheck::EResult::Declares;
}

void CXmlDocBuilder::SetSearchTexts(const std::string& searchText, const std::string& listType)
{
  m_searchText = searchText;
  m_listType = listType;
}

CXmlDocBuilder::SDocAddress CXmlDocBuilder::SplitDocumentPath(const std::string& documentPath)
{
  return SplitDocumentPath(documentPath, GetProductDataPath());
}

CXmlDocBuilder::SDocAddress CXmlDocBuilder::SplitDocumentPath(const std::string& documentPath,
                                                              const std::string& productDataPath)
{
  SDocAddress a;
  std::string rest = ToForwardSlashes(documentPath);
  std::string d = productDataPath;
  if (!d.empty() && d.back() == '/') d.pop_back();
  ReplaceAll(rest, d, "");
  ReplaceAll(rest, UpperAscii(d), "");
  size_t n = 0;
  for (char c : rest)
    if (c == '/') ++n;
  a.file = TakeLast(rest);
  if (n != 6) a.anchor = TakeLast(rest);
  a.language = TakeLast(rest);
  a.variant = TakeLast(rest);
  a.hardware = TakeLast(rest);
  a.infoType = UpperAscii(TakeLast(rest));
  a.brand = TakeLast(rest);
  return a;
}

std::string CXmlDocBuilder::UnpackContent(const std::string& data)
{
  size_t sizeAt = 0;
  if (data.size() > 7 && data.compare(0, 3, "PAK") == 0) {
    sizeAt = 3;
  } else if (data.size() > 7 && data.compare(0, 4, "+PAK") == 0) {
    sizeAt = 4;
  } else {
    return data;
  }
  if (data.size() < sizeAt + 4) {  // "+PAK" and only three size bytes
    LogError("a packed document ends within its size");
    return std::string();
  }
  const auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(data[i])); };
  const uint32_t size =
      byteAt(sizeAt) | (byteAt(sizeAt + 1) << 8) | (byteAt(sizeAt + 2) << 16) | (byteAt(sizeAt + 3) << 24);
  const size_t streamAt = sizeAt + 4;
  const uint64_t streamLength = data.size() - streamAt;
  if (size > kMaxDocumentBytes) {
    LogTooLarge("a packed document", size);
    return std::string();
  }
  if (size == 0 || size > streamLength * kMaxRatio + 64) {
    LogError("a packed document claims " + std::to_string(size) + " bytes from " + std::to_string(streamLength) +
             " packed ones");
    return std::string();
  }
  std::string result(size, '\0');
  uLongf destLength = size;
  const int rc = uncompress(reinterpret_cast<Bytef*>(result.data()), &destLength,
                            reinterpret_cast<const Bytef*>(data.data() + streamAt), static_cast<uLong>(streamLength));
  if (rc != Z_OK) {
    LogError(std::string("a packed document does not unpack: ") + zError(rc));
    return std::string();
  }
  result.resize(destLength);
  return result;
}

void CXmlDocBuilder::RewriteLinkPaths(std::string& text, const std::string& productDataPath, const std::string& brand)
{
  std::string p = productDataPath;
  if (p.empty() || p.back() != '/') p += '/';
  const std::string pw = Utf8ToWorkingText(EscapeMarkup(p, "\""));
  const std::string bw = Utf8ToWorkingText(EscapeMarkup(brand, "\""));

  const std::string fileName = "FILENAME=\"";
  ReplaceInValues(text, {fileName + "Qor-Pelvanor"}, fileName, fileName + pw + "Qor-Pelvanor");

  const std::string link = "LINK=\"";
  ReplaceInValues(text, {link + bw + "/BILD", link + bw + "\\BILD"}, link, link + pw + bw + "/BILD");
  // The separator after the four levels stays: it is the one between the brand folder and the rest.
  ReplaceInValues(text, {link + "..\\..\\..\\..\\", link + "../../../../"}, link, link + pw + bw + "/");
}

void CXmlDocBuilder::InsertStyleSheetInstruction(std::string& text)
{
  size_t pos = text.find("<TAVEN-OUT\r\n");
  if (pos == std::string::npos) {
    pos = 0;
    if (text.compare(0, 5, "<?xml") == 0 && text.size() > 5 && IsSpace(text[5])) {
      const size_t end = text.find("?>");
      if (end != std::string::npos) pos = end + 2;
    }
  }
  text.insert(pos, kStyleSheetInstruction);
}

void CXmlDocBuilder::InsertFilterInstruction(std::string& text, const std::string& instruction)
{
  const std::string replacement =
      "<SECT STYLE=\"filter\"><NO-TITLE/><SECT-CONTENT>" + instruction + "</SECT-CONTENT></SECT>";
  // Built anew in one pass: a document of many sections is not moved once per section.
  std::string result;
  size_t from = 0;
  for (size_t pos = text.find("<SECT"); pos != std::string::npos; pos = text.find("<SECT", pos)) {
    const size_t end = MatchFilterSection(text, pos);
    if (end == std::string::npos) {
      pos += 5;
      continue;
    }
    result.append(text, from, pos - from);
    result.append(replacement);
    from = pos = end;
  }
  if (from == 0) return;
  result.append(text, from, std::string::npos);
  text = std::move(result);
}

bool CXmlDocBuilder::CopyStyleSheet(const std::string& outputFolder)
{
  return CopyStyleSheetFrom(GetProductDataPath(), outputFolder);
}

bool CXmlDocBuilder::CopyStyleSheetFrom(const std::string& productDataPath, const std::string& outputFolder)
{
  const std::string spelled = productDataPath + "Xsl/" + kStyleSheetName;
  const std::string copy = outputFolder + "/" + kStyleSheetName;
  CVerifiedCopy& verified = VerifiedCopy();
  if (verified.Holds(spelled, copy)) return true;
  std::string source;
  if (!ResolveExistingPath(spelled, source)) return false;
  std::string bytes;
  struct stat sourceRead {};
  if (std::string why; !ReadRegularFile(source, kMaxStyleSheetBytes, bytes, sourceRead, why)) {
    LogError("cannot copy the style sheet " + source + ": " + why);
    verified.Forget();
    return false;
  }
  // Written anew only when it differs: a rewritten copy is a new file to every reader after us.
  if (struct stat copyRead{}; IsOwnCopyOf(copy, bytes, copyRead)) {
    // Only the source as spelled is known again by its identity: one found without regard to case
    // is looked for anew each time.
    if (source == spelled)
      verified.Found(source, sourceRead, copy, copyRead);
    else
      verified.Forget();
    return true;
  }
  verified.Forget();
  // A new file renamed into place: a read-only copy of an earlier run or a link under its name is
  // replaced, never written through; the copy gets owner read and write only.
  return WriteFileReplacing(copy, bytes.data(), bytes.size());
}

bool CXmlDocBuilder::IsWorkStepDocument(const std::string& path)
{
  std::string rest = UpperAscii(ToForwardSlashes(path));
  ReplaceAll(rest, UpperAscii(GetWorkingFolder()), "");
  for (int i = 0; i < kWorkStepCodeCount; ++i)
    if (rest.find("/" + GetWorkStepCode(i) + "/") != std::string::npos) return true;
  return false;
}

bool CXmlDocBuilder::IsProcedureDocument(const std::string& path)
{
  const std::string upper = UpperAscii(path);
  return upper.find("WRKST-POS.XML") != std::string::npos || upper.find("POS.XML") != std::string::npos ||
         upper.find("R-W-HINWEISE.XML") != std::string::npos || IsWorkStepDocument(path);
}

std::string CXmlDocBuilder::NextFileName(const std::string& explicitName, const std::string& documentPath,
                                         bool& isFirst, bool& isNumbered)
{
  isFirst = false;
  isNumbered = false;
  if (!explicitName.empty()) return explicitName;
  if (g_bFirstXmlDocument == 1) {
    isFirst = true;
    return "Temp.xml";
  }
  if (IsProcedureDocument(documentPath)) {
    isNumbered = true;
    char name[32];
    std::snprintf(name, sizeof name, "Temp%s%d.xml", g_nTempXmlNumber + 1 < 10 ? "0" : "", g_nTempXmlNumber + 1);
    return name;
  }
  return "Link.xml";
}

void CXmlDocBuilder::WriteAndShow(int totalAllowed, const std::string& explicitName, int totalPermitted)
{
  std::string bytes = "\xFF\xFE";
  AppendWorkingTextAsUtf16(bytes, m_documentText);
  bool isFirst = false;
  bool isNumbered = false;
  const std::string name = NextFileName(explicitName, m_documentPath, isFirst, isNumbered);
  if (isNumbered) ++g_nTempXmlNumber;

  m_writtenFile.clear();
  // Without the private temporary folder there is no place of the program's own to write to.
  if (m_outputFolder.empty()) {
    LogError("cannot write the document " + name + " of " + m_documentPath +
             ": the program has no private temporary folder");
    m_shower.NotWritten(*this, name);
    return;
  }
  const std::string path = m_outputFolder + "/" + name;
  if (!WriteOutputFile(path, bytes.data(), bytes.size())) {
    // The writer has logged why.
    m_shower.NotWritten(*this, path);
    return;
  }
  if (isFirst) g_bFirstXmlDocument = 0;
  m_writtenFile = path;

  SViewerRequest request;
  request.page = path + m_anchor;
  request.documentPath = request.page;
  request.totalAllowed = totalAllowed;
  if (m_pendingSearch == 1) {
    request.pendingSearch = true;
    request.searchText = m_searchText;
    request.listType = m_listType;
  }
  request.showNormal = !explicitName.empty();
  if (const std::optional<std::string> keyword = m_shower.CurrentKindKeyword()) {
    request.hasTotalButton = true;
    request.totalButton = *keyword == "FILTERDOK" ? 1 : 0;
    request.totalPermitted = totalPermitted;
  }
  m_shower.ShowBuilt(*this, request);
}
