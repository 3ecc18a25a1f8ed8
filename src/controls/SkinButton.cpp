#include "controls/SkinButton.h"

#include <wx/settings.h>

#include "controls/TextLayout.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"

std::array<std::string, CSkinButton::kStateCount> CSkinButton::MakeStatePaths(const std::string& path)
{
  std::string drive, dir, name, ext;
  SplitPath(path, &drive, &dir, &name, &ext);
  const std::string stem = drive + dir + name;
  return {path, stem + "D" + ext, stem + "F" + ext, stem + "P" + ext, stem + "FP" + ext};
}

CSkinButton::EState CSkinButton::ChooseState(bool pressed, bool focused, bool disabled)
{
  if (disabled) return kDisabled;
  if (pressed && focused) return kFocusedPressed;
  if (pressed) return kPressed;
  if (focused) return kFocused;
  return kNormal;
}

void CSkinButton::SetImages(bool transparent, const std::string& path)
{
  m_paths = MakeStatePaths(path);
  m_cache.FreeAll();
  SetFlat(false, true);
  m_skin = transparent;
  if (m_skin) {
    DrawTransparent(false);
    SetDrawBorder(false, false);
  }
  Refresh();
}

bool CSkinButton::HasFacePicture()
{
  const wxSize size = GetClientSize();
  return m_skin && m_cache.GetOrLoad(m_paths[kNormal], wxRect(0, 0, std::max(1, size.x), std::max(1, size.y)));
}

bool CSkinButton::UsesSkin(const wxRect& item)
{
  // Missing pictures give the plain look rather than a caption floating on the background.
  return m_skin && m_cache.GetOrLoad(m_paths[kNormal], item) != nullptr;
}

void CSkinButton::DrawBitmap(wxDC& dc, bool, const wxRect& item, wxRect&, bool pressed, bool disabled, bool focused)
{
  const EState state = ChooseState(pressed, focused, disabled);
  if (!m_cache.DrawFitted(m_paths[state], &dc, item) && state != kNormal)
    m_cache.DrawFitted(m_paths[kNormal], &dc, item);
}

void CSkinButton::DrawText(wxDC& dc, const wxString& text, const wxRect&, wxRect& caption, bool pressed, bool disabled)
{
  unsigned format = kTextCenter | kTextWordBreak;
  if (IsRightToLeftLanguage()) format |= kTextRtlReading;
  if (pressed && !m_checkMode) caption.Offset(m_pressedX, m_pressedY);
  const wxRect measured = CTextLayout::Layout(dc, text, caption, format | kTextCalcRect);
  // The measured block centred in the caption rectangle; each line centred inside it.
  wxRect at(caption.x + (caption.width - measured.width) / 2, caption.y + (caption.height - measured.height) / 2,
            measured.width, measured.height);
  if (disabled) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    CTextLayout::Layout(dc, text, wxRect(at.x + 1, at.y + 1, at.width, at.height), format);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  } else {
    dc.SetTextForeground((m_hover || pressed) ? m_colours[1] : m_colours[3]);
  }
  CTextLayout::Layout(dc, text, at, format);
}

void CSkinButton::ApplyDesignColours(bool design)
{
  // Light captions only where the face picture is there to carry them.
  if (design && HasFacePicture()) {
    SetColor(1, wxColour(255, 255, 0), true);
    SetColor(3, *wxWHITE, true);
  } else {
    SetColor(1, wxColour(0, 100, 255), true);
    SetColor(3, *wxBLACK, true);
  }
}

void CSkinButton::ApplyCloseAndHelpLook(CSkinButton* close, CSkinButton* help, bool design)
{
  const std::string folder = GetDataPath() + "Design/";
  if (close) {
    close->SetImages(design, folder + "StepBk.bmp");
    close->SetIcon(kCloseIcon, 0);
  }
  if (help) {
    help->SetImages(design, folder + "Help.bmp");
    if (!design) help->SetIcon(kHelpIcon, 0);
  }
}
