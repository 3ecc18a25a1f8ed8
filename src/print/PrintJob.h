#pragma once
// A print job prints the pages a page source draws: it keeps the printer's metrics, the page count,
// the set of pages chosen for printing and the page-number option, draws one page as a miniature
// sheet for the preview and sends the chosen pages to the printer. Paper and orientation go into
// the application's printer defaults, where they stay for later prints.
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <set>
#include <string>

#include "print/PrintRunner.h"
#include "print/PrinterMetrics.h"

class CAppSettings;
class CPrintPageSource;
class CPrinterDefaults;
class wxWindow;

class CPrintJob {
public:
  CPrintJob(CAppSettings* settings, CPrinterDefaults& printer);
  virtual ~CPrintJob() = default;
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  // Not owned; set before the preview opens.
  void SetPageSource(CPrintPageSource* source) { m_source = source; }
  CPrintPageSource* GetPageSource() const { return m_source; }
  CAppSettings* GetSettings() const { return m_settings; }
  // The application's print data, for the printer setup of the preview.
  CPrinterDefaults& GetPrinterDefaults() const { return m_printer; }

  void SetPaperA4();
  // 1 portrait, 2 landscape; any other kind changes nothing.
  void SetOrientation(int kind);

  bool HasDefaultPrinter() const;
  // The printer's name into the window's label (when a printer is known, else the label stays), and
  // the metrics of the paper in force, with or without a printer. The window may be null.
  void ReadPrinter(wxWindow* nameLabel);
  const SPrinterMetrics& GetMetrics() const { return m_metrics; }

  // Clears the page set, then chooses every page of the source; the page count.
  int NumberPages();
  int GetPageCount() const { return m_pageCount; }
  void TogglePage(int page);
  bool IsPageChosen(int page) const { return m_pages.count(page) > 0; }
  const std::set<int>& GetPageSet() const { return m_pages; }

  void SetOptionFlag(int on) { m_pageNumberOption = on; }
  int GetOptionFlag() const { return m_pageNumberOption; }
  void SetPreviewPage(int page) { m_previewPage = page; }
  int GetPreviewPage() const { return m_previewPage; }
  // Hands the preview's fonts to the page source.
  void SetSourceFonts(const wxFont& normal, const wxFont& bold, const wxFont& smaller, const wxFont& smallest);

  std::string FormatPageList(int last) const;
  void ParsePageList(const std::string& text, int last);

  // One page as a miniature sheet fitted into the item rectangle (device pixels of the dc): the
  // paper white, or light grey when greyUnselected is set and the page is not chosen, the printable
  // area dotted, and the page drawn inside it as it prints. The dc's state is restored.
  void DrawPreviewPage(bool greyUnselected, int page, wxDC& dc, const wxRect& item);

  // Prints every page, or the chosen ones, through the printer defaults (the print dialog).
  EPrintResult Print(bool allPagesChosen, wxWindow* parent = nullptr);

private:
  CPrintPageSource* m_source = nullptr;
  CAppSettings* m_settings = nullptr;
  CPrinterDefaults& m_printer;
  int m_previewPage = 1;
  int m_pageNumberOption = 1;
  SPrinterMetrics m_metrics;
  std::set<int> m_pages;
  int m_pageCount = 0;
};
