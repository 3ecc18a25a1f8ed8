#pragma once
// What the special-tools model needs of its dialog: the two lists it fills, the selection handler, the
// buttons whose states follow the loaded rows, the shared find window and the window that owns the
// model's message boxes. The special-tools dialog implements it and hands itself to the model while
// it is open.
#include <string>

class CKeyedListBox;
class wxWindow;

class ISpecialToolsView {
public:
  virtual ~ISpecialToolsView() = default;

  // The one-line header list with the column titles and the list of tool lines.
  virtual CKeyedListBox& GetHeaderList() = 0;
  virtual CKeyedListBox& GetToolList() = 0;
  // The selection handler: the picture and document buttons follow the selected row.
  virtual void OnToolSelChange() = 0;
  virtual void EnablePrintButton(bool enable) = 0;
  virtual void EnableOpenAllButton(bool enable) = 0;

  // Shows the shared find window (made on first use) restored and on top; the find is active then.
  virtual void OnFind() = 0;
  // Shows the find window with the text in its search box and runs its Find Next.
  virtual void OpenFindWithText(const std::string& text) = 0;
  // The modes of the shared find window (0 on top, 1 minimised, 2 and 4 without activating, 3 hidden).
  virtual int ShowFindWindow(int mode) = 0;
  // 1 while the shared find window works for the dialog; the find window's Cancel clears it.
  virtual int SetFindActive(int value) = 0;

  // The window that owns the model's message boxes.
  virtual wxWindow* GetMessageOwner() = 0;
};
