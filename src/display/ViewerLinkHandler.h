#pragma once
// What a viewer does with a link of its page: a document below the brand folder opens in a nested
// viewer (asking for the vehicle when the document's validity needs it), a picture opens on a
// picture page sized to it, "deriromax::" opens its page in a new maximised viewer; everything else
// is the browser's.
#include <string>

class CViewerDlg;

class CViewerLinkHandler {
public:
  explicit CViewerLinkHandler(CViewerDlg& viewer) : m_viewer(viewer) {}

  void Handle(const std::string& url);

  static bool IsDocumentLink(const std::string& url);
  static bool IsPictureLink(const std::string& url);
  static bool IsNewViewerLink(const std::string& url);

  // The address parts of a path below the brand folder, taken after the product data folder (after
  // the first brand folder between separators when the path holds no product data folder).
  struct SLinkAddress {
    bool found = false;
    std::string brandPath;  // from the brand folder on, with "/" separators
    std::string infoType, hardware, variant, language, anchor;
  };
  static SLinkAddress SplitLink(const std::string& url);
  // Whether documents of the type carry validity that the viewer checks before it shows them.
  static bool IsValidityType(const std::string& infoType);

  void OpenDocumentLink(const std::string& url);
  void OpenPicturePage(const std::string& url);
  void OpenNewViewer(const std::string& url);

private:
  CViewerDlg& m_viewer;
};
