/*
 * Runs a validity context without real windows: the context fills the list boxes of
 * CRecordingDialog, and a test reads the rows, the log, the show state and the status back from
 * there. CIdentificationDriver turns a click into context calls, on CValidityRecord rows when
 * GetListMode is 0 and on CValidityItem rows otherwise. CVehicleIdRun adds the start and the show
 * step; if the vehicle context has retrofits, Show runs a second driver on a twin context with a
 * dialog of its own. Init has to come before the clicks, because it hands the dialog to the
 * context and fills the lists.
 */
#pragma once
// A recording stand-in for the identification dialog's controls, and a driver that calls a validity
// context the way the identification and retrofit dialogs do: initialisation, list clicks, show.
#include "framework/KeyedItem.h"
#include "framework/KeyedList.h"
#include "model/IdentificationDialog.h"
#include "model/RetrofitValidity.h"
#include "model/ValidityItem.h"
#include "model/ValidityRecord.h"
#include "model/VehicleValidity.h"
#include "storage/AppSettings.h"
#include "storage/TextStore.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Two sorted list boxes that keep "text 0x01 key" lines, a show button and a status label; every
// call is logged.
class CRecordingDialog : public CIdentificationDialog {
public:
  // The list is borrowed, the lines are the box's own copy. selected is an index into lines, -1
  // for no selection.
  struct SBox {
    CKeyedList* list = nullptr;
    int painter = -1;
    std::vector<std::string> lines;
    int selected = -1;
  };

  void BindList(int box, CKeyedList* list, int painter) override
  {
    Log("Bind " + std::to_string(box) + " " + std::to_string(painter));
    m_boxes[box].list = list;
    m_boxes[box].painter = painter;
  }
  // Builds the lines anew from the bound list, so the selection is lost and lines added by AddLine
  // disappear. A box without a list ends up empty.
  void RefillList(int box) override
  {
    Log("Refill " + std::to_string(box));
    SBox& b = m_boxes[box];
    b.lines.clear();
    b.selected = -1;
    for (int i = 0; b.list && i < b.list->GetCount(); ++i)
      Insert(b, b.list->DisplayText(i) + '\x01' + b.list->KeyAt(i));
  }
  int GetLineCount(int box) const override { return static_cast<int>(Box(box).lines.size()); }
  CKeyedItem* GetItemAt(int box, int line) const override
  {
    const SBox& b = Box(box);
    if (!b.list || line < 0 || line >= static_cast<int>(b.lines.size())) return nullptr;
    const std::string& text = b.lines[static_cast<size_t>(line)];
    // The key is what follows the last 0x01, so the display text may itself contain that byte. In
    // a line without one, rfind gives npos, npos + 1 wraps to 0, and the whole line is looked up
    // as the key.
    return b.list->Find(text.substr(text.rfind('\x01') + 1));
  }
  CKeyedItem* GetSelectedItem(int box) const override { return GetItemAt(box, Box(box).selected); }
  void SelectLine(int box, int line) override { m_boxes[box].selected = line; }
  void AddLine(int box, const std::string& text) override { Insert(m_boxes[box], text); }
  void DeleteLine(int box, int line) override
  {
    SBox& b = m_boxes[box];
    if (line < 0 || line >= static_cast<int>(b.lines.size())) return;
    b.lines.erase(b.lines.begin() + line);
    if (b.selected == line)
      b.selected = -1;
    else if (b.selected > line)
      --b.selected;
  }
  // The bound list and its painter stay, so a later RefillList can fill the box again without
  // another BindList.
  void ResetList(int box) override
  {
    Log("Reset " + std::to_string(box));
    m_boxes[box].lines.clear();
    m_boxes[box].selected = -1;
  }
  void SetListRedraw(int box, bool on) override
  {
    Log(std::string(on ? "RedrawOn " : "RedrawOff ") + std::to_string(box));
  }
  void RedrawList(int /*box*/) override {}
  void SetShowButtonState(int enabled) override
  {
    Log("Show " + std::to_string(enabled));
    showState = enabled;
  }
  void SetStatusText(const std::string& text) override { status = text; }

  // The entries of a list box's lines, by the sixth key text (the entry's id).
  std::vector<std::string> Ids(int box) const
  {
    // Rows that are not a CTextRecord are left out, so an index into the result need not be the
    // line number; LineOf gives that.
    std::vector<std::string> out;
    for (int i = 0; i < GetLineCount(box); ++i)
      if (const auto* record = dynamic_cast<const CTextRecord*>(GetItemAt(box, i))) out.push_back(record->GetField6());
    return out;
  }
  int LineOf(int box, const std::string& id) const
  {
    for (int i = 0; i < GetLineCount(box); ++i)
      if (const auto* record = dynamic_cast<const CTextRecord*>(GetItemAt(box, i)); record && record->GetField6() == id)
        return i;
    return -1;
  }
  const SBox& Box(int box) const
  {
    // The map's operator[] would add a box and is not available on a const object, so a box that
    // was never used reads as this shared empty one.
    static const SBox none;
    auto it = m_boxes.find(box);
    return it == m_boxes.end() ? none : it->second;
  }

