/*
 * Builds the dialog from a table of controls and decides how much of it the user gets to see.
 * InitialiseDialog fills the lists through the validity context, applies the preselections and may
 * end the dialog before it is shown. ShowVehicleDoc takes the choice and, if the context has
 * retrofits, runs a nested dialog whose result becomes this one's.
 */
#include "app/identification/VehicleIdDlg.h"

#include <wx/utils.h>

#include "app/identification/RetrofitDlg.h"
#include "model/RetrofitValidity.h"

std::vector<SDialogControl> CVehicleIdDlg::Template()
{
  using K = EControlKind;
  // Frames first, so that what stands on them lies above them.
  return {
      {kFrame, K::GroupBox, 7, 30, 431, 184, 0, "", 0},
      {kBasisFrame, K::GroupBox, 7, 165, 431, 49, kCtlHidden, "", 0},
      {kTotalFrame, K::GroupBox, 7, 165, 431, 49, kCtlHidden, "", 0},
      {kHeader, K::Label, 34, 7, 368, 27, kCtlAlignCenter, "", 0},
      {kLeftCaption, K::Label, 15, 41, 199, 20, 0, "", 0},
      {kRightCaption, K::Label, 227, 41, 199, 20, 0, "", 0},
      {kFirstList, K::ListBox, 15, 62, 204, 103, kListStyle, "", 0},
      {kSecondList, K::ListBox, 226, 62, 204, 103, kListStyle, "", 0},
      {kLeftNote, K::Label, 15, 168, 201, 18, 0, "", 0},
      {kRightNote, K::Label, 227, 168, 201, 18, 0, "", 0},
      {kShow, K::PushButton, 266, 188, 164, 18, kCtlTabStop, "", 0},
      {kBasisTitle, K::Label, 15, 174, 225, 11, kCtlHidden, "", 0},
      {kBasisNote, K::Label, 15, 186, 247, 24, kCtlHidden, "", 0},
      {kBasis, K::PushButton, 266, 184, 164, 18, kCtlHidden | kCtlTabStop, "", 0},
      {kTotalTitle, K::Label, 15, 174, 225, 8, kCtlHidden, "", 0},
      {kTotalNote, K::Label, 15, 185, 247, 27, kCtlHidden, "", 0},
      {kTotal, K::PushButton, 266, 183, 164, 18, kCtlHidden | kCtlTabStop, "", 0},
      {kStatus, K::Label, 15, 228, 136, 16, kCtlHidden | kCtlDisabled, "", 0},
      {kCancel, K::PushButton, 388, 223, 50, 14, kCtlTabStop, "", 0},
      {kHelp, K::PushButton, 411, 7, 27, 23, kCtlTabStop, "", 0},
  };
}

CVehicleIdDlg::CVehicleIdDlg(CVehicleValidity* context, int* installFlag, wxWindow* parent)
    : CValidityDlg<CVehicleValidity>(context, parent, kDialogNumber, kWidth, kHeight, installFlag, Template())
{}

CVehicleIdDlg::~CVehicleIdDlg() { Detach(); }

CAppSettings* CVehicleIdDlg::GetSettings() const { return m_context ? m_context->GetOwner() : nullptr; }

void CVehicleIdDlg::SetTexts()
{
  SetCommonTexts(kDialogNumber);
  SetControlText(kRightCaption);
}

void CVehicleIdDlg::InitialiseDialog()
{
  SetTexts();
  // A false result has to stop here, because the lines below use m_context without testing it.
  if (!AttachAndFill()) return;
  m_context->CheckMultipleChoice();
  EnableButton(kBasis, m_basisAllowed != 0);
  // The flag is stored negated: SetBasicFlag(1) leaves m_basisAllowed at 0, which disables the
  // basis button and runs this preselection.
  if (!m_basisAllowed) m_context->PreselectUnnegated();
  if (m_installFlag) m_context->PreselectWorkshopCriteria();
  m_context->PreselectFlagged();
  if (m_directTotal) {
    m_context->SetDocKind(1);
    EndDialogWith(wxID_OK);
    return;
  }
  CheckChoiceOfListMode();
  // With at most one line on the left and none on the right there is nothing to choose, so the
  // show step runs at once. One line on each side still brings up the dialog.
  if (GetLineCount(kFirstList) <= 1 && GetLineCount(kSecondList) == 0) ShowVehicleDoc();
  if (HasEnded()) return;
  FocusListLater(kFirstList);
}

void CVehicleIdDlg::ShowVehicleDoc()
{
  if (!m_context || HasEnded()) return;
  wxBusyCursor wait;
  TakeVehicleChoice();
  if (m_context->GetRetrofitList().GetCount() == 0) {
    EndDialogWith(wxID_OK);
    return;
  }
  HideWhileNested();
  // Declared outside the block below so that it outlives the nested dialog, which holds a pointer
  // to it.
  CRetrofitValidity retrofits(m_context->GetOwner());
  retrofits.FillFrom(*m_context);
  int code = wxID_CANCEL;
  {
    int noInstallation = 0;
    CRetrofitDlg dialog(&retrofits, &noInstallation, this);
    dialog.SetSettings(m_context->GetOwner());
    code = dialog.ShowModal();
    // Taken while the retrofit dialog still holds its choice: its end empties the twin's lists.
    if (code == wxID_OK) retrofits.TakeRetrofitsInto(*m_context);
  }
  // Cancelling the retrofit choice cancels this dialog too; the user does not come back to its
  // lists.
  EndDialogWith(code == wxID_OK ? wxID_OK : wxID_CANCEL);
}
