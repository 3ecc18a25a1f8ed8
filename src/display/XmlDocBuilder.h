#pragma once
// Turns one stored document into the XML file that the viewer shows: reads it from ADR_CONTENT,
// unpacks it, makes its file and picture paths absolute, copies the style sheet beside it, names the
// style sheet and puts the documentation kind's instruction into the filter section. WriteAndShow
// writes the UTF-16LE file and hands it to the shower it was made with. Plain C++: no window is made here.
#include <functional>
#include <optional>
#include <string>

class CAppSettings;
class CValidityKind;
class IDocumentShower;

// The next document written without an explicit name is the first of a choice (Temp.xml).
extern int g_bFirstXmlDocument;
// Running number of the procedure-document files Temp01.xml, Temp02.xml, ...
extern int g_nTempXmlNumber;

void ResetTempXmlNumbering();
void MarkFirstXmlDocument();

// What the viewer is opened with.
struct SViewerRequest {
  std::string page;          // the written file followed by the anchor
  std::string documentPath;  // the same text: the viewer's document path
  int totalAllowed = 0;
  bool pendingSearch = false;
  std::string searchText;
  std::string listType;
  bool showNormal = false;      // an explicit file name: normal size instead of maximised
  bool hasTotalButton = false;  // the viewers' kind list had a current kind
  int totalButton = 0;          // 1 when that kind is "FILTERDOK"
  int totalPermitted = 0;
};

class CXmlDocBuilder {
public:
  // shower: where WriteAndShow hands the written file (not owned, outlives the builder). kind: the
  // documentation kind whose instruction goes into the filter section (not owned; only read while the
  // builder is made), or null for none.
  CXmlDocBuilder(IDocumentShower& shower, const std::string& reference, const std::string& outputFolder,
                 const CValidityKind* kind, CAppSettings* settings, int pendingSearch);
  // The same with the kind's instruction given as its text, or none when no kind is given.
  CXmlDocBuilder(IDocumentShower& shower, const std::string& reference, const std::string& outputFolder,
                 std::optional<std::string> kindInstruction, CAppSettings* settings, int pendingSearch);
  virtual ~CXmlDocBuilder();
  CXmlDocBuilder(const CXmlDocBuilder&) = delete;
  CXmlDocBuilder& operator=(const CXmlDocBuilder&) = delete;

  void SetSearchTexts(const std::string& searchText, const std::string& listType);
  // Writes the file and shows it; the two integers go to the viewer.
  void WriteAndShow(int totalAllowed, const std::string& explicitName, int totalPermitted);

  const std::string& GetDocumentPath() const { return m_documentPath; }
  const std::string& GetOutputFolder() const { return m_outputFolder; }
  CAppSettings* GetSettings() const { return m_settings; }
  IDocumentShower& GetShower() const { return m_shower; }
  // The kind given to the kind constructor, null otherwise.
  const CValidityKind* GetKind() const { return m_kind; }
  const std::string& GetDocumentText() const { return m_documentText; }
  const std::string& GetAnchor() const { return m_anchor; }
  // The file the last WriteAndShow wrote, "" when it wrote none.
  const std::string& GetWrittenFile() const { return m_writtenFile; }

  // The steps, open to tests. Paths may use "/" or "\".
  struct SDocAddress {
    std::string brand, infoType, hardware, variant, language, anchor, file;
  };
  static SDocAddress SplitDocumentPath(const std::string& documentPath);
  // Packed "PAK"/"+PAK" content unpacked, anything else copied; empty on a damaged or oversized block.
  static std::string UnpackContent(const std::string& data);
  // Whether the working text, written as the output file is (FF FE, then UTF-16LE), declares entities.
  static bool DeclaresEntities(const std::string& text);
  // productDataPath: the product data folder (UTF-8, trailing "/"), brand: the brand folder name.
  static void RewriteLinkPaths(std::string& text, const std::string& productDataPath, const std::string& brand);
  static void InsertStyleSheetInstruction(std::string& text);
  // The empty filter section (any line ends and white space between its parts) gets the instruction.
  static void InsertFilterInstruction(std::string& text, const std::string& instruction);
  static bool CopyStyleSheet(const std::string& outputFolder);
  static bool IsWorkStepDocument(const std::string& path);
  static bool IsProcedureDocument(const std::string& path);
  // The file name for the next write, changing nothing.
  static std::string NextFileName(const std::string& explicitName, const std::string& documentPath, bool& isFirst,
                                  bool& isNumbered);

private:
  // productDataPath: the product data folder as GetProductDataPath answers it, asked once per document.
  void ReadDocument(const std::string& productDataPath);
  static SDocAddress SplitDocumentPath(const std::string& documentPath, const std::string& productDataPath);
  static bool CopyStyleSheetFrom(const std::string& productDataPath, const std::string& outputFolder);

  IDocumentShower& m_shower;
  std::string m_outputFolder;
  CAppSettings* m_settings = nullptr;
  std::string m_documentPath;
  std::string m_documentText;
  std::string m_anchor;
  const CValidityKind* m_kind = nullptr;
  std::optional<std::string> m_kindInstruction;
  int m_pendingSearch = 0;
  std::string m_searchText;
  std::string m_listType;
  std::string m_writtenFile;
};