  // Holds binding, refilling, resetting, redraw switching and show button calls in order, for
  // example "Refill 1". Selecting, adding or deleting a line and setting the status text leave no
  // entry.
  std::vector<std::string> log;
  // -1 until the context first sets the button, which tells "never set" from "disabled".
  int showState = -1;
  std::string status;

private:
  void Log(const std::string& text) { log.push_back(text); }
  static std::string Folded(std::string text)
  {
    // Folds ASCII letters only; the bytes of umlauts stay as they are and sort by value.
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  }
  // Sorted as the real list boxes sort their lines.
  static void Insert(SBox& b, const std::string& text)
  {
    // Lines that differ only in case are ordered by their raw bytes, so "Motor" comes before
    // "motor" if the folded lines, keys included, are equal. The 0x01 sorts below printable
    // characters, which puts "Rad" before "Radio" whatever their keys are.
    auto at = std::upper_bound(b.lines.begin(), b.lines.end(), text, [](const std::string& a, const std::string& c) {
      const std::string fa = Folded(a), fc = Folded(c);
      return fa != fc ? fa < fc : a < c;
    });
    b.lines.insert(at, text);
  }

  std::map<int, SBox> m_boxes;
};

// kWaiting means the dialog stays open for clicks; kCancel comes only from a cancelled retrofit
// dialog.
enum class EDialogEnd { kWaiting, kOk, kCancel };

// What the identification dialog does with its context, step by step.
template <class Context>
class CIdentificationDriver {
public:
  // Both are kept as references and must outlive the driver.
  CIdentificationDriver(Context& context, CRecordingDialog& dialog) : m_context(context), m_dialog(dialog) {}

  // The list handlers; line -1 means the line is already selected.
  void ClickFirst(int line)
  {
    if (line >= 0) m_dialog.SelectLine(CIdentificationDialog::kFirstList, line);
    CKeyedItem* row = m_dialog.GetSelectedItem(CIdentificationDialog::kFirstList);
    if (m_context.GetListMode() == 0) {
      ClickRecord(row, true);
      return;
    }
    auto* item = dynamic_cast<CValidityItem*>(row);
    if (!item || !item->IsAvailable()) return;
    int ticked = -1;
    // Unticking needs a selectable item, ticking does not. A ticked item that is not selectable
    // matches neither branch, so the click changes nothing and ticked stays -1.
    if (item->GetCheckState() == 1 && item->IsSelectable()) {
      item->SetCheckState(0);
      m_context.OnBuildStateUnselect();
      m_context.FilterCriteriaBySelection();
      ticked = 0;
    } else if (item->GetCheckState() != 1) {
      item->SetCheckState(1);
      // The call passes no row, so the selection and the tick have to be set before it.
      m_context.ChooseBuildState();
      m_context.FilterCriteriaBySelection();
      ticked = 1;
    }
    // ticked is also the value stored: 1 or 0 after a change, while -1 skips the setting. It is
    // stored only for the default entry, outside the viewer and with an owner set.
    if (ticked >= 0 && !m_context.GetFromViewer() && CValidityChoiceRules::IsDefaultEntry(*item) && Owner())
      Owner()->SetDefaultBuildState(ticked);
  }
  void ClickSecond(int line)
  {
    if (line >= 0) m_dialog.SelectLine(CIdentificationDialog::kSecondList, line);
    CKeyedItem* row = m_dialog.GetSelectedItem(CIdentificationDialog::kSecondList);
    if (m_context.GetListMode() == 0) {
      ClickRecord(row, false);
      return;
    }
    auto* item = dynamic_cast<CValidityItem*>(row);
    if (!item || !item->IsAvailable()) return;
    // Unlike in the first list, a ticked item can be unticked here without being selectable. Both
    // branches end in OnCriteriaSelChange.
    if (item->GetCheckState() == 1) {
      item->SetCheckState(0);
      m_context.OnCriteriaUnselect();
    } else {
      item->SetCheckState(1);
      m_context.ChooseCriterion(item);
    }
    m_context.OnCriteriaSelChange();
  }
  // An id that is not in the list gives -1, which the line handler reads as "use the current
  // selection".
  void ClickFirst(const std::string& id) { ClickFirst(m_dialog.LineOf(CIdentificationDialog::kFirstList, id)); }
  void ClickSecond(const std::string& id) { ClickSecond(m_dialog.LineOf(CIdentificationDialog::kSecondList, id)); }

protected:
  CAppSettings* Owner() const { return m_ownerForClicks; }
  void ClickRecord(CKeyedItem* row, bool first)
  {
    // The click of list mode 0, for both lists; first picks the build-state calls over the
    // criterion calls. Unticking ends in FlagAll and ticking in ResetFlags, each after the context
    // has been told of the change.
    auto* record = dynamic_cast<CValidityRecord*>(row);
    if (!record || !record->GetEnabled()) return;
    if (record->GetCheckState() == 1) {
      record->SetCheckState(0);
      if (first)
        m_context.OnBuildStateUnselect();
      else
        m_context.OnCriteriaUnselect();
      m_context.FlagAll();
    } else {
      record->SetCheckState(1);
      if (first)
        m_context.ChooseBuildState();
      else
        m_context.ChooseCriterion(record);
      m_context.ResetFlags();
    }
  }

public:
  // Borrowed; while it is null, clicks on the default entry store no setting.
  CAppSettings* m_ownerForClicks = nullptr;

protected:
  Context& m_context;
  CRecordingDialog& m_dialog;
};

