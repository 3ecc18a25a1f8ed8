#pragma once
// What the vehicle identification dialog and its twin, the retrofit dialog, share: the controls
// built from a template, the design look, the fonts and row painters, the list boxes and show
// button the validity context drives, and the keyboard, mouse and focus handling of the two lists.
// The derived dialogs run their own initialisation and react to the lines through their context.
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/font.h>

#include "app/painters/BuildStateRowPainter.h"
#include "app/painters/CheckRowPainter.h"
#include "app/painters/EquipmentRowPainter.h"
#include "controls/DialogTemplate.h"
#include "controls/SkinBackground.h"
#include "model/IdentificationDialog.h"

class CDialogKeys;
class CAppSettings;
class CKeyedListBox;
class CSkinButton;
class CSkinLabel;

class CValidityDlgBase : public wxDialog, public CIdentificationDialog {
public:
  // Control numbers of both templates.
  enum {
    kStatus = 1207,
    kHelp = 2012,
    kCancel = 2043,
    kShow = 2111,
    kBasis = 2112,
    kTotal = 2113,
    kHeader = 3142,
    kFrame = 3148,
    kBasisFrame = 3149,
    kTotalFrame = 3150,
    kBasisTitle = 3151,
    kTotalTitle = 3152,
    kTotalNote = 3153,
    kBasisNote = 3154,
    kRightCaption = 3155,
    kLeftCaption = 3156,
    kLeftNote = 3157,
    kRightNote = 3158,
  };
  // The title of the default build-state entry.
  static constexpr int kDefaultBuildStateText = 3159;
  // The style of both templates' list boxes.
  static constexpr unsigned kListStyle = kCtlTabStop | kCtlSort | kCtlVariableHeight | kCtlVScroll | kCtlBorder;

  ~CValidityDlgBase() override;

  // A non-zero basic flag forbids the basis documentation; the flag is stored negated.
  void SetBasicFlag(int flag) { m_basisAllowed = flag ? 0 : 1; }
  void SetDirectTotal(int flag) { m_directTotal = flag; }
  int GetBasisAllowed() const { return m_basisAllowed; }

  // Runs the initialisation, which may already end the dialog (then it is never shown), and then
  // the modal loop. wxID_OK when a documentation was chosen, wxID_CANCEL otherwise.
  int ShowModal() override;

  // What the context drives.
  void BindList(int listBox, CKeyedList* list, int painter) override;
  void RefillList(int listBox) override;
  int GetLineCount(int listBox) const override;
  CKeyedItem* GetItemAt(int listBox, int line) const override;
  CKeyedItem* GetSelectedItem(int listBox) const override;
  void SelectLine(int listBox, int line) override;
  void AddLine(int listBox, const std::string& lineText) override;
  void DeleteLine(int listBox, int line) override;
  void ResetList(int listBox) override;
  void SetListRedraw(int listBox, bool on) override;
  void RedrawList(int listBox) override;
  void SetShowButtonState(int enabled) override;
  void SetStatusText(const std::string& text) override;

  // For tests and callers.
  CKeyedListBox* GetList(int listBox) const;
  CSkinButton* GetButton(int number) const;
  CSkinLabel* GetLabel(int number) const;
  int GetShowButtonState() const { return m_showEnabled; }
  int GetDesign() const { return m_design; }
  int GetHelpNumber() const { return m_helpNumber; }
  const wxFont& GetNormalFont() const { return m_normalFont; }
  const wxFont& GetBoldFont() const { return m_boldFont; }

protected:
  // Dialog number (caption text and help), size in dialog units, template.
  CValidityDlgBase(wxWindow* parent, int dialogNumber, int width, int height, int design, int* installFlag,
                   const std::vector<SDialogControl>& controls);

  // The initialisation steps of the dialog; they may end it with EndDialogWith.
  virtual void InitialiseDialog() = 0;
  virtual void OnBuildStateSel() = 0;
  virtual void OnCriteriaSel() = 0;
  virtual void ShowVehicleDoc() = 0;
  virtual void OnBasis() = 0;
  virtual void OnTotal() = 0;

  // Ends the modal loop, or, during the initialisation, the dialog before it shows.
  void EndDialogWith(int code);
  bool HasEnded() const { return m_ended; }
  // Hides the dialog without ending its modal loop (a nested dialog takes over).
  void HideWhileNested();

  // Caption and the texts numbered like their controls (a number of 0 keeps the control's id).
  void SetControlText(int control, int number = 0);
  // The title (the dialog's number) and the texts both dialogs show alike; the right caption is the
  // derived dialog's.
  void SetCommonTexts(int dialogNumber);
  // Once the dialog is on the screen the focus goes to the list.
  void FocusListLater(int listBox);
  // Normal and bold font from the dialog font, the language font on the show button, the painters' fonts.
  void MakeFonts();
  void ApplyDesign();
  void SetButtonColours();
  void EnableButton(int number, bool enable);

  // The end of both selection handlers: the selection put back, both lists redrawn, the focus.
  void FinishBuildStateSel();
  void FinishCriteriaSel();
  // The default build-state rule after a tick or untick in the first list.
  static bool IsDefaultBuildStateTitle(const std::string& title);

  int m_basisAllowed = 1;
  int m_directTotal = 0;
  int m_ownFocus = 0;
  int m_rememberedLine = 0;
  int m_design = 0;
  int m_installFlag = 0;
  int m_showEnabled = 0;
  int m_helpNumber = 0;

private:
  void BuildControls(const std::vector<SDialogControl>& controls);
  // Notes as high as their text, buttons below them moved down, Cancel grown to its text.
  void FitToTexts();
  void OnCharHook(wxKeyEvent& event);
  void OnListLeftDown(int listBox, wxMouseEvent& event);
  void OnListFocus(int listBox, bool gained);
  void MoveSelection(int listBox, int step);
  void OnCancel();

  CSkinBackground m_background;
  CKeyedListBox* m_lists[2] = {nullptr, nullptr};
  int m_criteriaCaret = -1;  // the line of the second list that lost its selection with the focus
  int m_frozen[2] = {0, 0};
  bool m_ended = false;
  bool m_initialising = false;
  int m_endCode = wxID_CANCEL;

  wxFont m_dialogFont;
  wxFont m_normalFont;
  wxFont m_boldFont;
  wxFont m_languageFont;
  CBuildStateRowPainter m_recordPainters[2];
  CCheckRowPainter m_checkPainter;
  CEquipmentRowPainter m_equipmentPainter;
  std::unique_ptr<CDialogKeys> m_keys;
};
