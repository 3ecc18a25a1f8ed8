#pragma once
// Dialog 224: the texts a search found in one hit's document, one row each with the search term in
// red, wrapped at the list's width; a double click or Enter picks one, which the search dialog then opens. Made for one modal run.
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "controls/SkinBackground.h"
#include "search/SearchHitList.h"
#include "search/SearchHitPainter.h"

class CDialogKeys;
class CKeyedListBox;
class CSearchHit;
class wxKeyEvent;

class CPhrasesDlg : public wxDialog {
public:
  enum {
    kDialogNumber = 224,
    kPhraseList = 1109,
    // The search dialog's help page serves this dialog too.
    kHelpNumber = 215,
    kWindowIcon = 128,
  };

  // The design flag is read once (null: off); the source hit stays the caller's and must outlive
  // the dialog.
  CPhrasesDlg(const int* design, const std::string& highlight, const CSearchHit* source, wxWindow* parent);
  ~CPhrasesDlg() override;

  // The picked row's alternative text, else its text; empty until a row is picked.
  const std::string& GetResult() const { return m_result; }
  // Ends the dialog with wxID_OK on the selected row; without a selection it stays open.
  void OnPick();

  CKeyedListBox* GetPhraseList() const;
  const CSearchHitList& GetPhrases() const { return m_phrases; }
  CSearchHitPainter& GetPainter() { return m_painter; }
  int GetDesign() const { return m_design; }

private:
  void BuildControls();
  void ApplyDesign();
  void BindEvents();
  void OnInitDialog(wxInitDialogEvent& event);
  void FillPhrases();
  void ArrangeControls();
  void RemeasureRows();
  void OnCharHook(wxKeyEvent& event);

  std::string m_result;
  CSkinBackground m_background;
  int m_design = 0;
  const CSearchHit* m_source = nullptr;
  CSearchHitList m_phrases;
  CSearchHitPainter m_painter;
  std::unique_ptr<CDialogKeys> m_keys;
  int m_rowsWidth = -1;  // the list's width the rows were measured at; -1 before the dialog is arranged
};
