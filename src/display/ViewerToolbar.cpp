#include "display/ViewerToolbar.h"

#include <memory>

#include <wx/graphics.h>
#include <wx/image.h>

#include "controls/DialogTemplate.h"
#include "controls/ResourceBitmaps.h"
#include "controls/StyledButton.h"
#include "controls/WxText.h"

namespace {

constexpr int kIconSize = 20;

wxColour Ink() { return wxColour(40, 60, 110); }

// A sheet with the type's letters: the list documents.
void DrawSheet(wxGraphicsContext& gc, const wxString& letters, const wxColour& colour)
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(wxColour(250, 250, 240)));
  gc.DrawRectangle(2.5, 1.5, 15, 17);
  gc.SetFont(wxFont(wxFontInfo(letters.length() > 2 ? 5 : 7).Bold().Family(wxFONTFAMILY_SWISS)), colour);
  double w = 0, h = 0;
  gc.GetTextExtent(letters, &w, &h);
  gc.DrawText(letters, 10 - w / 2, 10 - h / 2);
}

void DrawArrow(wxGraphicsContext& gc, bool left)
{
  gc.SetPen(wxPen(Ink(), 1));
  gc.SetBrush(wxBrush(wxColour(60, 140, 60)));
  wxGraphicsPath path = gc.CreatePath();
  const double d = left ? 1 : -1;
  const double tip = left ? 2 : 18;
  path.MoveToPoint(tip, 10);
  path.AddLineToPoint(tip + d * 8, 2);
  path.AddLineToPoint(tip + d * 8, 6);
  path.AddLineToPoint(tip + d * 16, 6);
  path.AddLineToPoint(tip + d * 16, 14);
  path.AddLineToPoint(tip + d * 8, 14);
  path.AddLineToPoint(tip + d * 8, 18);
  path.CloseSubpath();
  gc.DrawPath(path);
}

void DrawPicture(wxGraphicsContext& gc, int iconId)
{
  switch (iconId) {
    case 168: {  // close
      gc.SetPen(wxPen(wxColour(190, 30, 30), 3));
      gc.StrokeLine(4, 4, 16, 16);
      gc.StrokeLine(16, 4, 4, 16);
      break;
    }
    case 148: DrawArrow(gc, true); break;
    case 149: DrawArrow(gc, false); break;
    case 147: {  // stop
      gc.SetPen(wxPen(wxColour(120, 20, 20), 1));
      gc.SetBrush(wxBrush(wxColour(210, 40, 40)));
      gc.DrawRectangle(4, 4, 12, 12);
      break;
    }
    case 167: {  // refresh
      gc.SetPen(wxPen(wxColour(60, 140, 60), 2));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      wxGraphicsPath arc = gc.CreatePath();
      arc.AddArc(10, 10, 6, 0.6, 5.6, true);
      gc.StrokePath(arc);
      gc.SetBrush(wxBrush(wxColour(60, 140, 60)));
      wxGraphicsPath head = gc.CreatePath();
      head.MoveToPoint(17, 2);
      head.AddLineToPoint(17, 9);
      head.AddLineToPoint(11, 7);
      head.CloseSubpath();
      gc.FillPath(head);
      break;
    }
    case 160: DrawSheet(gc, "AD", wxColour(30, 90, 170)); break;
    case 159: DrawSheet(gc, "TD", wxColour(30, 90, 170)); break;
    case 197: DrawSheet(gc, "BS", wxColour(140, 70, 20)); break;
    case 195: DrawSheet(gc, "SW", wxColour(140, 70, 20)); break;
    case 237: DrawSheet(gc, "REP", wxColour(110, 30, 120)); break;
    case 239: DrawSheet(gc, "WAU", wxColour(110, 30, 120)); break;
    case 238: {  // total documentation: a stack of sheets
      gc.SetPen(wxPen(Ink(), 1));
      gc.SetBrush(wxBrush(wxColour(250, 250, 240)));
      for (int i = 2; i >= 0; --i) gc.DrawRectangle(2.5 + 3 * i, 1.5 + 2 * i, 11, 13);
      break;
    }
    case 214: {  // find
      gc.SetPen(wxPen(Ink(), 2));
      gc.SetBrush(wxBrush(wxColour(200, 225, 250)));
      gc.DrawEllipse(2, 2, 11, 11);
      gc.SetPen(wxPen(Ink(), 3));
      gc.StrokeLine(12, 12, 18, 18);
      break;
    }
    case 146: {  // print
      gc.SetPen(wxPen(Ink(), 1));
      gc.SetBrush(wxBrush(wxColour(250, 250, 250)));
      gc.DrawRectangle(5.5, 1.5, 9, 7);
      gc.SetBrush(wxBrush(wxColour(150, 160, 175)));
      gc.DrawRectangle(1.5, 7.5, 17, 7);
      gc.SetBrush(wxBrush(wxColour(250, 250, 250)));
      gc.DrawRectangle(5.5, 12.5, 9, 6);
      break;
    }
    case 192: {  // tools page: a spanner
      gc.SetPen(wxPen(wxColour(90, 90, 100), 3));
      gc.StrokeLine(5, 15, 13, 7);
      gc.SetPen(wxPen(wxColour(90, 90, 100), 2));
      gc.SetBrush(*wxTRANSPARENT_BRUSH);
      gc.DrawEllipse(11, 2, 7, 7);
      break;
    }
    default: {  // help
      gc.SetPen(wxPen(wxColour(20, 70, 160), 1));
      gc.SetBrush(wxBrush(wxColour(40, 110, 210)));
      gc.DrawEllipse(1, 1, 18, 18);
      gc.SetFont(wxFont(wxFontInfo(10).Bold().Family(wxFONTFAMILY_SWISS)), *wxWHITE);
      double w = 0, h = 0;
      gc.GetTextExtent("?", &w, &h);
      gc.DrawText("?", 10 - w / 2, 10 - h / 2);
      break;
    }
  }
}

}  // namespace

