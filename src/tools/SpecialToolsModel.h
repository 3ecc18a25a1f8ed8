#pragma once
// The data behind the special-tools dialog, made once by the main controller and kept for the program
// run: the rows loaded for one special-tools document, the copies the tool list shows, the header row,
// the two row painters and the state of the find that the shared find window drives through it. It
// also opens the pages of the dialog's buttons: the tool picture, the units page and the model usage.
#include <string>
#include <vector>

#include "display/FindListOwner.h"
#include "model/SpecialToolLinkList.h"
#include "tools/SpecialToolPainter.h"

class CAppSettings;
class CInfoType;
class CSpecialToolItem;
class ISpecialToolsServices;
class ISpecialToolsView;
class wxFont;
class wxWindow;

class CSpecialToolsModel : public IFindListOwner {
public:
  // Program texts of the header row's columns and of the questions.
  static constexpr int kNumberTitle = 3106;
  static constexpr int kUsageTitle = 3107;
  static constexpr int kPlateTitle = 3108;
  static constexpr int kPictureTitle = 3109;
  static constexpr int kOrderTitle = 3213;
  static constexpr int kWrapQuestion = 4030;
  // The sign of order numbers with ">".
  static constexpr int kOrderSignIcon = 150;

  // settings: temporary folder and design flag (not owned, may be null). services: outlive the model.
  CSpecialToolsModel(CAppSettings* settings, ISpecialToolsServices& services);
  ~CSpecialToolsModel() override;
  CSpecialToolsModel(const CSpecialToolsModel&) = delete;
  CSpecialToolsModel& operator=(const CSpecialToolsModel&) = delete;

  // The open dialog, from its initialisation to its end. Detaching empties the loaded and shown rows,
  // ends the find mode and resets the header painter's column shift.
  void AttachView(ISpecialToolsView& view) { m_view = &view; }
  void DetachView();
  ISpecialToolsView* GetView() const { return m_view; }

  // Loads the rows of the special-tools document of a model ("MODELLE": of every model) and main
  // group in the current language; the load's result.
  bool LoadForDocument(const CInfoType& infoType, const std::string& variant, const std::string& hardware);
  // Fills the open dialog's lists and button states; with find mode on, the find window starts on
  // the search text.
  void FillDialog();
  // Copies every shown loaded row into the shown rows, sorted by key.
  void CopyShownRows();
  // Opens a closed set or closes an open one, given its copy among the shown rows. Opening shows the
  // set's members right after it; answers how many were opened (0 when closing or for other rows).
  int ToggleSet(CSpecialToolItem& shownSet);
  // The row fonts of both painters (not owned: the dialog keeps them while it is open).
  void SetFonts(const wxFont* normal, const wxFont* bold);

  // The find in the tool list (the find window's list mode). Find options: 2 whole words, 4 match case.
  void SetFindMode(int mode) override;
  void SetFindOptions(int options) override;
  void SetSearchText(const std::string& text) override;
  void CountMatches(const std::string& text, int options) override;
  // Opens the sets that hold a member that matches and is hidden; never closes a set. The caller
  // refills the tool list.
  void ExpandMatchingSets(const std::string& text, int options) override;
  // Selects the next matching line of the tool list, in list order; past the last one the wrap
  // question comes first. 1 when a line was selected or the user declined to start again, 0 when no
  // shown row was selected.
  int FindNext(const std::string& text, int options) override;
  // Asks whether to start again from the top once the index has passed the last match (at position 0
  // of a cycle, with matches counted); 0 for No, else 1.
  int AskWrapAround(int positionInCycle, int matchIndex, int matchCount);
  // Whether the row's search text (number, description, order number without "!" or ">", plate)
  // holds the text; with whole words any occurrence may stand whole. The separator row never matches.
  static bool RowMatches(const CSpecialToolItem& row, const std::string& text, int options);

  void SetPromptShown(int value) override { m_promptShown = value; }
  int IsPromptShown() const { return m_promptShown; }
  int IsWrapQuestionOpen() const { return m_wrapQuestionOpen; }
  int GetDesign() const override;
  CAppSettings* GetSettings() const { return m_settings; }
  int SetFindActive(int value) override;
  int GetListSelection() const override;
  void SetListSelection(int row) override;
  void RefillWithNextHit() override;
  wxWindow* GetOwnerWindow() const override;

  // The buttons' pages.
  // Writes the picture page Image.htm for the picture into the temporary folder; its path, or "" when
  // it could not be written (logged).
  std::string WriteToolPicturePage(const std::string& picturePath) const;
  void ShowToolPicture(const std::string& picturePath);
  void ShowUnitsPage(const std::string& path);
  void ShowModelUsage(const CSpecialToolItem& row);
  void ShowToolDocument(const CSpecialToolItem& row);

  CSpecialToolLinkList& GetLoadedRows() { return m_loadedRows; }
  CSpecialToolLinkList& GetShownRows() { return m_shownRows; }
  CSpecialToolLinkList& GetHeaderRows() { return m_headerRows; }
  CSpecialToolPainter& GetRowPainter() { return m_rowPainter; }
  CSpecialToolPainter& GetHeaderPainter() { return m_headerPainter; }
  int GetFindMode() const { return m_findMode; }
  const std::string& GetSearchText() const { return m_searchText; }
  int GetMatchCount() const { return m_matchCount; }
  int GetMatchIndex() const { return m_matchIndex; }
  // Advanced at every Find Next of the find window.
  int GetHitNumber() const { return m_hitNumber; }
  const std::string& GetLastFoundKey() const { return m_lastFoundKey; }

protected:
  // The wrap question with Yes and No, owned by the dialog's window; true for Yes. Tests answer it.
  virtual bool AskYesNo(wxWindow* owner, const std::string& text);

private:
  // Shows the members of a closed set, or hides those of an open one; the set's own copy changes state.
  int OpenSet(CSpecialToolItem& shownSet, const std::string& anchor);
  void CloseSet(CSpecialToolItem& shownSet, const std::string& anchor);
  // The loaded rows that belong to the set of that (cleaned) anchor.
  std::vector<CSpecialToolItem*> MembersOf(const std::string& anchor) const;
  CSpecialToolItem* ShownSetOf(const std::string& parentKey) const;
  void FillHeader();

  ISpecialToolsView* m_view = nullptr;
  CAppSettings* m_settings;
  ISpecialToolsServices& m_services;
  CSpecialToolLinkList m_loadedRows;
  CSpecialToolPainter m_rowPainter;
  CSpecialToolLinkList m_shownRows;
  CSpecialToolLinkList m_headerRows;
  CSpecialToolPainter m_headerPainter;
  int m_findMode = 0;
  std::string m_searchText;
  int m_matchCount = 0;
  int m_matchIndex = 0;
  int m_hitNumber = 0;
  int m_promptShown = 0;
  int m_wrapQuestionOpen = 0;
  std::string m_lastFoundKey;
};
