#pragma once
// The picture sections of one document for the print selection dialog, each with its print tick,
// and the painter of their rows. Kept by its owner for its life; it holds sections only between
// Load and Clear of one print command.
#include <string>

#include "print/PictureSectionList.h"
#include "print/PrintSelectRowPainter.h"

class CAppSettings;
class CKeyedList;
class CKeyedListBox;
class CPrintSelectDlg;

class CPrintSelection {
public:
  // settings: not owned, may be null (then no design).
  explicit CPrintSelection(CAppSettings* settings) : m_settings(settings) {}
  virtual ~CPrintSelection();
  CPrintSelection(const CPrintSelection&) = delete;
  CPrintSelection& operator=(const CPrintSelection&) = delete;

  CAppSettings* GetSettings() const { return m_settings; }
  // The picture sections of the document path (an "#anchor" after it is dropped), every tick clear;
  // a section without a title is left out (logged). A file that cannot be read leaves the list empty.
  void Load(const std::string& path);

  // The running dialog (null when none); its list box 1081 shows the sections.
  void SetDialog(CPrintSelectDlg* dialog) { m_dialog = dialog; }
  void SetFonts(const wxFont* title, const wxFont* bold) { m_painter.SetFonts(title, bold); }
  // Binds the dialog's list box to the sections and the painter and refills it.
  void FillList();
  // Flips the tick of the list box's current row, when there is one, and redraws the list.
  void ToggleCurrent();
  // Ticks every section (none is cleared).
  void TickAll();
  int CountSelected() const;
  // Copies of the ticked sections, in list order, appended to the target; a duplicate key is refused.
  void CollectSelected(CKeyedList& target) const;
  void Clear();

  const CPictureSectionList& GetSections() const { return m_sections; }
  CPictureSectionList& GetSections() { return m_sections; }
  CPrintSelectRowPainter& GetPainter() { return m_painter; }

private:
  CKeyedListBox* GetListBox() const;

  CAppSettings* m_settings = nullptr;
  CPictureSectionList m_sections;
  CPrintSelectRowPainter m_painter;
  CPrintSelectDlg* m_dialog = nullptr;
};
