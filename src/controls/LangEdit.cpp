/*
 * Binds to a text control's copy, cut, paste, idle and destroy events and replaces its clipboard
 * handling. The event handlers call the public methods, which convert between wx text and program
 * text and reach the clipboard through two virtual functions. Idle events keep the font in step
 * with the current language. A null m_control means detached, and the operations then do nothing
 * or answer empty or false.
 */
#include "controls/LangEdit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include "controls/LanguageFont.h"
#include "controls/WxText.h"
#include "storage/Language.h"

CLangEdit::~CLangEdit() { Detach(); }

bool CLangEdit::Attach(wxTextCtrl* control)
{
  Detach();
  if (!control) return false;
  m_control = control;
  // Forgets the language of the earlier control's font, so that UpdateFont does not take this
  // control as already done.
  m_fontLanguage.clear();
  m_control->Bind(wxEVT_TEXT_COPY, &CLangEdit::OnCopy, this);
  m_control->Bind(wxEVT_TEXT_CUT, &CLangEdit::OnCut, this);
  m_control->Bind(wxEVT_TEXT_PASTE, &CLangEdit::OnPaste, this);
  m_control->Bind(wxEVT_IDLE, &CLangEdit::OnIdle, this);
  m_control->Bind(wxEVT_DESTROY, &CLangEdit::OnDestroy, this);
  return true;
}

// Must undo exactly the bindings made in Attach. The control is not owned, so it is released and
// not destroyed.
void CLangEdit::Detach()
{
  if (!m_control) return;
  m_control->Unbind(wxEVT_TEXT_COPY, &CLangEdit::OnCopy, this);
  m_control->Unbind(wxEVT_TEXT_CUT, &CLangEdit::OnCut, this);
  m_control->Unbind(wxEVT_TEXT_PASTE, &CLangEdit::OnPaste, this);
  m_control->Unbind(wxEVT_IDLE, &CLangEdit::OnIdle, this);
  m_control->Unbind(wxEVT_DESTROY, &CLangEdit::OnDestroy, this);
  m_control = nullptr;
}

std::string CLangEdit::GetText() const { return m_control ? FromWx(m_control->GetValue()) : std::string(); }

void CLangEdit::SetText(const std::string& text)
{
  // ChangeValue, unlike SetValue, sends no text event, so setting text from code does not look
  // like typing.
  if (m_control) m_control->ChangeValue(ToWx(text));
}

std::string CLangEdit::GetSelectedText() const
{
  return m_control ? FromWx(m_control->GetStringSelection()) : std::string();
}

bool CLangEdit::Copy()
{
  if (!m_control) return false;
  // Through the code page, as the program holds the text.
  return PutClipboardText(ToWx(GetSelectedText()));
}

bool CLangEdit::Cut()
{
  if (!m_control || !Copy()) return false;
  long from = 0, to = 0;
  m_control->GetSelection(&from, &to);
  // Without a selection both positions are equal and nothing is removed.
  if (from != to) m_control->Remove(from, to);
  return true;
}

bool CLangEdit::Paste()
{
  if (!m_control) return false;
  wxString text;
  if (!GetClipboardText(text)) return false;
  m_control->WriteText(ToWx(FromWx(text)));
  return true;
}

int CLangEdit::FontHeightFor(const std::string& language) { return (language == "08" || language == "18") ? 15 : 14; }

bool CLangEdit::UpdateFont()
{
  // Runs on every idle event, so the unchanged case has to leave early.
  if (!m_control || m_fontLanguage == GetCurrentLanguage()) return false;
  // Remembered before the font is made: a failure is not retried on each idle event, and the
  // result is still true.
  m_fontLanguage = GetCurrentLanguage();
  wxWindow* parent = m_control->GetParent();
  // The parent's font is preferred because the control's own may be the one made for the previous
  // language.
  wxFont base = parent && parent->GetFont().IsOk() ? parent->GetFont() : m_control->GetFont();
  CFontDescription description = DescribeFont(base);
  description.height = FontHeightFor(m_fontLanguage);
  description.weight = 400;
  description.italic = false;
  description.outPrecision = 0;
  description.clipPrecision = 0;
  description.quality = 0;
  description.pitchAndFamily = 0;
  if (CreateLanguageFont(m_font, description)) {
    m_control->SetFont(m_font);
    m_control->Refresh();
  }
  return true;
}

bool CLangEdit::PutClipboardText(const wxString& text)
{
  // The locker closes the clipboard on every way out of the function.
  wxClipboardLocker lock;
  if (!lock) return false;
  // The clipboard takes ownership of the data object, so it is not deleted here.
  return wxTheClipboard->SetData(new wxTextDataObject(text));
}

bool CLangEdit::GetClipboardText(wxString& text)
{
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  text = data.GetText();
  return true;
}

void CLangEdit::OnCopy(wxClipboardTextEvent& /*event*/)
{
  Copy();  // handled: the entry's own copy does not run
}

// Not skipped, so the control's own cut does not run even when Cut fails.
void CLangEdit::OnCut(wxClipboardTextEvent& /*event*/) { Cut(); }

void CLangEdit::OnPaste(wxClipboardTextEvent& /*event*/) { Paste(); }

void CLangEdit::OnIdle(wxIdleEvent& event)
{
  UpdateFont();
  event.Skip();
}

void CLangEdit::OnDestroy(wxWindowDestroyEvent& event)
{
  // Destroy events of child windows travel up to their parents, so only the control's own may
  // detach.
  if (event.GetEventObject() == m_control) Detach();
  event.Skip();
}
