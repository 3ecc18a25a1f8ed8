#pragma once
// The printed special-tools list: the rows the tool list shows (sets with their open or closed sign,
// the members of open sets, single tools, the separator row) on portrait pages, under a header of
// model, main group and column titles and above a footer of the publication date and page number.
// A page holds as many rows as fit above the footer, at most 50. The pages break on the device that
// prints them; GetPageCount and the rows of each page follow that one layout.
#include <optional>
#include <string>
#include <vector>

#include <wx/font.h>

#include "model/SpecialToolItem.h"
#include "print/PrintPageSource.h"
#include "print/WsatzRowPainter.h"

class CPrintJob;
class CVertBox;

class CToolListPageSource : public CPrintPageSource {
public:
  static constexpr int kMaxRowsPerPage = 50;
  static constexpr int kIndicatorIcon = 151;
  // Program texts: the title before the model text, the titles of the number, order and plate columns.
  static constexpr int kTitleText = 2051;
  static constexpr int kNumberTitle = 3106;
  static constexpr int kOrderTitle = 3213;
  static constexpr int kPlateTitle = 3108;

  // The model and group as the special-tools dialog shows them; the date of the open publication.
  CToolListPageSource(std::string modelText, std::string groupText, std::string publicationDate);

  // Sets the job's page source and portrait paper; the paper size stays as it is.
  void PrepareJob(CPrintJob& job);
  // Copies the shown rows of the list box (SetListBox), in its order, behind the rows copied so far.
  void CopyShownRows();
  // One row: a copy is kept when it is shown.
  void AddRow(const CSpecialToolItem& row);
  const std::vector<CSpecialToolItem>& GetRows() const { return m_rows; }

  int GetPageCount() const override;
  void LayOutPages(wxDC& dc, int left, int top, int right, int bottom) override;
  void PrintPage(wxDC& dc, int left, int top, int right, int bottom, int page, int pageNumberOption) override;

  // The rows of a page (1-based) in the last layout: the first row's index and how many there are
  // (none beyond the last page).
  int GetFirstRow(int page) const;
  int GetRowCount(int page) const;

  CWsatzRowPainter& GetRowPainter() { return m_painter; }

private:
  struct SFonts {
    wxFont title, subtitle, text, footer;
  };
  // What the breaks depend on besides the rows: the page, how the device measures, fonts, language.
  struct SLayoutKey {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string device;
    std::string font;
    std::string language;
    bool operator==(const SLayoutKey&) const = default;
  };
  struct SLayout {
    SLayoutKey key;
    std::vector<int> pageStarts;
  };

  SLayoutKey KeyFor(wxDC& dc, int left, int top, int right, int bottom) const;
  const SLayout& Layout() const;
  std::vector<int> BreakPages(wxDC& dc, int left, int top, int right, int bottom) const;
  SFonts MakeFonts(wxDC& dc) const;
  void DrawHeader(CVertBox& box, const SFonts& fonts, bool draw) const;
  void DrawFooter(CVertBox& box, const SFonts& fonts, int page, int pageNumberOption);

  CWsatzRowPainter m_painter;
  std::string m_modelText;
  std::string m_groupText;
  std::string m_publicationDate;
  std::vector<CSpecialToolItem> m_rows;
  // Made on first need when nobody laid the pages out yet.
  mutable std::optional<SLayout> m_layout;
};
