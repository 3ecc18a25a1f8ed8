#pragma once
// A print job over a small page source for the preview: each page writes its name, and its number
// "n/k" while the page-number option is on, so that a printout read back tells which pages it holds.
#include <memory>
#include <string>
#include <vector>

#include <wx/dc.h>

#include "print/PdfPrintRunner.h"
#include "print/PrintFakes.h"
#include "print/PrintJob.h"
#include "print/PrintPreviewDlg.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

class CNamedPagesSource : public CPrintPageSource {
public:
  explicit CNamedPagesSource(int pages) : m_pages(pages) {}
  int GetPageCount() const override { return m_pages; }
  void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int option) override
  {
    m_drawn.push_back({page, option});
    wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    FitFontHeight(dc, font, 60);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText("Sheet" + std::to_string(page), left + 100, top + 100);
    if (option) dc.DrawText(std::to_string(page) + "/" + std::to_string(m_pages), right - 400, bottom - 200);
  }
  struct SCall {
    int page, option;
  };
  int m_pages;
  std::vector<SCall> m_drawn;
};

// A job with its printer defaults that print into a PDF of the test's folder.
struct SPreviewJob {
  explicit SPreviewJob(int pages, const std::string& printer = "Werkstatt-Laser")
      : source(pages), pdf((dir.Path() / "out.pdf").string())
  {
    auto runner = std::make_unique<CPdfPrintRunner>(pdf);
    pdfRunner = runner.get();
    defaults = MakeDefaults(printer, std::move(runner));
    job = std::make_unique<CPrintJob>(nullptr, *defaults);
    job->SetPageSource(&source);
    job->SetPaperA4();
    job->SetOrientation(2);
  }
  // The names of the printed sheets in order, read back from the PDF.
  std::vector<std::string> PrintedSheets() const
  {
    std::vector<std::string> sheets;
    const int count = pdftext::PageCount(pdf);
    for (int page = 1; page <= count; ++page) {
      const std::string text = pdftext::PageText(pdf, page);
      const size_t at = text.find("Sheet");
      sheets.push_back(at == std::string::npos ? std::string("?") : text.substr(at, 6));
    }
    return sheets;
  }
  std::string PageText(int page) const { return pdftext::PageText(pdf, page); }

  CTempDir dir;
  CNamedPagesSource source;
  std::string pdf;
  CPdfPrintRunner* pdfRunner = nullptr;
  std::unique_ptr<CPrinterDefaults> defaults;
  std::unique_ptr<CPrintJob> job;
};
