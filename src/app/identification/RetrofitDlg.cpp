/*
 * Lets the user tick retrofits in a single list, using the list reactions of the shared base.
 * InitialiseDialog sets the texts, attaches the context, fills the list and preselects entries
 * before it decides whether there is anything to choose. If not, the dialog ends with OK while
 * still initialising, so its window never appears. Otherwise the show button records the choice in
 * the context and ends with OK.
 */
#include "app/identification/RetrofitDlg.h"

#include <wx/utils.h>

namespace {

bool IsLineAvailable(const CKeyedItem* row)
{
  // The list holds one of two row types, so both are tried; a null or foreign row counts as
  // unavailable.
  if (const auto* item = dynamic_cast<const CValidityItem*>(row)) return item->IsAvailable() != 0;
  if (const auto* record = dynamic_cast<const CValidityRecord*>(row)) return record->GetEnabled() != 0;
  return false;
}

}  // namespace

std::vector<SDialogControl> CRetrofitDlg::Template()
{
  using K = EControlKind;
  // Captions stay empty here because SetTexts supplies them. Hidden controls are still created, so
  // that the shared code can find them by number.
  return {
      {kFrame, K::GroupBox, 7, 4, 221, 202, 0, "", 0},
      {kBasisFrame, K::GroupBox, 7, 157, 221, 49, kCtlHidden, "", 0},
      {kTotalFrame, K::GroupBox, 7, 157, 221, 49, kCtlHidden, "", 0},
      {kRightCaption, K::Label, 17, 16, 199, 34, 0, "", 0},
      {kSecondList, K::ListBox, 16, 55, 204, 116, kListStyle, "", 0},
      {kShow, K::PushButton, 16, 179, 204, 18, kCtlTabStop, "", 0},
      {kHelp, K::PushButton, 7, 214, 27, 23, kCtlTabStop, "", 0},
      {kCancel, K::PushButton, 178, 223, 50, 14, kCtlTabStop, "", 0},
      {kHeader, K::Label, 34, 0, 194, 27, kCtlHidden | kCtlAlignCenter, "", 0},
      {kLeftCaption, K::Label, 15, 33, 199, 20, kCtlHidden, "", 0},
      {kFirstList, K::ListBox, 15, 54, 204, 103, kListStyle | kCtlHidden | kCtlDisabled, "", 0},
      {kLeftNote, K::Label, 15, 160, 201, 18, kCtlHidden, "", 0},
      {kRightNote, K::Label, 16, 160, 201, 18, kCtlHidden, "", 0},
      {kBasisTitle, K::Label, 15, 166, 212, 11, kCtlHidden, "", 0},
      {kBasisNote, K::Label, 15, 178, 213, 24, kCtlHidden, "", 0},
      {kBasis, K::PushButton, 64, 176, 164, 18, kCtlHidden | kCtlTabStop, "", 0},
      {kTotalTitle, K::Label, 15, 166, 212, 8, kCtlHidden, "", 0},
      {kTotalNote, K::Label, 15, 177, 213, 27, kCtlHidden, "", 0},
      {kTotal, K::PushButton, 64, 175, 164, 18, kCtlHidden | kCtlTabStop, "", 0},
      {kStatus, K::Label, 15, 228, 136, 16, kCtlHidden | kCtlDisabled, "", 0},
  };
}

CRetrofitDlg::CRetrofitDlg(CRetrofitValidity* context, int* installFlag, wxWindow* parent)
    : CValidityDlg<CRetrofitValidity>(context, parent, kDialogNumber, kWidth, kHeight, installFlag, Template())
{}

// Detaching comes first, while the list boxes still exist; the base destructor then unhooks them.
CRetrofitDlg::~CRetrofitDlg() { Detach(); }

void CRetrofitDlg::SetTexts()
{
  SetCommonTexts(kDialogNumber);
  SetControlText(kRightCaption, kExplanationText);
}

void CRetrofitDlg::InitialiseDialog()
{
  SetTexts();
  // On failure the dialog has already been ended with cancel, and m_context must not be used.
  if (!AttachAndFill()) return;
  m_context->PreselectFlagged();
  CheckChoiceOfListMode();
  int unavailable = 0;
  const int lines = GetLineCount(kSecondList);
  for (int line = 0; line < lines; ++line)
    if (!IsLineAvailable(GetItemAt(kSecondList, line))) ++unavailable;
  // An empty list also ends here, since 0 equals 0.
  if (unavailable == lines) {
    EndDialogWith(wxID_OK);
    return;
  }
  FocusListLater(kSecondList);
}

void CRetrofitDlg::ShowVehicleDoc()
{
  if (!m_context || HasEnded()) return;
  wxBusyCursor wait;
  // The choice must reach the context before the caller sees OK.
  TakeVehicleChoice();
  EndDialogWith(wxID_OK);
}
