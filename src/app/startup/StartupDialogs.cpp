/*
 * Small helpers for dialogs that are setting themselves up: mirroring, caption colours, design
 * picture paths and an immediate redraw. Those that take a window or button do nothing on null.
 */
#include "app/startup/StartupDialogs.h"

#include "controls/SkinButton.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"

namespace startup {

void ApplyReadingDirection(wxWindow* dialog)
{
  if (dialog && IsRightToLeftLanguage()) dialog->SetLayoutDirection(wxLayout_RightToLeft);
}

void SetButtonColours(CSkinButton* button, int design)
{
  if (!button) return;
  // Light captions only where the button face picture is really there to carry them.
  const bool light = design && button->HasFacePicture();
  button->SetColor(1, light ? wxColour(255, 255, 0) : wxColour(0, 100, 255), true);
  button->SetColor(3, light ? *wxWHITE : *wxBLACK, true);
}

std::string DesignPicture(const std::string& name) { return GetDataPath() + "Design/" + name; }

void RedrawNow(wxWindow* dialog)
{
  if (!dialog) return;
  dialog->Refresh(true);
  for (wxWindow* child : dialog->GetChildren()) child->Refresh(true);
  // Refresh only marks the areas as invalid; Update paints them now instead of at a later turn of
  // the event loop.
  dialog->Update();
}

}  // namespace startup
