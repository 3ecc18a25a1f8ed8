/*
 * Builds the viewer's button row from one table and lets the viewer address a button by its
 * control number. Create fills m_buttons in table order and Get pairs the two by index. The other
 * calls on a single button go through Get, so before Create, or with an unknown number, they do
 * nothing or answer false.
 */
#include "display/ViewerToolbar.h"

#include "controls/DialogTemplate.h"
#include "controls/ResourceBitmaps.h"
#include "controls/StyledButton.h"
#include "controls/WxText.h"

const std::vector<CViewerToolbar::SButton>& CViewerToolbar::Buttons()
{
  // Within a group x grows by 28, the button width; a larger step leaves a gap: close ends at 35
  // and back starts at 47.
  static const std::vector<SButton> buttons = {
      {kClose, 7, 168},     {kBack, 47, 148},        {kForward, 75, 149},    {kStop, 103, 147},
      {kRefresh, 131, 167}, {kAdList, 171, 160},     {kTdList, 199, 159},    {kBsList, 227, 197},
      {kSwList, 255, 195},  {kRepschList, 283, 237}, {kWauList, 311, 239},   {kTotal, 351, 238},
      {kFind, 392, 214},    {kPrint, 420, 146},      {kToolsPage, 448, 192}, {kHelp, 476, 142},
  };
  return buttons;
}

const std::vector<int>& CViewerToolbar::TypeButtons()
{
  static const std::vector<int> buttons = {kAdList, kTdList, kBsList, kSwList, kRepschList, kWauList};
  return buttons;
}

void CViewerToolbar::Create(wxWindow* dialog, bool design)
{
  // Only the pointers are dropped here; the buttons are children of the dialog, which destroys
  // them.
  m_buttons.clear();
  for (const SButton& entry : Buttons()) {
    const wxRect rect = CDialogTemplate::ToPixels(dialog, entry.x, 0, 28, 21);
    auto* button =
        new CStyledButton(dialog, ControlNumberToId(entry.number), wxString(), rect.GetPosition(), rect.GetSize());
    // Help alone takes its icon from the design (236 with it, else 142) and passes false as the
    // last icon argument.
    const bool help = entry.number == kHelp;
    button->SetIconHandles(LoadResourceIcon(help ? (design ? 236 : 142) : entry.iconId), wxIcon(), !help);
    button->DrawTransparent();
    m_buttons.push_back(button);
  }
  // Must follow the loop, because Enable finds a button only once it is in m_buttons.
  Enable(kBack, false);
  Enable(kForward, false);
}

CStyledButton* CViewerToolbar::Get(int number) const
{
  const auto& buttons = Buttons();
  for (size_t i = 0; i < buttons.size() && i < m_buttons.size(); ++i)
    if (buttons[i].number == number) return m_buttons[i];
  return nullptr;
}

void CViewerToolbar::Show(int number, bool show)
{
  if (CStyledButton* button = Get(number)) button->Show(show);
}

bool CViewerToolbar::IsShown(int number) const
{
  const CStyledButton* button = Get(number);
  return button && button->IsShown();
}

void CViewerToolbar::Enable(int number, bool enable)
{
  if (CStyledButton* button = Get(number)) button->Enable(enable);
}

bool CViewerToolbar::IsEnabled(int number) const
{
  const CStyledButton* button = Get(number);
  return button && button->IsEnabled();
}

void CViewerToolbar::SetTooltip(int number, const std::string& programText)
{
  if (CStyledButton* button = Get(number)) {
    const wxString text = ToWx(programText);
    button->SetTooltipText(&text);
  }
}
