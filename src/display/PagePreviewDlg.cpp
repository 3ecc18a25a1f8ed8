/*
 * Shows chosen pages of a document one sheet at a time in a modal dialog and ends with wxID_PRINT
 * or wxID_CANCEL; printing is left to the caller. The scroll bar and the paging keys go through
 * ShowSheet, which stores the clamped sheet number and asks for a repaint. The paint handler then
 * fits the sheet into the window and has RenderSheet draw the page through cairo, but only when
 * the sheet or its size has changed. Sheet numbers count from 1, while the indexes into m_pages
 * and the scroll bar's positions count from 0.
 */
#include "display/PagePreviewDlg.h"

#include <cairo.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/DialogKeys.h"
#include "controls/ResourceBitmaps.h"
#include "controls/SkinButton.h"
#include "controls/WxText.h"
#include "display/PdfReader.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

namespace {

// The room around the sheet, and its shadow.
constexpr int kGap = 8;
// The room for the sheet is smaller than the window by two gaps and the shadow, 19 pixels, so that
// the shadow stays inside the window even when the sheet fills that room.
constexpr int kShadow = 3;

}  // namespace

CPagePreviewDlg::CPagePreviewDlg(wxWindow* parent, const IPdfDocument& document, std::vector<int> pages, int design)
    : m_document(document), m_pages(std::move(pages)), m_design(design)
{
  Create(parent, wxID_ANY, ToWx(GetProgramText(kDialogNumber)), wxDefaultPosition, wxDefaultSize,
         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
  SetIcons(LoadResourceIconBundle(kProgramIconId));
  // The controls come first: ShowSheet below sets the scroll bar and repaints the page they
  // create.
  BuildControls();
  m_keys = std::make_unique<CDialogKeys>(this, kDialogNumber);
  m_keys->SetOwnKeys([this](wxKeyEvent& event) { OnOwnKey(event); });
  m_keys->SetEscapeAction([this] { EndModal(wxID_CANCEL); });
  ShowSheet(1);
  CentreOnParent();
}

// Defined here, where CDialogKeys is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
CPagePreviewDlg::~CPagePreviewDlg() = default;

void CPagePreviewDlg::BuildControls()
{
  const std::string design = GetDataPath() + "Design/";
  m_background.Set(&m_design, design + "BkPattrn.bmp", true);
  m_background.Attach(this);

  m_page = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
  // OnPaintPage fills the whole window through a buffered DC, which needs this style; erasing the
  // background first would only flicker.
  m_page->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_page->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintPage(); });
  // A sheet of A4 at a size that reads on a usual screen, smaller where the screen is.
  const wxSize screen = wxGetClientDisplayRect().GetSize();
  // With 1080 usable pixels in height and no scaling this gives 640, and a width of 452 + 16 =
  // 468; with 768 it gives 576 and 423.
  const int height = std::min(FromDIP(640), screen.y * 3 / 4);
  m_page->SetMinSize(wxSize(height * 210 / 297 + 2 * kGap, height));

  m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  // One position for each sheet: five pages give 0 to 4. The range is at least 1, so that an empty
  // page list still makes a valid, disabled bar.
  m_scrollBar->SetScrollbar(0, 1, std::max(GetSheetCount(), 1), 1);
  m_scrollBar->Enable(GetSheetCount() > 1);
  const wxEventTypeTag<wxScrollEvent> scrolls[] = {
      wxEVT_SCROLL_TOP,    wxEVT_SCROLL_BOTTOM,   wxEVT_SCROLL_LINEUP,     wxEVT_SCROLL_LINEDOWN,
      wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE};
  for (const auto& type : scrolls) m_scrollBar->Bind(type, &CPagePreviewDlg::OnScroll, this);

  const wxSize buttonSize = ConvertDialogToPixels(wxSize(68, 20));
  m_print = new CSkinButton(this, wxID_PRINT, wxString(), wxDefaultPosition, buttonSize);
  m_close = new CSkinButton(this, wxID_CANCEL, wxString(), wxDefaultPosition, buttonSize);
  const std::pair<CSkinButton*, int> buttons[] = {{m_print, kPrint}, {m_close, kClose}};
  for (const auto& [button, number] : buttons) {
    const int icon = button == m_print ? kPrintIcon : (m_design ? kCloseIcon : kPlainCloseIcon);
    button->SetImages(m_design != 0, design + "Taste2.bmp");
    button->SetDrawBorder(false);
    // Serves as label and tooltip: once an icon has replaced the label, the tooltip alone names
    // the button.
    const wxString text = ToWx(GetProgramText(number));
    // Without the installation's icon the button says what it does.
    button->SetLabel(button->SetIcon(icon, 0) == 0 ? wxString() : text);
    button->SetTooltipText(&text);
    button->ApplyDesignColours(m_design != 0);
  }
  m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_PRINT); });
  m_close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_print, 0, wxEXPAND);
  column->AddStretchSpacer(1);
  column->Add(m_close, 0, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_page, 1, wxEXPAND);
  row->Add(m_scrollBar, 0, wxEXPAND | wxLEFT, FromDIP(3));
  row->Add(column, 0, wxEXPAND | wxLEFT, FromDIP(10));
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(row, 1, wxEXPAND | wxALL, FromDIP(10));
  SetSizerAndFit(outer);
  // The fitted size is also the smallest, so the user can enlarge the sheet but not squeeze the
  // controls.
  SetMinSize(GetSize());
}

