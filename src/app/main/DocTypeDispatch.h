#pragma once
// What a document-type button of the main window does: the chooser when there is a choice, else
// the one document of the type for the selected model and node.
class CInfoType;
class CMainDlg;

class CDocTypeDispatch {
public:
  explicit CDocTypeDispatch(CMainDlg* main) : m_main(main) {}
  void OpenInfoType(const CInfoType& type);

private:
  void RunChooser(class CDocChooserDlg& chooser);
  CMainDlg* m_main;
};
