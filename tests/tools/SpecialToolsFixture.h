#pragma once
// The special-tools model with a stand-in dialog (real list boxes in a frame, the rest recorded), stand-in
// program services, the wrap question answered from a queue, and rows made by hand.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "controls/KeyedListBox.h"
#include "model/SpecialToolItem.h"
#include "storage/AppSettings.h"
#include "support/ViewerServicesRecorder.h"
#include "support/WindowTest.h"
#include "tools/SpecialToolsModel.h"
#include "tools/SpecialToolsServices.h"
#include "tools/SpecialToolsView.h"

class CFakeToolsView : public ISpecialToolsView {
public:
  // The parent window owns both list boxes, as wxWidgets does with child windows, so the raw
  // pointers are not deleted here and must not be used once the frame is gone.
  explicit CFakeToolsView(wxWindow* parent)
      : header(new CKeyedListBox(parent, 1081, wxPoint(5, 5), wxSize(460, 24), true)),
        tools(new CKeyedListBox(parent, 1159, wxPoint(5, 32), wxSize(460, 300), true)),
        owner(parent)
  {}
  CKeyedListBox& GetHeaderList() override { return *header; }
  CKeyedListBox& GetToolList() override { return *tools; }
  void OnToolSelChange() override { ++selectionChanges; }
  void EnablePrintButton(bool enable) override { printEnabled = enable; }
  void EnableOpenAllButton(bool enable) override { openAllEnabled = enable; }
  void OnFind() override
  {
    calls.push_back("find");
    // Of the find calls that are logged, this is the only one that also switches the state; the
    // other two leave findActive as it was.
    findActive = 1;
  }
  void OpenFindWithText(const std::string& text) override { calls.push_back("find with " + text); }
  int ShowFindWindow(int mode) override
  {
    calls.push_back("show " + std::to_string(mode));
    // Echoes the requested mode, so the model sees its request as granted.
    return mode;
  }
  // Returns the new value, not the one it replaces.
  int SetFindActive(int value) override { return findActive = value; }
  wxWindow* GetMessageOwner() override { return owner; }

  CKeyedListBox* header;
  CKeyedListBox* tools;
  wxWindow* owner;
  int selectionChanges = 0;
  bool printEnabled = false;
  bool openAllEnabled = false;
  int findActive = 0;
  // Holds the find calls in order; button and selection calls are kept only in the fields above.
  std::vector<std::string> calls;
};

class CFakeToolsServices : public ISpecialToolsServices {
public:
  void ShowModelUsage(const CSpecialToolItem& row) override { Shown("usage " + row.GetAnchor()); }
  void ShowUnitsPage(const std::string& path) override { Shown("units " + path); }
  void ShowToolDocument(const std::string& path) override { Shown("document " + path); }
  bool HasDefaultPrinter() override { return printer; }
  // Logs the row count at the time of the call, as in "print M / G / 3"; the window argument is
  // ignored.
  void PrintToolList(const std::string& modelText, const std::string& groupText, CKeyedListBox& toolList,
                     wxWindow*) override
  {
    Shown("print " + modelText + " / " + groupText + " / " + std::to_string(toolList.GetCount()));
  }
  IViewerServices& GetViewerServices() override { return viewer; }

  // Set to false to take the model down its path without a default printer.
  bool printer = true;
  std::vector<std::string> shown;
  // Runs where the window would be up.
  std::function<void()> onShow;
  CViewerServicesRecorder viewer;

private:
  void Shown(const std::string& what)
  {
    // Logged before the hook runs, so onShow already finds its own call at the end of shown. An
    // unset hook is skipped, since calling an empty std::function throws.
    shown.push_back(what);
    if (onShow) onShow();
  }
};

