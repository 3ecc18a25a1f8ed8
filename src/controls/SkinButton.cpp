/*
 * Draws a button's face and caption. SetImages turns one path into a path for each state and
 * empties the picture cache; painting then picks a state, fits its picture to the button's height
 * through the cache and centres the caption in the room left over. GetCaptionArea repeats the
 * paint's caption steps without drawing, so that a dialog can ask where the text will stand.
 * Painting and measuring share CaptionFormat and PlaceCaption, and a change to either affects
 * both.
 */
#include "controls/SkinButton.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "controls/LanguageFont.h"
#include "controls/TextLayout.h"
#include "storage/DataPaths.h"
#include "storage/Language.h"

// The order must match EState, because m_paths is indexed by it. "Design/Help.bmp" gives Help.bmp,
// HelpD.bmp, HelpF.bmp, HelpP.bmp and HelpFP.bmp in that folder.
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
  // Has to come before the two single tests, or kFocusedPressed would never be reached.
  if (pressed && focused) return kFocusedPressed;
  if (pressed) return kPressed;
  if (focused) return kFocused;
  return kNormal;
}

void CSkinButton::SetImages(bool transparent, const std::string& path)
{
  m_paths = MakeStatePaths(path);
  // Also forgets remembered load failures, so a file that was missing before is tried again.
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
  // A side of 0 is raised to 1, since the cache takes an empty rectangle as a request for the
  // natural size.
  return m_skin && m_cache.GetOrLoad(m_paths[kNormal], wxRect(0, 0, std::max(1, size.x), std::max(1, size.y)));
}

bool CSkinButton::UsesSkin(const wxRect& item)
{
  // Missing pictures give the plain look rather than a caption floating on the background.
  return m_skin && m_cache.GetOrLoad(m_paths[kNormal], item) != nullptr;
}

void CSkinButton::DrawBitmap(wxDC& dc, bool, const wxRect& item, wxRect& caption, bool pressed, bool disabled,
                             bool focused)
{
  const EState state = ChooseState(pressed, focused, disabled);
  // UsesSkin checks only the normal picture, so the picture of another state may be missing; the
  // normal face then stands in for it.
  if (!m_cache.DrawFitted(m_paths[state], &dc, item) && state != kNormal)
    m_cache.DrawFitted(m_paths[kNormal], &dc, item);
  if (m_captionBesideSign) KeepClearOfSign(item, caption);
}

void CSkinButton::KeepClearOfSign(const wxRect& item, wxRect& caption)
{
  // The left square is as wide as the button is high.
  caption.x += item.height;
  // With an item 30 high, a caption at x 0 and 100 wide becomes x 30 and 70 wide. One narrower
  // than the square ends at width 0, not below.
  caption.width = std::max(0, caption.width - item.height);
}

wxRect CSkinButton::GetCaptionArea(const wxRect& item)
{
  // The steps of the paint: the picture's sign, then the icon, each pushes the caption right.
  wxRect caption = item;
  if (m_captionBesideSign && UsesSkin(item)) KeepClearOfSign(item, caption);
  if (m_icon.IsOk()) PlaceContent(m_icon.GetSize(), true, item, caption, false);
  return TextArea(caption);
}

wxFont CSkinButton::PaintFont() const
{
  wxFont font;
  if (!RecreateFontForLanguage(font, GetFont())) font = GetFont();
  return font;
}

unsigned CSkinButton::CaptionFormat() const
{
  return kTextCenter | kTextWordBreak | (IsRightToLeftLanguage() ? static_cast<unsigned>(kTextRtlReading) : 0u);
}

wxRect CSkinButton::PlaceCaption(wxDC& dc, const wxString& text, const wxRect& area, unsigned format)
{
  // kTextCalcRect makes this pass measure without drawing. A block of 60 x 20 in an area of 100 x
  // 30 at (0, 0) is placed at (20, 5); a block larger than the area sticks out on both sides.
  const wxRect measured = CTextLayout::Layout(dc, text, area, format | kTextCalcRect);
  // The measured block centred in the area; each line centred inside it.
  return wxRect(area.x + (area.width - measured.width) / 2, area.y + (area.height - measured.height) / 2,
                measured.width, measured.height);
}

wxRect CSkinButton::GetCaptionBlock()
{
  wxClientDC dc(this);
  dc.SetFont(PaintFont());
  return PlaceCaption(dc, GetLabel(), GetCaptionArea(wxRect(GetClientSize())), CaptionFormat());
}

int CSkinButton::GetCaptionHeight(int width) const
{
  wxClientDC dc(const_cast<CSkinButton*>(this));
  dc.SetFont(PaintFont());
  // The height of 100000 is only generous room; the result is the height of the wrapped lines.
  return CTextLayout::Layout(dc, GetLabel(), wxRect(0, 0, std::max(1, width), 100000), CaptionFormat() | kTextCalcRect)
      .height;
}

int CSkinButton::GetCaptionWidth() const
{
  wxClientDC dc(const_cast<CSkinButton*>(this));
  dc.SetFont(PaintFont());
  // The format still asks for word wrapping, but at this width an ordinary caption breaks only at
  // its own line ends.
  return CTextLayout::Layout(dc, GetLabel(), wxRect(0, 0, 100000, 100000), CaptionFormat() | kTextCalcRect).width;
}

void CSkinButton::DrawText(wxDC& dc, const wxString& text, const wxRect&, wxRect& caption, bool pressed, bool disabled)
{
  const unsigned format = CaptionFormat();
  // Shifted before placing, so the whole block moves with the press. In check mode the caption
  // stays put.
  if (pressed && !m_checkMode) caption.Offset(m_pressedX, m_pressedY);
  const wxRect at = PlaceCaption(dc, text, TextArea(caption), format);
  if (disabled) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    // The light copy, one pixel right and down, must be drawn first: the shadow-coloured text then
    // covers it and leaves an engraved edge.
    CTextLayout::Layout(dc, text, wxRect(at.x + 1, at.y + 1, at.width, at.height), format);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  } else {
    dc.SetTextForeground(CaptionColour(m_hover || pressed));
  }
  CTextLayout::Layout(dc, text, at, format);
}

// Call it after SetImages, as HasFacePicture reads the skin flag and the normal path set there.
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
    // Called in both looks: with design false it switches the skin off.
    close->SetImages(design, folder + "StepBk.bmp");
    close->SetIcon(kCloseIcon, 0);
  }
  if (help) {
    help->SetImages(design, folder + "Help.bmp");
    if (!design) help->SetIcon(kHelpIcon, 0);
  }
}
