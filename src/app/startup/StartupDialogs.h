#pragma once
// What the start-up dialogs share: their window style, the right-to-left layout of the languages
// that read that way, the button colours of the design and the design picture paths.
#include <string>

#include <wx/dialog.h>

class CSkinButton;

namespace startup {

// Mirrors the dialog before its controls are made when the language in force reads right to left.
void ApplyReadingDirection(wxWindow* dialog);
// Caption colours of a dialog button: yellow over white with the design, blue over black without.
void SetButtonColours(CSkinButton* button, int design);
// <working folder>/Datas/Design/<name>
std::string DesignPicture(const std::string& name);
// Redraws the whole dialog at once (background, frames, controls).
void RedrawNow(wxWindow* dialog);

}  // namespace startup
