#pragma once
// The licence terms of the first-start dialog: one entry per text line, each laid out with the
// layout boxes in a 12-pixel font, words broken at the list's width, black on white.
#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/vlbox.h>

class CTermsListBox : public wxVListBox {
public:
  CTermsListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  // Text in the code page of the current language.
  void AddLine(const std::string& line);
  void ResetContent();
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  const std::string& GetLine(int index) const { return m_lines[index]; }
  // The widest line met while measuring, plus 30.
  int GetHorizontalExtent() const { return m_extent; }

  // The height of a line laid out in the given width (drawn at rect when draw is set).
  int LayOut(wxDC& dc, const std::string& line, const wxRect& rect, bool draw, int* width = nullptr) const;

protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
  void OnSize(wxSizeEvent& event);
  const wxFont& TermsFont() const;

  std::vector<std::string> m_lines;
  mutable int m_extent = 0;
  mutable wxFont m_font;
  mutable std::string m_fontLanguage;
};