const std::vector<CViewerToolbar::SButton>& CViewerToolbar::Buttons()
{
  static const std::vector<SButton> buttons = {
      {kClose, 7, 168},     {kBack, 47, 148},        {kForward, 75, 149},    {kStop, 103, 147},
      {kRefresh, 131, 167}, {kAdList, 171, 160},     {kTdList, 199, 159},    {kBsList, 227, 197},
      {kSwList, 255, 195},  {kRepschList, 283, 237}, {kWauList, 311, 239},   {kTotal, 351, 238},
      {kFind, 392, 214},    {kPrint, 420, 146},      {kToolsPage, 448, 192}, {kHelp, 476, 142},
  };
  return buttons;
}

const std::vector<int>& CViewerToolbar::TypeButtons()
{
  static const std::vector<int> buttons = {kAdList, kTdList, kBsList, kSwList, kRepschList, kWauList};
  return buttons;
}

wxBitmap CViewerToolbar::IconPicture(int iconId)
{
  wxIcon resource = LoadResourceIcon(iconId);
  if (resource.IsOk()) return wxBitmap(resource);
  wxImage image(kIconSize, kIconSize);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), kIconSize * kIconSize, 0);
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc) {
      gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
      DrawPicture(*gc, iconId);
    }
  }
  return wxBitmap(image);
}

void CViewerToolbar::Create(wxWindow* dialog, bool design)
{
  m_buttons.clear();
  for (const SButton& entry : Buttons()) {
    const wxRect rect = CDialogTemplate::ToPixels(dialog, entry.x, 0, 28, 21);
    auto* button =
        new CStyledButton(dialog, ControlNumberToId(entry.number), wxString(), rect.GetPosition(), rect.GetSize());
    const bool help = entry.number == kHelp;
    wxIcon icon;
    icon.CopyFromBitmap(IconPicture(help ? (design ? 236 : 142) : entry.iconId));
    button->SetIconHandles(icon, wxIcon(), !help);
    button->DrawTransparent();
    m_buttons.push_back(button);
  }
  Enable(kBack, false);
  Enable(kForward, false);
}

CStyledButton* CViewerToolbar::Get(int number) const
{
  const auto& buttons = Buttons();
  for (size_t i = 0; i < buttons.size() && i < m_buttons.size(); ++i)
    if (buttons[i].number == number) return m_buttons[i];
  return nullptr;
}

void CViewerToolbar::Show(int number, bool show)
{
  if (CStyledButton* button = Get(number)) button->Show(show);
}

bool CViewerToolbar::IsShown(int number) const
{
  const CStyledButton* button = Get(number);
  return button && button->IsShown();
}

void CViewerToolbar::Enable(int number, bool enable)
{
  if (CStyledButton* button = Get(number)) button->Enable(enable);
}

bool CViewerToolbar::IsEnabled(int number) const
{
  const CStyledButton* button = Get(number);
  return button && button->IsEnabled();
}

void CViewerToolbar::SetTooltip(int number, const std::string& programText)
{
  if (CStyledButton* button = Get(number)) {
    const wxString text = ToWx(programText);
    button->SetTooltipText(&text);
  }
}
