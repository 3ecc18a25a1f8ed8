#pragma once
// A static text painted over whatever lies behind it (the design background), left, right or
// centred, optionally word-wrapped and centred vertically or put at the bottom.
#include <wx/control.h>
#include <wx/font.h>

#include <string>

class CSkinLabel : public wxControl {
public:
  enum EAlign { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

  CSkinLabel() = default;
  CSkinLabel(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize)
  {
    Create(parent, id, text, pos, size);
  }
  bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Text in the code page of the current language; repaints with what lies behind it.
  void SetText(const std::string& text);
  void SetTextWx(const wxString& text);
  using wxControl::SetFont;
  // The label's own font from the window's font: height, "B" bold, else "K" italic.
  void SetFont(const wxWindow* window, int height, const std::string& style);
  static bool MakeFont(const wxWindow* window, wxFont& font, int height, const std::string& style);

  // The format flags of the text layout for the label's settings.
  unsigned GetTextFormat() const;
  // Where the text goes in the client area (after vertical placement) and the lines' extent.
  wxRect GetTextRect(wxDC& dc) const;
  // The height the text takes when laid out at the width (word-wrapped when the label breaks words).
  int GetTextHeight(int width) const;
  // The colour the text is painted in: black on the design's background (as of the last paint), grey
  // when disabled, else the window's own.
  wxColour GetTextColour() const;

  bool AcceptsFocus() const override { return false; }
  bool HasTransparentBackground() override { return true; }

  // Set by dialogs right after creating the label.
  bool m_wordBreak = false;
  int m_align = kAlignLeft;
  bool m_centreVertically = false;
  bool m_alignBottom = false;

protected:
  wxSize DoGetBestClientSize() const override;

private:
  void OnPaint(wxPaintEvent& event);
  void PrepareFont(wxDC& dc) const;

  wxFont m_ownFont;
  bool m_onSkin = false;
};
