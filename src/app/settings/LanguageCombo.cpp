/*
 * Offers the program languages as flags with names and puts the chosen one in force. Fill collects
 * the languages whose database file is found, or takes the whole table, then selects the current
 * language and fits the width. A record in m_items has the same index as its string in the base
 * class list, so adding and clearing must change both. The names are not stored: measuring and
 * drawing fetch them from the program texts, so they follow a change of language.
 */
#include "app/settings/LanguageCombo.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>

#include "controls/LanguageFont.h"
#include "controls/WxText.h"
#include "storage/AppSettings.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/SpracheItem.h"
#include "storage/TextStore.h"

const std::vector<CLanguageCombo::SLanguage>& CLanguageCombo::Languages()
{
  static const std::vector<SLanguage> languages = {
      {"00", 1000, 132}, {"01", 1001, 131}, {"02", 1002, 133}, {"03", 1003, 136}, {"04", 1004, 134}, {"06", 1006, 135},
      {"07", 1008, 185}, {"08", 1009, 229}, {"16", 1016, 140}, {"17", 1017, 141}, {"18", 1010, 231}, {"21", 1007, 138},
  };
  return languages;
}

CLanguageCombo::CLanguageCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_READONLY), m_madeWidth(size.x)
{}

CLanguageCombo::~CLanguageCombo() = default;

void CLanguageCombo::ResetContent()
{
  Clear();
  m_items.clear();
}

// The base class gets the code as its string, while the visible name comes from OnDrawItem. A
// position at or beyond the count appends, just as a negative one does.
void CLanguageCombo::AddItem(const std::string& code, int textNumber, int flagId, int position)
{
  auto item = std::make_unique<CLanguageItem>(code, textNumber, flagId);
  if (position < 0 || position >= GetItemCount()) {
    Append(ToWx(code));
    m_items.push_back(std::move(item));
  } else {
    Insert(ToWx(code), static_cast<unsigned>(position));
    m_items.insert(m_items.begin() + position, std::move(item));
  }
}

bool CLanguageCombo::FillAvailable()
{
  ResetContent();
  const std::string folder = GetProductDataPath();
  bool has01 = false;
  const SLanguage* lang07 = nullptr;
  for (const SLanguage& language : Languages()) {
    const std::string code = language.code;
    // No database of its own is looked for here: this entry depends on "01" and waits until the
    // loop has shown whether that one exists.
    if (code == "07") {
      lang07 = &language;
      continue;
    }
    if (!FileExists(folder + "Tessid" + code + ".db3")) continue;
    AddItem(code, language.textNumber, language.flagId);
    if (code == "01") has01 = true;
  }
  if (has01 && lang07) {
    // The codes have two digits, so string order is number order. With every database present "08"
    // stands at index 6 and is the first code above "07", which goes in at 6. Without a higher
    // code, -1 puts it at the end.
    int position = -1;
    for (int i = 0; i < GetItemCount(); ++i)
      if (m_items[i]->GetCode() > "07") {
        position = i;
        break;
      }
    AddItem(lang07->code, lang07->textNumber, lang07->flagId, position);
  }
  SelectCode(GetCurrentLanguage());
  return GetItemCount() > 0;
}

void CLanguageCombo::Fill()
{
  if (!FillAvailable()) {
    ResetContent();
    for (const SLanguage& language : Languages()) AddItem(language.code, language.textNumber, language.flagId);
  }
  // Repeated because the fallback rebuilt the list after FillAvailable had made its selection.
  SelectCode(GetCurrentLanguage());
  FitNames();
}

