#pragma once
// The owner-drawn push button under every button of the program's windows: drawn in steps that
// subclasses replace (background, border, icon, image, caption), six colours, a hover look in flat
// mode, an optional check mode, a tooltip, and the parent's background painted under it in place
// of a fill. A click (mouse, Space or Enter) sends wxEVT_BUTTON with the control's id.
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/icon.h>
#include <wx/image.h>

enum class EButtonKind { Push, DefaultPush, CheckBox };

class CStyledButton : public wxControl {
public:
  enum { kColourCount = 6 };

  CStyledButton() { Init(); }
  CStyledButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, EButtonKind kind = EButtonKind::Push)
  {
    Init();
    Create(parent, id, label, pos, size, kind);
  }
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, EButtonKind kind = EButtonKind::Push);
  ~CStyledButton() override;

  // Icons from the program's resources; idle id 0: none, kGrayIdleIcon: a grey copy of the icon.
  static constexpr int kGrayIdleIcon = -2;
  int SetIcon(int iconId, int idleIconId);
  // Keeps the icons (an invalid idle icon: none); 1 and no icons when the main icon is invalid.
  int SetIconHandles(const wxIcon& icon, const wxIcon& idle, bool grayIdle = false);
  // The icon drawn while hovered (invalid when none).
  const wxBitmap& GetIconBitmap() const { return m_icon; }
  // Index 0 background hovered or pressed, 1 caption hovered or pressed, 2 background, 3 caption,
  // 4 background focused, 5 kept only. 3 and no change for an index above 5, else 0.
  int SetColor(int index, const wxColour& colour, bool repaint = true);
  wxColour GetColor(int index) const { return index >= 0 && index < kColourCount ? m_colours[index] : wxColour(); }
  // Only in check mode; any non-zero value checks.
  void SetCheck(int checked, bool repaint = true);
  int GetCheck() const { return m_checked; }
  bool IsCheckMode() const { return m_checkMode; }
  void SetDrawBorder(bool draw, bool repaint = true);
  void SetPressedOffset(bool offset) { m_pressedOffsetImage = offset; }
  // The parent's background is painted under the button instead of a fill.
  void DrawTransparent(bool repaint = false);
  void FreeBackground() {}
  void SetTooltipText(const wxString* text, bool activate = true);
  void SetFlat(bool flat, bool repaint = true);
  bool IsFlat() const { return m_flat; }
  bool IsHovered() const { return m_hover; }
  // The dialog's default button draws a frame.
  void SetDefault(bool isDefault);
  bool IsDefault() const { return m_default; }
  // Resets the six colours to the system button colours.
  void ResetColours();

  bool Enable(bool enable = true) override;
  bool AcceptsFocus() const override { return true; }
  bool HasTransparentBackground() override { return m_transparent; }

  // Makes a grey copy: every pixel that is not black becomes its luminance.
  static wxBitmap CreateGrayBitmap(const wxBitmap& bitmap);
  // Where an image of the size goes and how the caption rectangle shrinks for it.
  wxPoint PlaceContent(const wxSize& image, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed) const;

protected:
  // The face the plain look fills in its present state.
  wxColour FaceColour() const;
  // The caption colour of the state (lit: hovered or pressed), kept readable on the plain face.
  wxColour CaptionColour(bool lit) const;
  virtual void DrawBackground(wxDC& dc, const wxRect& rect);
  virtual void DrawBorder(wxDC& dc, const wxRect& rect);
  virtual void DrawIcon(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed, bool disabled);
  virtual void DrawBitmap(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed, bool disabled,
                          bool focused);
  virtual void DrawText(wxDC& dc, const wxString& text, const wxRect& item, wxRect& caption, bool pressed,
                        bool disabled);
  // Whether the skin's pictures stand in for the borders and focus frame in this paint.
  virtual bool UsesSkin(const wxRect& item)
  {
    (void)item;
    return m_skin;
  }

  void DrawItem(wxDC& dc);
  // What the paint in progress puts under an area of the client (item: the rectangle the face fills):
  // the icon is kept readable on it. Invalid for an area outside the client.
  wxImage Backdrop(const wxRect& item, const wxRect& area);
  wxSize DoGetBestClientSize() const override;

  int m_marginX = 3, m_marginY = 3;
  int m_pressedX = 1, m_pressedY = 1;
  bool m_flat = true;
  bool m_hover = false;
  bool m_transparent = false;
  // Whether the present paint puts the caption on a face picture.
  bool m_paintSkin = false;
  bool m_pressed = false, m_focused = false, m_disabled = false;
  bool m_default = false;
  bool m_checkMode = false;
  bool m_drawBorder = true;
  wxColour m_colours[kColourCount];
  int m_checked = 0;
  bool m_skin = false;
  bool m_pressedOffsetImage = true;
  wxBitmap m_icon, m_idleIcon;

private:
  void Init();
  void Click();
  void EndHover();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnSysColour(wxSysColourChangedEvent& event);

  bool m_selected = false;  // held down by mouse or Space
  bool m_tracking = false;  // the press started on this button
  wxFont m_paintFont;       // the window font re-made for the language of m_paintFontLanguage
  wxFont m_paintFontBase;
  std::string m_paintFontLanguage;
};
