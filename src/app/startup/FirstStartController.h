#pragma once
// Behind the first-start dialog: puts the chosen language in force and reads the licence terms of
// the language in force from the database.
#include <string>
#include <vector>

class CAppSettings;
class CFirstStartDlg;
class CTermsListBox;

class CFirstStartController {
public:
  explicit CFirstStartController(CAppSettings* settings) : m_settings(settings) {}
  virtual ~CFirstStartController() = default;

  CAppSettings* GetSettings() const { return m_settings; }
  void SetDialog(CFirstStartDlg* dialog) { m_dialog = dialog; }
  CFirstStartDlg* GetDialog() const { return m_dialog; }

  // The language selected in the dialog's combo box is put in force.
  void ApplyLanguage();
  // Adds the terms lines to the list; 0 without a database, on a failed query or without a row
  // for the language, else 1.
  int FillTerms(CTermsListBox& list);

  // The terms of the language in force as lines; the result as FillTerms.
  static int ReadTerms(std::vector<std::string>& lines);
  // The decoded terms: UTF-16LE after FF FE (converted to the language's code page), else 8-bit
  // text up to the first zero byte; never read past count bytes.
  static std::string DecodeTerms(const unsigned char* bytes, int count, const std::string& code);
  // LF ends a line (an empty one becomes " "), CR is dropped, a rest without LF is the last line.
  static std::vector<std::string> SplitLines(const std::string& text);

private:
  CAppSettings* m_settings;
  CFirstStartDlg* m_dialog = nullptr;
};
