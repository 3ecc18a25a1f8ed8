/*
 * Turns wx print data and a page choice into the settings and the page setup that GTK's print
 * operation takes. Both builders get paper and orientation from the same helpers, so the two
 * objects agree. The paper is looked up by its wx id, then by size among GTK's known papers, and
 * is otherwise described as a custom one. Page numbers change here from counting from 1 to
 * counting from 0.
 */
#include "print/GtkPrintSetup.h"

#include <wx/cmndata.h>

#include <cmath>
#include <string>

#include "print/PrinterDefaults.h"

namespace {

// GTK's names of the papers the program's own choices give; any other paper is matched by its size.
const char* GtkPaperName(wxPaperSize id)
{
  switch (id) {
    case wxPAPER_A4: return GTK_PAPER_NAME_A4;
    case wxPAPER_A3: return "iso_a3";
    case wxPAPER_A5: return GTK_PAPER_NAME_A5;
    case wxPAPER_LETTER: return GTK_PAPER_NAME_LETTER;
    case wxPAPER_LEGAL: return GTK_PAPER_NAME_LEGAL;
    default: return nullptr;
  }
}

// Width and height in millimetres, portrait.
GtkPaperSize* PaperOf(const wxPrintData& printData)
{
  if (const char* name = GtkPaperName(printData.GetPaperId())) return gtk_paper_size_new(name);
  int width = 0, height = 0;
  CPrinterDefaults::GetPaperSize(printData, width, height);
  // The sides trade places for landscape, since GTK takes the paper upright and the turn
  // separately through OrientationOf.
  if (printData.GetOrientation() == wxLANDSCAPE) std::swap(width, height);
  // Tenths of a millimetre become millimetres: 2100 by 2970 gives 210 by 297.
  const double w = width / 10.0, h = height / 10.0;
  GtkPaperSize* found = nullptr;
  GList* sizes = gtk_paper_size_get_paper_sizes(FALSE);
  for (GList* item = sizes; item; item = item->next) {
    auto* size = static_cast<GtkPaperSize*>(item->data);
    // The first paper within 1 mm on both sides is kept and passes to the caller. The list's
    // papers belong to this function, so each of the others is freed here, and g_list_free then
    // drops only the nodes.
    if (!found && std::fabs(gtk_paper_size_get_width(size, GTK_UNIT_MM) - w) < 1 &&
        std::fabs(gtk_paper_size_get_height(size, GTK_UNIT_MM) - h) < 1)
      found = size;
    else
      gtk_paper_size_free(size);
  }
  g_list_free(sizes);
  if (found) return found;
  // The name cuts to whole millimetres while the size keeps its tenths: 2159 gives 215 in the name
  // and a width of 215.9.
  const std::string name = "custom_" + std::to_string(width / 10) + "x" + std::to_string(height / 10) + "mm";
  return gtk_paper_size_new_custom(name.c_str(), name.c_str(), w, h, GTK_UNIT_MM);
}

GtkPageOrientation OrientationOf(const wxPrintData& printData)
{
  return printData.GetOrientation() == wxLANDSCAPE ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
}

}  // namespace

std::vector<std::pair<int, int>> GtkPageRangesOf(const std::vector<int>& pages)
{
  std::vector<std::pair<int, int>> ranges;
  for (int page : pages) {
    if (page < 1) continue;
    // Pages 1, 2, 3, 5 give (0, 2) and (4, 4). A number that repeats or falls back meets neither
    // condition and is dropped, which is why the input has to ascend.
    if (!ranges.empty() && ranges.back().second + 1 == page - 1)
      ranges.back().second = page - 1;
    else if (ranges.empty() || ranges.back().second < page - 1)
      ranges.emplace_back(page - 1, page - 1);
  }
  return ranges;
}

GtkPrintSettings* MakeGtkPrintSettings(const wxPrintData& printData, const std::vector<int>& chosenPages, bool allPages)
{
  GtkPrintSettings* settings = gtk_print_settings_new();
  const wxString printer = printData.GetPrinterName();
  if (!printer.empty()) gtk_print_settings_set_printer(settings, printer.utf8_str());
  GtkPaperSize* paper = PaperOf(printData);
  gtk_print_settings_set_paper_size(settings, paper);
  gtk_paper_size_free(paper);
  gtk_print_settings_set_orientation(settings, OrientationOf(printData));
  const std::vector<std::pair<int, int>> ranges = GtkPageRangesOf(chosenPages);
  // A choice that leaves no range, being empty or holding only numbers below 1, prints all pages
  // too.
  if (allPages || ranges.empty()) {
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
  } else {
    std::vector<GtkPageRange> gtkRanges;
    for (const auto& [first, last] : ranges) gtkRanges.push_back(GtkPageRange{first, last});
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
    gtk_print_settings_set_page_ranges(settings, gtkRanges.data(), static_cast<int>(gtkRanges.size()));
  }
  return settings;
}

GtkPageSetup* MakeGtkPageSetup(const wxPrintData& printData)
{
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* paper = PaperOf(printData);
  gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(setup, OrientationOf(printData));
  return setup;
}