// Dialog 227 on a vehicle context.
class CVehicleIdRun : public CIdentificationDriver<CVehicleValidity> {
public:
  CVehicleIdRun(CVehicleValidity& context, CRecordingDialog& dialog, CAppSettings* owner)
      : CIdentificationDriver(context, dialog)
  {
    m_ownerForClicks = owner;
  }

  int optionFlag = 1;
  bool workshop = false;
  bool directTotal = false;
  // Ticks in the retrofit dialog, by entry id; the retrofit dialog is cancelled when cancelRetrofit is set.
  std::vector<std::string> retrofitTicks;
  bool cancelRetrofit = false;
  // What the retrofit dialog showed and how it ended.
  std::vector<std::string> retrofitLines;
  bool retrofitRan = false;
  int retrofitShowState = -1;

  // The preselections work on filled lists, so they follow FillDialogLists, and the button is
  // brought up to date only after them.
  EDialogEnd Init()
  {
    m_context.SetDialog(&m_dialog);
    m_context.FillDialogLists("");
    m_context.CheckMultipleChoice();
    if (optionFlag == 0) m_context.PreselectUnnegated();
    if (workshop) m_context.PreselectWorkshopCriteria();
    m_context.PreselectFlagged();
    // Ends before the button update and without Show, so the retrofit dialog does not run on this
    // path.
    if (directTotal) {
      m_context.SetDocKind(1);
      return EDialogEnd::kOk;
    }
    if (m_context.GetListMode() == 0)
      m_context.UpdateShowButton();
    else
      m_context.CheckChoice();
    // With at most one build state and no criteria there is nothing to choose, and the dialog goes
    // straight on to Show. Two build states, or one criterion, make it wait.
    if (m_dialog.GetLineCount(CIdentificationDialog::kFirstList) <= 1 &&
        m_dialog.GetLineCount(CIdentificationDialog::kSecondList) == 0)
      return Show();
    return EDialogEnd::kWaiting;
  }

  EDialogEnd Show()
  {
    if (m_context.GetListMode() == 0) {
      m_context.SetChosenEntry(dynamic_cast<CValidityRecord*>(m_context.GetChosenRecords().GetAt(0)));
    } else {
      m_context.SetDocKind(2);
    }
    if (m_context.GetRetrofitList().GetCount() == 0) return EDialogEnd::kOk;

    retrofitRan = true;
    // The retrofit ticks are made on this twin and reach m_context only through TakeRetrofitsInto,
    // so a cancelled dialog hands none over.
    CRetrofitValidity twin(m_context.GetOwner());
    twin.FillFrom(m_context);
    CRecordingDialog dialog;
    CIdentificationDriver<CRetrofitValidity> driver(twin, dialog);
    driver.m_ownerForClicks = m_ownerForClicks;
    twin.SetDialog(&dialog);
    twin.FillDialogLists("");
    twin.PreselectFlagged();
    if (twin.GetListMode() == 0)
      twin.UpdateShowButton();
    else
      twin.CheckChoice();
    // Taken before the ticks are applied, so it holds the rows as first shown.
    retrofitLines = dialog.Ids(CIdentificationDialog::kSecondList);
    int unavailable = 0;
    for (int i = 0; i < dialog.GetLineCount(CIdentificationDialog::kSecondList); ++i)
      if (auto* item = dynamic_cast<CValidityItem*>(dialog.GetItemAt(CIdentificationDialog::kSecondList, i));
          item && !item->IsAvailable())
        ++unavailable;
    bool ok = true;
    // If every row is unavailable, say 3 of 3, or there is none, the dialog counts as confirmed:
    // no ticks are applied, cancelRetrofit is not looked at and retrofitShowState stays -1.
    if (unavailable < dialog.GetLineCount(CIdentificationDialog::kSecondList)) {
      for (const std::string& id : retrofitTicks) driver.ClickSecond(id);
      retrofitShowState = dialog.showState;
      ok = !cancelRetrofit;
      if (ok) twin.SetDocKind(2);
    }
    if (ok) twin.TakeRetrofitsInto(m_context);
    // dialog is declared after twin and so destroyed before it; detaching keeps the twin from
    // holding a pointer to a dead dialog.
    twin.DetachDialog();
    return ok ? EDialogEnd::kOk : EDialogEnd::kCancel;
  }

  // The dialog's destructor.
  void Destroy() { m_context.DetachDialog(); }
};

// Program text 3159 (the default build-state entry) and 2054 in the current language "01".
inline void InstallValidityTexts()
{
  // The store is shared by the whole process, so language and texts stay set for later tests until
  // something replaces them.
  CTextStore& store = CTextStore::Instance();
  store.SetCurrentLanguage("01");
  store.Replace({{"3159", "Serienstand"}, {"2054", "Ohne Baustand"}});
}