CSkinButton* CPagePreviewDlg::GetButton(int number) const
{
  return number == kPrint ? m_print : number == kClose ? m_close : nullptr;
}

// Paging past either end stays on the first or last sheet. Without pages the number is 1 all the
// same, so code that reads m_pages[m_shown - 1] must check for an empty list first.
void CPagePreviewDlg::ShowSheet(int sheet)
{
  m_shown = std::clamp(sheet, 1, std::max(GetSheetCount(), 1));
  if (m_scrollBar) m_scrollBar->SetThumbPosition(m_shown - 1);
  if (m_page) m_page->Refresh();
}

void CPagePreviewDlg::OnScroll(wxScrollEvent& event)
{
  // Steps count from the sheet shown, not from the bar's position; a drag alone takes the
  // position, where 3 means sheet 4. Values out of range are left to ShowSheet.
  const wxEventType type = event.GetEventType();
  int sheet = m_shown;
  if (type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_PAGEUP)
    --sheet;
  else if (type == wxEVT_SCROLL_LINEDOWN || type == wxEVT_SCROLL_PAGEDOWN)
    ++sheet;
  else if (type == wxEVT_SCROLL_TOP)
    sheet = 1;
  else if (type == wxEVT_SCROLL_BOTTOM)
    sheet = GetSheetCount();
  else
    sheet = event.GetPosition() + 1;
  ShowSheet(sheet);
}

void CPagePreviewDlg::OnOwnKey(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: ShowSheet(m_shown - 1); break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: ShowSheet(m_shown + 1); break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: ShowSheet(1); break;
    case WXK_END:
    case WXK_NUMPAD_END: ShowSheet(GetSheetCount()); break;
    // Enter neither closes the window nor presses the focused button, as in the program's preview.
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return;
    default: break;
  }
  // The paging keys go on to the focused control as well.
  event.Skip();
}

wxBitmap CPagePreviewDlg::RenderSheet(const wxSize& size) const
{
  if (size.x <= 0 || size.y <= 0) return wxBitmap();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
  cairo_t* cr = cairo_create(surface);
  // The page is drawn on white paper; without pages, or when the page's size cannot be read, the
  // sheet stays blank white.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  double width = 0, height = 0;
  const int page = m_pages.empty() ? -1 : m_pages[m_shown - 1];
  if (page >= 0 && m_document.GetPageSize(page, width, height) && width > 0 && height > 0) {
    // Each axis has its own factor, because the sheet's sides were cut to whole pixels and may
    // differ slightly from the page's proportions.
    cairo_scale(cr, size.x / width, size.y / height);
    m_document.RenderForPrinting(page, cr);
  }
  cairo_destroy(cr);
  // Pending drawing must reach the memory before the pixels are read directly.
  cairo_surface_flush(surface);
  wxImage image(size.x, size.y, false);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < size.y; ++y) {
    // Rows lie stride bytes apart, which may be more than the width needs. A pixel is a 32-bit
    // number with red in bits 16 to 23, so 0x00FF8000 becomes 255, 128, 0 on either byte order.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < size.x; ++x, rgb += 3) {
      rgb[0] = (row[x] >> 16) & 0xFF;
      rgb[1] = (row[x] >> 8) & 0xFF;
      rgb[2] = row[x] & 0xFF;
    }
  }
  // The pixel data belongs to the surface, so it goes only after the copy.
  cairo_surface_destroy(surface);
  return wxBitmap(image);
}

void CPagePreviewDlg::OnPaintPage()
{
  wxAutoBufferedPaintDC dc(m_page);
  dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
  dc.Clear();
  // The sheet in the page's proportions, as large as the window allows.
  double width = 210, height = 297;
  if (!m_pages.empty()) m_document.GetPageSize(m_pages[m_shown - 1], width, height);
  const wxSize room = m_page->GetClientSize() - wxSize(2 * kGap + kShadow, 2 * kGap + kShadow);
  if (room.x <= 0 || room.y <= 0 || width <= 0 || height <= 0) return;
  // The smaller ratio lets both sides fit: 210 by 297 in a room of 420 by 600 gives 2, a sheet of
  // 420 by 594.
  const double scale = std::min(room.x / width, room.y / height);
  const wxSize sheet(static_cast<int>(width * scale), static_cast<int>(height * scale));
  const wxPoint at((m_page->GetClientSize().x - sheet.x) / 2, (m_page->GetClientSize().y - sheet.y) / 2);
  // Rendering a page is the costly step, so a repaint of the same sheet at the same size reuses
  // the picture. m_painted starts at 0, which is no sheet.
  if (!m_picture.IsOk() || m_picture.GetSize() != sheet || m_painted != m_shown) {
    m_picture = RenderSheet(sheet);
    m_painted = m_shown;
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(64, 64, 64)));
  dc.DrawRectangle(at + wxPoint(kShadow, kShadow), sheet);
  if (m_picture.IsOk()) dc.DrawBitmap(m_picture, at);
}
