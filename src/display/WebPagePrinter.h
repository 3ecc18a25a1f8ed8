#pragma once
// Prints the page of a web view through WebKit's own print operation on A4 with given margins and
// default font, adding a header and a footer band to every page (WebKit prints none). WebKit prints
// into a scratch PDF with room kept for the bands, which are then drawn onto every page. Without an
// output file the user gets the print dialog, whose Preview button shows the pages in the program's
// own preview (printed from there with what the dialog chose); with one the page goes into that PDF
// file unattended. The job carries the page's title.
#include <string>

#include "display/PrintBand.h"
#include "display/WebPrintSetup.h"

class wxWebView;

class CWebPagePrinter {
public:
  enum class EResult { Printed, Cancelled, Failed };

  // design: the program's design flag, for the look of the preview.
  explicit CWebPagePrinter(wxWebView* view, int design = 0) : m_view(view), m_design(design) {}

  // Unattended printing into a PDF file (tests); "" brings the print dialog back.
  static void SetOutputFile(const std::string& pdfPath);
  static const std::string& GetOutputFile();

  // Returns when the print is done or failed, or the user cancelled the dialog; error holds the
  // message on failure.
  EResult Print(const SWebPrintSetup& setup, std::string& error);

private:
  // The print dialog for a composed PDF file.
  EResult RunDialog(const std::string& composedPdf, std::string& error);
  // The job's name in the printer's queue: the page's title, else its file's name.
  std::string JobName() const;

  wxWebView* m_view = nullptr;
  int m_design = 0;
};
