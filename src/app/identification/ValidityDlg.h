#pragma once
// The list reactions both identification dialogs run on their own context: a click (or Space) on
// a line ticks or unticks its entry through the context's choice rules; basis and total choose
// their documentation kind.
#include "app/identification/ValidityDlgBase.h"
#include "model/ValidityItem.h"
#include "model/ValidityRecord.h"
#include "storage/AppSettings.h"

template <class TContext>
class CValidityDlg : public CValidityDlgBase {
public:
  TContext* GetContext() const { return m_context; }

protected:
  CValidityDlg(TContext* context, wxWindow* parent, int dialogNumber, int width, int height, int* installFlag,
               const std::vector<SDialogControl>& controls)
      : CValidityDlgBase(parent, dialogNumber, width, height, context ? context->GetDesign() : 0, installFlag,
                         controls),
        m_context(context)
  {}

  // The settings object whose default-build-state flag follows the default entry's tick.
  virtual CAppSettings* GetSettings() const = 0;

  void OnBuildStateSel() override
  {
    if (!m_context) return;
    CKeyedItem* row = GetSelectedItem(kFirstList);
    if (m_context->GetListMode() == 0) {
      if (auto* record = dynamic_cast<CValidityRecord*>(row); record && record->GetEnabled()) {
        if (record->GetCheckState() == 1) {
          record->SetCheckState(0);
          m_context->OnBuildStateUnselect();
          m_context->FlagAll();
        } else {
          record->SetCheckState(1);
          m_context->ChooseBuildState();
          m_context->ResetFlags();
        }
      }
    } else if (auto* item = dynamic_cast<CValidityItem*>(row); item && item->IsAvailable()) {
      int ticked = -1;
      if (item->GetCheckState() == 1 && item->IsSelectable()) {
        item->SetCheckState(0);
        m_context->OnBuildStateUnselect();
        m_context->FilterCriteriaBySelection();
        ticked = 0;
      } else if (item->GetCheckState() != 1) {
        item->SetCheckState(1);
        m_context->ChooseBuildState();
        m_context->FilterCriteriaBySelection();
        ticked = 1;
      }
      if (ticked >= 0 && m_context->GetFromViewer() == 0 && IsDefaultBuildStateTitle(item->GetTitle()))
        if (CAppSettings* settings = GetSettings()) settings->SetDefaultBuildState(ticked);
    }
    FinishBuildStateSel();
  }

  void OnCriteriaSel() override
  {
    if (!m_context) return;
    CKeyedItem* row = GetSelectedItem(kSecondList);
    if (m_context->GetListMode() == 0) {
      if (auto* record = dynamic_cast<CValidityRecord*>(row); record && record->GetEnabled()) {
        if (record->GetCheckState() == 1) {
          record->SetCheckState(0);
          m_context->OnCriteriaUnselect();
          m_context->FlagAll();
        } else {
          record->SetCheckState(1);
          m_context->ChooseCriterion(record);
          m_context->ResetFlags();
        }
      }
    } else if (auto* item = dynamic_cast<CValidityItem*>(row); item && item->IsAvailable()) {
      if (item->GetCheckState() == 1) {
        item->SetCheckState(0);
        m_context->OnCriteriaUnselect();
      } else {
        item->SetCheckState(1);
        m_context->ChooseCriterion(item);
      }
      m_context->OnCriteriaSelChange();
    }
    FinishCriteriaSel();
  }

  void OnBasis() override
  {
    if (m_context) m_context->SetDocKind(0);
    EndDialogWith(wxID_OK);
  }

  void OnTotal() override
  {
    if (m_context) m_context->SetDocKind(1);
    EndDialogWith(wxID_OK);
  }

  // Steps 1 to 6 of both initialisations: texts are the derived dialog's, then the context is
  // attached, fonts and design made and the lists filled. Without a context the dialog ends with
  // cancel and false is answered.
  bool AttachAndFill()
  {
    if (!m_context) {
      EndDialogWith(wxID_CANCEL);
      return false;
    }
    m_context->SetDialog(this);
    MakeFonts();
    ApplyDesign();
    m_context->FillDialogLists("");
    return true;
  }

  // After the preselection: list mode 0 waits for a file, list mode 1 checks the choice.
  void CheckChoiceOfListMode()
  {
    if (m_context->GetListMode() == 0) {
      m_context->UpdateShowButton();
      EnableButton(kTotal, false);
      EnableButton(kBasis, false);
    } else {
      m_context->CheckChoice();
      EnableButton(kTotal, true);
    }
  }

  // The show button's outcome: the chosen file (list mode 0) or the vehicle-specific kind.
  void TakeVehicleChoice()
  {
    if (m_context->GetListMode() == 0)
      m_context->SetChosenEntry(dynamic_cast<CValidityRecord*>(m_context->GetChosenRecords().GetAt(0)));
    else
      m_context->SetDocKind(2);
  }

  // The context's lists are emptied and it forgets this dialog.
  void Detach()
  {
    if (m_context && m_context->GetDialog() == this) m_context->DetachDialog();
  }

  TContext* m_context;
};
