#pragma once
// Puts the header and footer bands on the pages WebKit printed. WebKit lays the page out with the
// top and bottom margins enlarged by BandRoom(); this class copies every page of that PDF onto a
// new one and draws the bands into the room kept free, with the real page number and count.
#include <memory>
#include <string>

#include "display/PdfReader.h"
#include "display/PrintBand.h"
#include "display/WebPrintSetup.h"

class CPrintBandComposer {
public:
  explicit CPrintBandComposer(const SWebPrintSetup& setup);

  // Points each band takes from the page: its height and the gap to the text.
  static double BandRoom();

  // Reads the source PDF and writes the composed one; false with a message when the source cannot
  // be read or has no pages, or the output cannot be written (a partly written output is removed).
  bool Compose(const std::string& sourcePdf, const std::string& outputPdf, std::string& error);
  // Pages of the last composed PDF.
  int GetPageCount() const { return m_pageCount; }

  // The band codes "&p" and "&P" filled in.
  static std::string FillPageNumbers(const std::string& text, int page, int count);

  // Opens a PDF file for reading; nullptr with a message when it is damaged or has no pages, or the
  // reader's module cannot be loaded (logged once).
  static std::unique_ptr<IPdfDocument> OpenPdf(const std::string& path, std::string& error);

private:
  SWebPrintSetup m_setup;
  SPrintBand m_header;
  SPrintBand m_footer;
  int m_pageCount = 0;
};