// Answers the wrap question from the queue (Yes when it is empty) and notes what it was asked.
class CAnsweringToolsModel : public CSpecialToolsModel {
public:
  using CSpecialToolsModel::CSpecialToolsModel;
  std::deque<bool> answers;
  // The question on the screen instead, as the program asks it.
  bool askOnScreen = false;
  int asked = 0;
  // Stays -1 until a question is asked, then holds 0 or 1.
  int openWhileAsked = -1;
  std::string question;
  wxWindow* questionOwner = nullptr;

protected:
  bool AskYesNo(wxWindow* owner, const std::string& text) override
  {
    ++asked;
    // Sampled inside the call, because this is the only moment at which the question is pending.
    openWhileAsked = IsWrapQuestionOpen();
    question = text;
    questionOwner = owner;
    // The call is noted by now, but the queue stays untouched on this path.
    if (askOnScreen) return CSpecialToolsModel::AskYesNo(owner, text);
    // With answers {false}, the first question gets No and each later one Yes.
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class CSpecialToolsTest : public testing::Test {
protected:
  CSpecialToolsTest()
  {
    // The order matters: the list boxes need the frame as parent, and the model needs the finished
    // view.
    frame = new wxFrame(nullptr, wxID_ANY, "tools", wxPoint(20, 20), wxSize(480, 360));
    view = std::make_unique<CFakeToolsView>(frame);
    model.AttachView(*view);
  }
  ~CSpecialToolsTest() override
  {
    // Runs while view and frame still exist. Destroy only queues a top-level window for deletion
    // at idle time, hence the Settle call after it.
    model.DetachView();
    frame->Destroy();
    windowtest::Settle(10);
  }

  // A loaded row by hand: kind "set", "member" (of the set parent) or "tool".
  CSpecialToolItem& Add(const std::string& kind, const std::string& anchor, const std::string& number,
                        const std::string& description, const std::string& order = "", const std::string& plate = "",
                        const std::string& parent = "")
  {
    // Any kind other than "set" or "member" ends up as a plain tool, a misspelt one included.
    const bool set = kind == "set";
    auto row = std::make_unique<CSpecialToolItem>(number, description, "usage", plate, "", "Qor-Pelvanor",
                                                  set ? "WSATZ" : "SPEZW", "11", "ALLE", "01", anchor, "");
    row->SetOrderNumber(order);
    if (set) {
      row->SetKindText(CSpecialToolItem::kKindSet);
      // A set is keyed by its own anchor. After a set with anchor "S1", a member given parent "S1"
      // belongs to it.
      row->SetParentKey(anchor);
      row->SetSetState(CSpecialToolItem::kSetClosed);
    } else if (kind == "member") {
      row->SetKindText(CSpecialToolItem::kKindMember);
      row->SetParentKey(parent);
      // Members start hidden, which fits the closed state that sets are given above.
      row->SetShownFlag(0);
    } else {
      row->SetKindText(CSpecialToolItem::kKindTool);
    }
    // Taken before release(), which leaves row null.
    CSpecialToolItem& added = *row;
    CSpecialToolLinkList& rows = model.GetLoadedRows();
    // Inserting at GetCount() appends, so rows load in the order of the Add calls. The list takes
    // the row over; release() comes after the insert so that an exception there still frees it.
    EXPECT_TRUE(rows.InsertAt(rows.GetCount(), row.get(), true));
    row.release();
    return added;
  }

  // The tool list's lines: "set S1 (+)", "set S1 (-)", "member S1 <number>", "tool <number>", "separator".
  std::vector<std::string> Lines() const
  {
    std::vector<std::string> lines;
    for (int i = 0; i < view->tools->GetCount(); ++i) {
      // The cast gives null for a foreign or missing item, which is listed as "?" so that line
      // numbers still match the list box.
      const auto* row = dynamic_cast<const CSpecialToolItem*>(view->tools->GetItemAt(i));
      if (!row)
        lines.push_back("?");
      else if (row->IsSeparatorRow())
        lines.push_back("separator");
      else if (row->IsToolSet())
        lines.push_back("set " + row->GetParentKey() +
                        (row->GetSetState() == CSpecialToolItem::kSetOpen ? " (-)" : " (+)"));
      else if (row->GetKindText() == CSpecialToolItem::kKindMember)
        lines.push_back("member " + row->GetParentKey() + " " + row->GetToolNumber());
      else
        lines.push_back("tool " + row->GetToolNumber());
    }
    return lines;
  }
  // The shown copy of a line.
  CSpecialToolItem& LineRow(int line) const
  {
    auto* row = dynamic_cast<CSpecialToolItem*>(view->tools->GetItemAt(line));
    // Throwing makes a wrong line number fail the test with a message instead of dereferencing
    // null.
    if (!row) throw std::runtime_error("no row at line " + std::to_string(line));
    return *row;
  }
  std::string SelectedNumber() const
  {
    // Both no selection and a selected item of another type give "none".
    const auto* row = dynamic_cast<const CSpecialToolItem*>(view->tools->GetSelectedItem());
    return row ? row->GetToolNumber() : std::string("none");
  }

  // Settings and services come before the model because it is built from them; members are
  // destroyed in reverse order, so both outlive it.
  CAppSettings settings;
  CFakeToolsServices services;
  CAnsweringToolsModel model{&settings, services};
  wxFrame* frame = nullptr;
  std::unique_ptr<CFakeToolsView> view;
};
