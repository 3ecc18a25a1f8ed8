#pragma once
// The preview that the Preview button of the shown page's print dialog opens: the pages as they go to
// the printer, one sheet at a time, paged with the scroll bar or Page Up, Page Down, Home and End; Print
// ends it with wxID_PRINT, Close, Escape and the close box with wxID_CANCEL. It looks and speaks as the
// program's own print preview does (its texts and pictures).
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "controls/SkinBackground.h"

class CDialogKeys;
class CSkinButton;
class IPdfDocument;
class wxScrollBar;
class wxScrollEvent;

class CPagePreviewDlg : public wxDialog {
public:
  // The numbers of the program's print preview, whose texts and pictures it takes.
  static constexpr int kDialogNumber = 217;
  static constexpr int kPrint = 2107;
  static constexpr int kClose = 2106;
  static constexpr int kPrintIcon = 146;
  static constexpr int kCloseIcon = 235;
  static constexpr int kPlainCloseIcon = 145;

  // pages: the document's pages to show, from 0; the document outlives the dialog.
  CPagePreviewDlg(wxWindow* parent, const IPdfDocument& document, std::vector<int> pages, int design);
  ~CPagePreviewDlg() override;

  CSkinButton* GetButton(int number) const;
  wxScrollBar* GetScrollBar() const { return m_scrollBar; }
  int GetSheetCount() const { return static_cast<int>(m_pages.size()); }
  // The sheet shown, from 1.
  int GetShownSheet() const { return m_shown; }
  void ShowSheet(int sheet);
  // The sheet as last painted (empty before the first paint).
  const wxBitmap& GetSheetPicture() const { return m_picture; }

private:
  void BuildControls();
  void OnPaintPage();
  void OnScroll(wxScrollEvent& event);
  void OnOwnKey(wxKeyEvent& event);
  // The shown page drawn white at the size given, in its proportions.
  wxBitmap RenderSheet(const wxSize& size) const;

  const IPdfDocument& m_document;
  std::vector<int> m_pages;
  int m_design;
  int m_shown = 1;
  CSkinBackground m_background;
  wxWindow* m_page = nullptr;
  wxScrollBar* m_scrollBar = nullptr;
  CSkinButton* m_print = nullptr;
  CSkinButton* m_close = nullptr;
  wxBitmap m_picture;
  // The sheet the picture shows.
  int m_painted = 0;
  std::unique_ptr<CDialogKeys> m_keys;
};