int CLanguageCombo::FitNames()
{
  int widest = 0;
  for (int i = 0; i < GetItemCount(); ++i) widest = std::max(widest, NameWidth(i));
  // A flag of 32, the gap of 5 and a name of 60 make 97, with the margin 101. If button and edges
  // take 24, the box needs 125.
  widest += kNameMargin;
  SetPopupMinWidth(widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 2 * kNameMargin);
  // The button and the edges around the area the chosen name is drawn in.
  const wxRect area = GetTextRect();
  // While the text area has no width yet, the size computed for an empty text gives the room for
  // button and edges.
  const int around = area.width > 0 ? GetSize().x - area.width : GetSizeFromTextSize(0).x;
  // Measured against the width at construction, not the present one, so the box can shrink again
  // after a language with long names.
  const int width = std::max(m_madeWidth, widest + around);
  if (width != GetSize().x) {
    SetSize(width, -1);
    SetMinSize(wxSize(width, -1));
  }
  return width;
}

int CLanguageCombo::NameWidth(int index) const
{
  const CLanguageItem* record = GetItemRecord(index);
  if (!record) return 0;
  wxFont font;
  RecreateFontForLanguage(font, GetFont());
  int width = 0, height = 0;
  GetTextExtent(ToWx(GetProgramText(record->GetTextNumber())), &width, &height, nullptr, nullptr,
                font.IsOk() ? &font : nullptr);
  return record->GetFlagWidth() + kTextGap + width;
}

const CLanguageItem* CLanguageCombo::GetItemRecord(int index) const
{
  return index >= 0 && index < GetItemCount() ? m_items[index].get() : nullptr;
}

std::string CLanguageCombo::GetCodeAt(int index) const
{
  const CLanguageItem* item = GetItemRecord(index);
  return item ? item->GetCode() : std::string();
}

std::string CLanguageCombo::GetSelectedCode() const { return GetCodeAt(GetSelection()); }

bool CLanguageCombo::SelectCode(const std::string& code)
{
  for (int i = 0; i < GetItemCount(); ++i)
    if (m_items[i]->GetCode() == code) {
      SetSelection(i);
      return true;
    }
  SetSelection(wxNOT_FOUND);
  return false;
}

void CLanguageCombo::ApplySelection(CAppSettings* settings)
{
  const CLanguageItem* item = GetItemRecord(GetSelection());
  if (!item) return;
  std::string code = item->GetCode();
  // Noted before the code is replaced, since afterwards only the flag tells "07" from "01".
  const bool is07 = code == "07";
  if (is07) code = "01";
  if (settings) settings->SetFlag07(is07 ? 1 : 0);
  SetCurrentLanguage(code);
  if (settings) settings->GetLanguage().SetLanguage(code);
}

wxCoord CLanguageCombo::OnMeasureItem(size_t) const { return kItemHeight; }

wxCoord CLanguageCombo::OnMeasureItemWidth(size_t item) const
{
  // With -1 the base class works out the width itself.
  if (!GetItemRecord(static_cast<int>(item))) return -1;
  return NameWidth(static_cast<int>(item)) + kNameMargin;
}

void CLanguageCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
  const CLanguageItem* record = GetItemRecord(item);
  if (!record) return;
  // The box itself is taller than a line of its list: the flag stands in the middle of either, the
  // name centred on the flag.
  const int flagHeight = record->GetFlag().IsOk() ? record->GetFlagHeight() : 0;
  const int flagTop = rect.y + std::max(0, (rect.height - flagHeight) / 2);
  if (record->GetFlag().IsOk()) dc.DrawBitmap(record->GetFlag(), rect.x, flagTop);
  wxFont font;
  RecreateFontForLanguage(font, GetFont());
  const wxFont previous = dc.GetFont();
  if (font.IsOk()) dc.SetFont(font);
  const wxString name = ToWx(GetProgramText(record->GetTextNumber()));
  const int nameHeight = dc.GetTextExtent(name).y;
  const int nameTop =
      flagHeight > 0 ? flagTop + (flagHeight - nameHeight) / 2 : rect.y + (rect.height - nameHeight) / 2;
  // The popup's selected line carries the highlight that the base class painted under it.
  const bool highlighted = (flags & wxODCB_PAINTING_SELECTED) != 0;
  dc.SetTextForeground(wxSystemSettings::GetColour(highlighted ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  dc.DrawText(name, rect.x + record->GetFlagWidth() + kTextGap, nameTop);
  dc.SetFont(previous);
}
