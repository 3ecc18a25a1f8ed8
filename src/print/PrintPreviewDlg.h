#pragma once
// The print preview (dialog 217): the printer's name, one page of the print job at a time as a
// miniature sheet, paging by scroll bar and Page Up / Page Down / Home / End, the choice of all pages
// or a page list (typed, or made by clicking pages), the page-number option, printer setup and
// printing. It works entirely through the print job it is given; the caller has set the job's page
// source, paper and orientation.
#include <memory>
#include <array>
#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>

#include "controls/SkinBackground.h"
#include "print/PrintRunner.h"

class CDialogKeys;
class CPreviewPageCtrl;
class CPrintJob;
class CSkinButton;
class CSkinLabel;
class CSkinRadioButton;
class wxCheckBox;
class wxPrintData;
class wxScrollBar;
class wxTextCtrl;

class CPrintPreviewDlg : public wxDialog {
public:
  // Control numbers; labels and radio buttons take the program texts of their numbers.
  enum {
    kPrinterSetup = 2105,
    kClose = 2106,
    kPrint = 2107,
    kAllPages = 2108,
    kPageList = 2109,
    kPrinterName = 1164,
    kPage = 1165,
    kScrollBar = 1166,
    kPageNumberOption = 1167,
    kPageListEdit = 1171,
    kPrinterLabel = 3116,
    kPageNumberLabel = 3117,
  };
  // Caption and help number.
  static constexpr int kDialogNumber = 217;
  static constexpr int kPrintIcon = 146;
  static constexpr int kSetupIcon = 219;
  static constexpr int kCloseIcon = 235;
  static constexpr int kPlainCloseIcon = 145;

  // Runs the printer setup on the application's print data; true when the user confirmed it.
  using PrinterSetup = std::function<bool(wxPrintData& data, wxWindow* parent)>;
  // The page setup dialog of the system (paper, orientation, the printer to format for).
  static bool RunPageSetupDialog(wxPrintData& data, wxWindow* parent);
  // Tells the user something (text in the current language's code page) with the dialog's design.
  using MessageSink = std::function<void(const std::string& text, int design)>;

  CPrintPreviewDlg(CPrintJob& job, wxWindow* parent, PrinterSetup setup = RunPageSetupDialog,
                   MessageSink messages = {});
  ~CPrintPreviewDlg() override;
  CPrintPreviewDlg(const CPrintPreviewDlg&) = delete;
  CPrintPreviewDlg& operator=(const CPrintPreviewDlg&) = delete;

  // The modal run; the callers ignore its result.
  int DoModal() { return ShowModal(); }

  int GetDesign() const { return m_design; }
  int GetShownPage() const { return m_shownPage; }
  bool IsAllPagesChosen() const;
  // The page list as it stands in the edit, in program text.
  std::string GetPageListText() const;

  CSkinButton* GetButton(int number) const;
  CSkinLabel* GetLabel(int number) const;
  CSkinRadioButton* GetRadioButton(int number) const;
  CPreviewPageCtrl* GetPageCtrl() const { return m_page; }
  wxScrollBar* GetScrollBar() const { return m_scrollBar; }
  wxCheckBox* GetPageNumberBox() const { return m_pageNumber; }
  wxTextCtrl* GetPageListEdit() const { return m_edit; }

private:
  void BuildControls();
  // Sizers over the template's controls: each keeps at least its template size and takes what its
  // text needs beyond it; the page takes what the window grows by.
  void ArrangeControls();
  void BindEvents();
  // What opening does, in its order: icon, texts, design, fonts, printer, pages, choice.
  void InitialiseDialog();
  void ApplyTexts();
  void ApplyDesign();
  void ApplyButtonColours();
  void MakeFonts();
  // The printer's name (or why there is none) and whether Print can run.
  void ShowPrinter();

  void ShowPage(int page);
  void RepaintPage();
  void SetChoice(bool allPages);
  // The page set as text into the edit, parsed back at once.
  void WritePageList();

  void OnScroll(wxScrollEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnPageClicked();
  void OnPageNumberOption();
  void OnAllPages();
  void OnPageList();
  void OnPageListChanged();
  void OnPrint();
  void OnPrinterSetup();
  // A printer chosen in the setup whose name is longer than the room for it gets the room.
  void FitPrinterName();

  CPrintJob& m_job;
  PrinterSetup m_setup;
  MessageSink m_messages;
  int m_design = 0;
  CSkinBackground m_background;
  // Normal, bold, one and two steps smaller: the page source's fonts.
  std::array<wxFont, 4> m_fonts;
  wxFont m_nameFont;
  int m_shownPage = 1;
  CPreviewPageCtrl* m_page = nullptr;
  wxScrollBar* m_scrollBar = nullptr;
  wxCheckBox* m_pageNumber = nullptr;
  wxTextCtrl* m_edit = nullptr;
  std::unique_ptr<CDialogKeys> m_keys;
};
