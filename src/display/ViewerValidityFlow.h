#pragma once
// The viewer's flows that may ask for the vehicle again before they show a document: a document
// link, a per-type list document and the Total button. A saved filtered selection that covers the
// new document's validity spares the question.
#include <string>

#include "display/ViewerLinkHandler.h"

class CValidityKind;
class CViewerDlg;

class CViewerValidityFlow {
public:
  explicit CViewerValidityFlow(CViewerDlg& viewer) : m_viewer(viewer) {}

  // document: the full path of a linked document; address: its parts.
  void OpenDocument(const std::string& document, const CViewerLinkHandler::SLinkAddress& address);
  void OpenTypeList(const std::string& listPath, const std::string& typeName);
  void ShowTotal();

private:
  // Builds and shows the document with the kind; a kind appended to the viewers' list is taken off
  // again when no viewer ran to take it off.
  void Show(const std::string& document, const CValidityKind* kind, int totalAllowed, const std::string& name,
            int totalPermitted);
  // Shows with the current kind, or as total documentation when there is none.
  void ShowWithCurrentKind(const std::string& document, const std::string& name, int totalPermitted);
  // Asks, then shows the vehicle-specific document with its own kind. savedTaken: the context's lists
  // are a saved selection matched against the document's validity.
  void AskAndShow(const std::string& document, int installation, const std::string& name, int basic, bool savedTaken);

  CViewerDlg& m_viewer;
};
