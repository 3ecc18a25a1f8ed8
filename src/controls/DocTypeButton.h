#pragma once
// A document-type button: a skinned push button with the availability state of its type. Its
// caption wraps and is centred; disabled it is drawn embossed, its icon never greyed.
#include "controls/SkinButton.h"

class CDocTypeButton : public CSkinButton {
public:
  enum EState { kNotAvailable = 0, kAvailable = 2, kNeverAvailable = 3 };

  CDocTypeButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

  void SetState(int state) { m_state = state; }
  int GetState() const { return m_state; }

protected:
  void DrawIcon(wxDC& dc, bool hasCaption, const wxRect& item, wxRect& caption, bool pressed, bool disabled) override;
  // The caption keeps two pixels off either side; centred and embossed when disabled as any skinned one.
  wxRect TextArea(const wxRect& caption) const override;

private:
  void OnLeftDown(wxMouseEvent& event);
  int m_state = kNotAvailable;
};
