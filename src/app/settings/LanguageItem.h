#pragma once
// One entry of the language combo box: the language code, the number of the program text that
// names it and its flag picture.
#include <string>

#include <wx/bitmap.h>

class CLanguageItem {
public:
  CLanguageItem(const std::string& code, int textNumber, int flagId);

  const std::string& GetCode() const { return m_code; }
  int GetTextNumber() const { return m_textNumber; }
  const wxBitmap& GetFlag() const { return m_flag; }
  int GetFlagWidth() const { return m_width; }
  int GetFlagHeight() const { return m_height; }

private:
  int m_textNumber;
  std::string m_code;
  wxBitmap m_flag;
  int m_width = 0;
  int m_height = 0;
};
