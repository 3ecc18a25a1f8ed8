#pragma once
// A button drawn from five state pictures (normal, disabled, focused, pressed, focused and pressed),
// each a left square, a repeated middle strip and a right square at the button's height. Without
// the design, or when the pictures are missing, it has the plain raised look.
#include <array>
#include <string>

#include "controls/SkinImageCache.h"
#include "controls/StyledButton.h"

class CSkinButton : public CStyledButton {
public:
  enum EState { kNormal, kDisabled, kFocused, kPressed, kFocusedPressed, kStateCount };

  using CStyledButton::CStyledButton;

  // The five paths from one: "D", "F", "P" and "FP" go between name and extension.
  static std::array<std::string, kStateCount> MakeStatePaths(const std::string& path);
  // The picture of a state: disabled first, then pressed and focused, pressed, focused, normal.
  static EState ChooseState(bool pressed, bool focused, bool disabled);

  // The button stops being flat; with transparent set it is drawn from the pictures over the
  // parent's background, otherwise it keeps the plain look.
  void SetImages(bool transparent, const std::string& path);
  const std::string& GetStatePath(EState state) const { return m_paths[state]; }
  // Whether the skin is on and its normal picture can be loaded.
  bool HasFacePicture();
  // The design's caption colours: yellow when hovered or pressed and white otherwise where the design's
  // face picture carries them, else blue and black.
  void ApplyDesignColours(bool design);
  // The close and help buttons of a dialog: pictures of their own with the design, icons without it.
  // The close picture's arrow is lost at this size, so its icon stands on it in both looks. Either
  // button may be null.
  static void ApplyCloseAndHelpLook(CSkinButton* close, CSkinButton* help, bool design);
  static constexpr int kCloseIcon = 145;
  static constexpr int kHelpIcon = 142;

  // The face picture's left square carries a sign of its own (the main window's help picture): with
  // the skin drawn, the caption is centred right of that square so that no letter stands on the sign.
  void SetCaptionBesideSign(bool beside) { m_captionBesideSign = beside; }
  // Where the caption is centred in a paint of the item rectangle (the client area).
  wxRect GetCaptionArea(const wxRect& item);
  // The block the caption's lines take in the client area, placed as an unpressed paint places them.
  wxRect GetCaptionBlock();
  // The height of the caption word-wrapped at the width, in the font the paint uses.
  int GetCaptionHeight(int width) const;
  // The width of the caption's widest line, unwrapped.
  int GetCaptionWidth() const;
  // State icons and other buttons without an action of their own are left out of the Tab order.
  void SetTabStop(bool stop) { m_tabStop = stop; }
  bool AcceptsFocusFromKeyboard() const override { return m_tabStop && CStyledButton::AcceptsFocusFromKeyboard(); }

protected:
  bool UsesSkin(const wxRect& item) override;
  void DrawBitmap(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed, bool disabled,
                  bool focused) override;
  void DrawText(wxDC& dc, const wxString& text, const wxRect& item, wxRect& caption, bool pressed,
                bool disabled) override;
  // The caption's lines measured in the area and centred in it both ways.
  static wxRect PlaceCaption(wxDC& dc, const wxString& text, const wxRect& area, unsigned format);
  // The area the lines are laid out in, from the caption rectangle of the paint.
  virtual wxRect TextArea(const wxRect& caption) const { return caption; }
  unsigned CaptionFormat() const;
  // The window font made for the current language, as the paint uses it.
  wxFont PaintFont() const;

private:
  static void KeepClearOfSign(const wxRect& item, wxRect& caption);

  CSkinImageCache m_cache;
  std::array<std::string, kStateCount> m_paths;
  bool m_captionBesideSign = false;
  bool m_tabStop = true;
};
