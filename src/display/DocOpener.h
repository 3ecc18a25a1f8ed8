#pragma once
// Shows one document the user chose (a row of the document chooser, the main window's single
// document, a search hit): finds its file, checks that it exists, lets the user identify the vehicle
// when the document carries validity, and shows XML documents through the document builder in a
// viewer, HTML pages in a viewer and PDF files through the desktop.
#include <memory>
#include <string>

#include "display/ViewerLauncher.h"

class CAppSettings;
class CDocViewHost;
class CInfoType;
class CKeyedItem;
class CTextRecord;
class CVehicleValidity;
class IViewerServices;

class CDocOpener {
public:
  // services: the program's windows the opener and its viewers call up (not owned, outlive the opener).
  CDocOpener(IViewerServices& services, int design);
  virtual ~CDocOpener();
  CDocOpener(const CDocOpener&) = delete;
  CDocOpener& operator=(const CDocOpener&) = delete;

  void SetDesign(int design) { m_design = design; }
  int GetDesign() const { return m_design; }
  void SetSearchText(const std::string& text) { m_strSearchText = text; }
  const std::string& GetSearchText() const { return m_strSearchText; }

  // The settings, validity context and view host the opener works with (not owned): its owner's, set
  // here; the opener makes its own context and host on first use when none was set.
  void SetValidityContext(CVehicleValidity* context) { m_context = context; }
  void SetViewHost(CDocViewHost* host) { m_host = host; }
  void SetSettings(CAppSettings* settings) { m_settings = settings; }
  CVehicleValidity& GetValidityContext();
  CDocViewHost& GetViewHost();
  CAppSettings* GetSettings() const { return m_settings; }

  // basic: the chosen document belongs to the basic documentation; direct: the total documentation
  // without asking (search hits). Both answer 1.
  int OpenDocument(const CInfoType& key, const CKeyedItem* row, int basic, int direct);
  int OpenListDocument(const CInfoType& key, const CKeyedItem* row, int basic, int direct);
  // path: relative to the product data folder, optionally with "#anchor".
  void OpenFile(const std::string& path, const CTextRecord* row, CVehicleValidity& context, int basic, int direct,
                const std::string& listType);
  // A PDF file or an HTML page; nothing for other kinds.
  void ShowFile(const std::string& path);
  void ShowInViewer(const std::string& fullPath);

  // Hands the file to the desktop, a second time when the first attempt fails; when that fails too,
  // the message dialog says that no program could open it.
  static void ShellOpen(const std::string& fullPath, int design);
  // The PDF through the desktop, or the missing-file message.
  static void ShowPdf(const std::string& fullPath, CAppSettings* settings);
  static bool IsWorkStepCode(const std::string& typeName);
  // The product data folder with its trailing separator.
  static std::string GetDataFolder();
  // The file name a row carries: a position's file, a document record's file text, a hit's file name.
  static std::string FileNameOf(const CKeyedItem* row);

private:
  bool ExistsOrTell(const std::string& filePart) const;
  // The private temporary folder the documents are written to; "" when there is none, which the
  // user is told and the log says why.
  std::string OutputFolderOrTell(const std::string& path) const;
  // The several files of one document: the user picks the one to show.
  void ChooseFile(CVehicleValidity& context, int installation, int basic, int direct);

  CViewerLauncher m_launcher;
  int m_design = 0;
  std::string m_strSearchText;
  CVehicleValidity* m_context = nullptr;
  CDocViewHost* m_host = nullptr;
  CAppSettings* m_settings = nullptr;
  std::unique_ptr<CVehicleValidity> m_ownContext;
  std::unique_ptr<CDocViewHost> m_ownHost;
};
