#pragma once
// What the find window searches in list mode: the rows of a list that a model and its dialog keep
// (the special-tools list). The model counts and steps through the matching rows; the dialog owns
// the list box whose selection the window restores and whose rows it has repainted.
#include <string>

class wxWindow;

class IFindListOwner {
public:
  virtual ~IFindListOwner() = default;

  // The model. Find mode 1 while a find works in the list, 0 without.
  virtual void SetFindMode(int mode) = 0;
  // Counts the matching rows of the text with the find options (2 whole words, 4 match case) and
  // starts the stepping from the top.
  virtual void CountMatches(const std::string& text, int options) = 0;
  // What the row painter highlights.
  virtual void SetSearchText(const std::string& text) = 0;
  virtual void SetFindOptions(int options) = 0;
  // Opens the sets whose hidden members match.
  virtual void ExpandMatchingSets(const std::string& text, int options) = 0;
  // Selects the next matching row; 0 when no shown row matches.
  virtual int FindNext(const std::string& text, int options) = 0;
  // Set while the not-found message is up, so that the dialog keeps the find window hidden.
  virtual void SetPromptShown(int value) = 0;
  // The design flag the model read from the settings.
  virtual int GetDesign() const = 0;

  // The dialog. Cleared by the find window's Cancel; answers the value.
  virtual int SetFindActive(int value) = 0;
  // The selected row of the list box, -1 for none.
  virtual int GetListSelection() const = 0;
  virtual void SetListSelection(int row) = 0;
  // Advances the row painter's hit number and refills the list box, so the next match is painted.
  virtual void RefillWithNextHit() = 0;
  // The dialog's window, which the find window stays above; null without one.
  virtual wxWindow* GetOwnerWindow() const { return nullptr; }
};
