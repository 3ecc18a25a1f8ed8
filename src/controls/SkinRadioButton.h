#pragma once
// A radio button painted over the design background, with its own checked flag: the dialog sets
// it, a click or Space only reports (wxEVT_RADIOBUTTON). Taking the focus is reported to the parent
// with EVT_RADIO_FOCUSED carrying the control id.
#include <wx/control.h>

class CSkinRadioButton : public wxControl {
public:
  CSkinRadioButton() = default;
  CSkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize)
  {
    Create(parent, id, text, pos, size);
  }
  bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  void SetCheck(bool checked);
  bool GetCheck() const { return m_checked; }

  bool AcceptsFocus() const override { return IsEnabled(); }
  bool HasTransparentBackground() override { return true; }
  // The text's place in the client area: 15 pixels from the left, or further where GTK's glyph is
  // wider, so that a gap stays; 2 up in Thai.
  wxRect GetTextRect() const;

protected:
  wxSize DoGetBestClientSize() const override;

private:
  void OnPaint(wxPaintEvent& event);
  void OnClick(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void Report();

  bool m_checked = false;
};
