#pragma once
// Edit behaviour for text in the current language's code page, attached to a wx text control
// (a stand-alone edit or the text field of a combo box). The entry itself holds Unicode; cut,
// copy and paste go through the code page, so that pasted characters the code page lacks become
// "?", and the font follows the current language. Text stays in the control when the clipboard
// cannot take it or has nothing to give.
#include <string>

#include <wx/event.h>
#include <wx/font.h>

class wxTextCtrl;

class CLangEdit : public wxEvtHandler {
public:
  CLangEdit() = default;
  CLangEdit(const CLangEdit&) = delete;
  CLangEdit& operator=(const CLangEdit&) = delete;
  ~CLangEdit() override;

  // Takes over the control; an earlier one is released first.
  bool Attach(wxTextCtrl* control);
  void Detach();
  wxTextCtrl* GetControl() const { return m_control; }
  bool HasWindow() const { return m_control != nullptr; }

  // The control's text and selection as program text.
  std::string GetText() const;
  void SetText(const std::string& text);
  std::string GetSelectedText() const;

  bool Copy();
  // Copies, and removes the selection only when the clipboard took it.
  bool Cut();
  // Replaces the selection by the clipboard's text through the code page; false (selection
  // untouched) when the clipboard cannot be read or holds no text.
  bool Paste();

  // Makes the font anew when the current language changed since the last time; true when it did.
  bool UpdateFont();
  const std::string& GetFontLanguage() const { return m_fontLanguage; }
  // Character height of the edit font for a language: 14, or 15 for "08" and "18".
  static int FontHeightFor(const std::string& language);

protected:
  // The clipboard, replaceable for tests.
  virtual bool PutClipboardText(const wxString& text);
  virtual bool GetClipboardText(wxString& text);

private:
  void OnCopy(wxClipboardTextEvent& event);
  void OnCut(wxClipboardTextEvent& event);
  void OnPaste(wxClipboardTextEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);

  wxTextCtrl* m_control = nullptr;
  std::string m_fontLanguage;
  wxFont m_font;
};
