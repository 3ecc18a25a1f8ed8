// What the print runner hands GTK before its print dialog opens: the preview's page choice as GTK's page ranges,
// in the pages' own numbers, and the preview's paper and orientation.
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/cmndata.h>

#include <string>
#include <utility>
#include <vector>

#include "print/GtkPrintSetup.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// GTK hands back a newly allocated array, so it is copied into pairs and then freed here. Settings
// without ranges leave the count at 0 and give an empty result.
Ranges RangesOf(GtkPrintSettings* settings)
{
  int count = 0;
  GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
  Ranges out;
  for (int i = 0; i < count; ++i) out.emplace_back(ranges[i].start, ranges[i].end);
  g_free(ranges);
  return out;
}

// Takes over the paper and frees it, so the caller must not use it afterwards. The name belongs to
// the paper and is copied before the free; a null paper gives an empty name.
std::string PaperName(GtkPaperSize* paper)
{
  const std::string name = paper ? gtk_paper_size_get_name(paper) : "";
  if (paper) gtk_paper_size_free(paper);
  return name;
}

}  // namespace

TEST(GtkPrintSetup, ThePreviewsChoiceBecomesGtksPageRanges)
{
  // Pages count from 1, GTK's ranges from 0 with both ends included: pages 1, 2, 3, 5 become 0-2
  // and 4-4.
  const struct {
    std::vector<int> pages;
    Ranges ranges;
  } cases[] = {
      {{2, 3}, {{1, 2}}}, {{1, 2, 3, 5}, {{0, 2}, {4, 4}}},
      {{4}, {{3, 3}}},    {{1, 3, 5, 6, 7}, {{0, 0}, {2, 2}, {4, 6}}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GtkPageRangesOf(c.pages), c.ranges) << c.pages.size();

  wxPrintData data;
  data.SetPaperId(wxPAPER_A4);
  data.SetOrientation(wxLANDSCAPE);
  GtkPrintSettings* chosen = MakeGtkPrintSettings(data, {1, 2, 3, 5}, false);
  EXPECT_EQ(gtk_print_settings_get_print_pages(chosen), GTK_PRINT_PAGES_RANGES);
  EXPECT_EQ(RangesOf(chosen), (Ranges{{0, 2}, {4, 4}}));
  EXPECT_EQ(gtk_print_settings_get_printer(chosen), nullptr) << "no printer chosen yet: GTK's default";
  g_object_unref(chosen);

  // With the last argument true the listed pages no longer matter for the mode: it is "all", not
  // "ranges".
  GtkPrintSettings* all = MakeGtkPrintSettings(data, {1, 2, 3}, true);
  EXPECT_EQ(gtk_print_settings_get_print_pages(all), GTK_PRINT_PAGES_ALL);
  g_object_unref(all);

  data.SetPrinterName(wxString::FromUTF8("Büro-Laser"));
  GtkPrintSettings* named = MakeGtkPrintSettings(data, {2}, false);
  EXPECT_STREQ(gtk_print_settings_get_printer(named), "Büro-Laser");
  g_object_unref(named);
}

TEST(GtkPrintSetup, ThePreviewsPaperAndOrientationAreGtks)
{
  // Width and height are those of the upright sheet in millimetres, also for landscape: A4 stays
  // 210 x 297 and only the orientation differs. An empty name skips the name check.
  struct SCase {
    wxPaperSize id;
    wxSize custom;
    wxPrintOrientation orientation;
    std::string name;
    double width, height;
  };
  const SCase cases[] = {
      {wxPAPER_A4, {}, wxLANDSCAPE, "iso_a4", 210, 297},
      {wxPAPER_LETTER, {}, wxPORTRAIT, "na_letter", 215.9, 279.4},
      {wxPAPER_A5, {}, wxPORTRAIT, "iso_a5", 148, 210},
      // A paper of the page-setup dialog that wx has no name for: GTK's paper of that size.
      {wxPAPER_NONE, {176, 250}, wxPORTRAIT, "iso_b5", 176, 250},
      {wxPAPER_NONE, {100, 150}, wxLANDSCAPE, "", 100, 150},
  };
  for (const SCase& c : cases) {
    wxPrintData data;
    data.SetPaperId(c.id);
    if (c.id == wxPAPER_NONE) data.SetPaperSize(c.custom);
    data.SetOrientation(c.orientation);
    GtkPageSetup* setup = MakeGtkPageSetup(data);
    // This paper still belongs to the page setup, so it is not freed here and is valid only until
    // the setup is released.
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup);
    if (!c.name.empty()) {
      EXPECT_EQ(gtk_paper_size_get_name(paper), c.name);
    }
    EXPECT_NEAR(gtk_paper_size_get_width(paper, GTK_UNIT_MM), c.width, 0.5) << c.name;
    EXPECT_NEAR(gtk_paper_size_get_height(paper, GTK_UNIT_MM), c.height, 0.5) << c.name;
    EXPECT_EQ(gtk_page_setup_get_orientation(setup),
              c.orientation == wxLANDSCAPE ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
    g_object_unref(setup);

    GtkPrintSettings* settings = MakeGtkPrintSettings(data, {1}, false);
    // Unlike the page setup's paper, this one is the caller's own copy. PaperName frees it, so the
    // width has to be read first.
    GtkPaperSize* own = gtk_print_settings_get_paper_size(settings);
    ASSERT_NE(own, nullptr);
    EXPECT_NEAR(gtk_paper_size_get_width(own, GTK_UNIT_MM), c.width, 0.5) << "the settings carry the same paper";
    EXPECT_EQ(PaperName(own).empty(), false);
    g_object_unref(settings);
  }
}
