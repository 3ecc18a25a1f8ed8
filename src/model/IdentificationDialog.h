#pragma once
// What a validity context needs of the identification dialog (and of its twin, the retrofit dialog):
// the two list boxes, the show button and the status label. The dialog implements it on its
// controls and attaches itself to the context (SetDialog) first thing in its initialisation; the
// context never owns it and never outlives its use without DetachDialog.
//
// The row painters and fonts live with the dialog: the context only names which painter a list box
// draws its rows with.
#include <string>

class CKeyedItem;
class CKeyedList;

class CIdentificationDialog {
public:
  // The two list boxes, by control number.
  enum ListBox : int {
    kFirstList = 3041,   // build states, or the build-state records of a document's files
    kSecondList = 3045,  // criteria and retrofits, or the other records
  };
  // The row painters a list box can be given.
  enum RowPainter : int {
    kRecordRows = 0,     // CBuildStateRowPainter: CValidityRecord rows (list mode 0), one per list box
    kCheckRows = 1,      // CCheckRowPainter: build-state rows (list mode 1)
    kEquipmentRows = 2,  // CEquipmentRowPainter: criteria rows (list mode 1)
  };

  virtual ~CIdentificationDialog() = default;

  // Binds the list box to a keyed list (not owned, may be null) and the painter it draws rows with.
  virtual void BindList(int listBox, CKeyedList* list, int painter) = 0;
  // Rebuilds every line of the list box from its bound list.
  virtual void RefillList(int listBox) = 0;
  // The number of lines the list box shows.
  virtual int GetLineCount(int listBox) const = 0;
  // The item behind a line; null for a line outside the list box or a key that left the list.
  virtual CKeyedItem* GetItemAt(int listBox, int line) const = 0;
  // The item of the selected line (the line with the caret in the second list box), or null.
  virtual CKeyedItem* GetSelectedItem(int listBox) const = 0;
  // Selects the line (in the second list box it becomes the line with the caret).
  virtual void SelectLine(int listBox, int line) = 0;
  // Adds a line "display text, 0x01, key"; a sorted list box puts it at its place.
  virtual void AddLine(int listBox, const std::string& lineText) = 0;
  // Deletes one line; the lines after it move up.
  virtual void DeleteLine(int listBox, int line) = 0;
  // Removes every line (the bound list is left alone).
  virtual void ResetList(int listBox) = 0;
  // Redraw off while lines are rebuilt one by one, on again afterwards.
  virtual void SetListRedraw(int listBox, bool on) = 0;
  // Repaints the list box, so changed check states and availability show.
  virtual void RedrawList(int listBox) = 0;
  // Enables (1) or disables (0) the show button 2111 and records the state in the dialog.
  virtual void SetShowButtonState(int enabled) = 0;
  // The text of the status label 1207 ("EProd = ... AProd = ...").
  virtual void SetStatusText(const std::string& text) = 0;
};
