#pragma once
// The sixteen buttons across the top of a viewer: their control numbers, places, icons (the program's
// icons by number) and the state the viewer sets.
#include <string>
#include <vector>

class CStyledButton;
class wxWindow;

class CViewerToolbar {
public:
  enum : int {
    kClose = 2011,
    kBack = 2017,
    kForward = 2021,
    kStop = 2022,
    kRefresh = 2024,
    kAdList = 2023,
    kTdList = 2025,
    kBsList = 2026,
    kSwList = 2027,
    kRepschList = 1211,
    kWauList = 2120,
    kTotal = 2119,
    kFind = 2018,
    kPrint = 1046,
    kToolsPage = 1049,
    kHelp = 2012,
  };
  struct SButton {
    int number;
    int x;       // dialog units; every button stands at y 0 and is 28 x 21
    int iconId;  // shown while the pointer is over the button; a grey copy otherwise
  };
  static const std::vector<SButton>& Buttons();
  // The buttons that open the per-type lists.
  static const std::vector<int>& TypeButtons();

  // Makes the buttons on the dialog (its font set); back and forward start disabled.
  void Create(wxWindow* dialog, bool design);
  CStyledButton* Get(int number) const;
  void Show(int number, bool show);
  bool IsShown(int number) const;
  void Enable(int number, bool enable);
  bool IsEnabled(int number) const;
  void SetTooltip(int number, const std::string& programText);

private:
  std::vector<CStyledButton*> m_buttons;
};
