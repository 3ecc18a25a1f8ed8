#pragma once
// The language choice of the first-start and setup dialogs (control 3014): a drop-down list of the
// program languages whose database exists, each a flag and the language's name from the program
// texts, the language in force selected. Choosing puts a language in force at once.
#include <memory>
#include <string>
#include <vector>

#include <wx/odcombo.h>

#include "app/settings/LanguageItem.h"

class CAppSettings;

class CLanguageCombo : public wxOwnerDrawnComboBox {
public:
  // kNameMargin: room kept right of the longest name.
  enum { kControlNumber = 3014, kItemHeight = 22, kTextGap = 5, kNameMargin = 4 };

  struct SLanguage {
    const char* code;
    int textNumber;
    int flagId;
  };
  // The twelve languages in the order they are offered.
  static const std::vector<SLanguage>& Languages();

  CLanguageCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
  ~CLanguageCombo() override;

  // The languages whose database exists, else all twelve; the language in force is selected.
  void Fill();
  // Empties the box and adds the languages whose database is found below the working folder, with
  // "07" after the codes below it when "01" is there. True when the box holds an item.
  bool FillAvailable();
  // At the end for position -1, else inserted before the position.
  void AddItem(const std::string& code, int textNumber, int flagId, int position = -1);
  void ResetContent();
  // Puts the selected language in force: "07" as "01" with the settings' "07" flag set, any other
  // code with the flag cleared; the settings' language item applies it (database and texts).
  // Nothing without a selection.
  void ApplySelection(CAppSettings* settings);

  // Widens the box, never below the width it was made with, until every name in the language in force
  // shows whole in it, and its opened list as far; the list measures its lines only when it is filled,
  // so a change of language calls this again. The box's width.
  int FitNames();

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  const CLanguageItem* GetItemRecord(int index) const;
  std::string GetCodeAt(int index) const;
  // The code of the selected item, "" without one.
  std::string GetSelectedCode() const;
  // Selects the item of the code; no selection when there is none.
  bool SelectCode(const std::string& code);

protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;

private:
  // The flag, the gap and the name in the language's font.
  int NameWidth(int index) const;

  std::vector<std::unique_ptr<CLanguageItem>> m_items;
  int m_madeWidth;
};
