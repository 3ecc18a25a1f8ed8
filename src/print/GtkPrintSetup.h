#pragma once
// What GTK's print dialog starts with: the preview's page choice as its page ranges (in the pages'
// own numbers) and the preview's paper and orientation as its page setup, so that the dialog offers
// no second choice of its own and the pages print on the paper they were laid out for.
#include <gtk/gtk.h>

#include <utility>
#include <vector>

class wxPrintData;

// Runs of consecutive pages (numbers from 1, ascending) as GTK's ranges, first and last from 0.
std::vector<std::pair<int, int>> GtkPageRangesOf(const std::vector<int>& pages);

// Printer (when one was chosen), paper, orientation and the pages: all, or the ranges of the chosen
// ones. The caller owns the result (g_object_unref).
GtkPrintSettings* MakeGtkPrintSettings(const wxPrintData& printData, const std::vector<int>& chosenPages,
                                       bool allPages);
// The paper and orientation of the print data (A4 when none is set); the caller owns the result.
GtkPageSetup* MakeGtkPageSetup(const wxPrintData& printData);
