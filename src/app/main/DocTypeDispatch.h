#pragma once
// What a document-type button of the main window does: the chooser when there is a choice, else
// the one document of the type for the selected model and node.
#include <string>

class CInfoType;
class CMainDlg;

class CDocTypeDispatch {
public:
  explicit CDocTypeDispatch(CMainDlg* main) : m_main(main) {}
  void OpenInfoType(const CInfoType& type);
  void OpenSpecialTools(const CInfoType& type, const std::string& modelTitle, const std::string& groupTitle);

  // The main group a group title names before its " - ", at most 2 characters; "KG" without one.
  static std::string MainGroupOf(const std::string& groupTitle);
  // The selected model's type key and designation; "" without a selected model.
  static std::string ModelTitleOf(const CMainDlg& main);

private:
  void RunChooser(class CDocChooserDlg& chooser);
  // The selected tree node's title for the tools of a single special-tools document.
  std::string GroupTitle() const;
  CMainDlg* m_main;
};
