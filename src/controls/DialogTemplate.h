#pragma once
// Dialog templates in code: a table of controls with their numbers, kinds, places in dialog
// units, style flags and texts, built on a dialog. A kind, or one control number, can be given
// a factory that makes the program's own class in place of the standard wx control.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/window.h>

enum class EControlKind {
  PushButton,
  DefPushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Label,
  Edit,
  ListBox,
  ComboBox,      // editable text with a drop-down list
  DropDownList,  // drop-down list only
  Tree,
  Panel,  // a plain child window (pictures, frames, custom painting)
};

// Style flags of a template control.
enum : unsigned {
  kCtlTabStop = 1u << 0,
  kCtlGroup = 1u << 1,  // starts a group (radio buttons)
  kCtlHidden = 1u << 2,
  kCtlDisabled = 1u << 3,
  kCtlSort = 1u << 4,
  kCtlVariableHeight = 1u << 5,  // owner-drawn lines of their own heights
  kCtlMultiline = 1u << 6,
  kCtlReadOnly = 1u << 7,
  kCtlVScroll = 1u << 8,
  kCtlHScroll = 1u << 9,
  kCtlAlignRight = 1u << 10,
  kCtlAlignCenter = 1u << 11,
  kCtlBorder = 1u << 12,
  kCtlPassword = 1u << 13,
};

struct SDialogControl {
  int number = -1;  // the control number; -1 for controls nobody addresses
  EControlKind kind = EControlKind::Label;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  unsigned style = 0;
  std::string text;    // program text; used when textNumber is 0
  int textNumber = 0;  // number of a program text, resolved through the text source
};

// Control numbers 1 and 2 are wxID_OK and wxID_CANCEL; numbers inside wx's reserved range
// (wxID_LOWEST..wxID_HIGHEST) move up by kReservedIdOffset. wx takes ids below 32767 only, so the
// moved range (29999..30999) and numbers from 32767 up cannot be control numbers: they, -1 and
// every other negative number give wxID_ANY. For all other numbers the two functions undo each other.
constexpr int kReservedIdOffset = 25000;
// The margin the templates keep to the dialog's edges, in dialog units.
constexpr int kDialogMargin = 7;
constexpr int kLargestWxId = 32766;
int ControlNumberToId(int number);
int IdToControlNumber(int id);

class CDialogTemplate {
public:
  using Factory = std::function<wxWindow*(wxWindow* parent, const SDialogControl& control, wxWindowID id,
                                          const wxPoint& pos, const wxSize& size)>;
  using TextSource = std::function<std::string(int number)>;

  explicit CDialogTemplate(std::vector<SDialogControl> controls);

  void SetFactory(EControlKind kind, Factory factory);
  void SetFactoryFor(int number, Factory factory);
  // Labels, push buttons and the default push button as the skinned controls of the design look.
  void UseSkinControls();
  // Resolves text numbers of this template; without one the process-wide default is used.
  void SetTextSource(TextSource source);
  // The process-wide source (the program-text store, set by the application at start).
  static void SetDefaultTextSource(TextSource source);

  // Creates every control on the dialog in table order, which is also the tab order, and answers
  // them in that order. The dialog's font must already be set: dialog units depend on it.
  std::vector<wxWindow*> Build(wxWindow* dialog) const;

  const std::vector<SDialogControl>& GetControls() const { return m_controls; }
  std::string TextOf(const SDialogControl& control) const;

  // Dialog units to pixels of this dialog's font.
  static wxRect ToPixels(wxWindow* dialog, int x, int y, int width, int height);
  // Sets the dialog's font (face asked for by name, size in points) and its client size in dialog units.
  static void SetupDialog(wxWindow* dialog, const std::string& face, int pointSize, int width, int height);
  // The control of a control number on the dialog, or null.
  static wxWindow* FindControl(wxWindow* dialog, int number);
  // Grows the dialog's client height so that every shown control ends at least margin dialog units
  // above the bottom edge: GTK's combo boxes and buttons are taller than their Windows places.
  static void KeepBottomMargin(wxWindow* dialog, int margin);
  // Makes a button at least its best height, growing upwards so that its bottom edge stays.
  static void GrowButtonUpwards(wxWindow* button);
  // The control of a control number as the class it was made of, or null.
  template <class TControl>
  static TControl* FindAs(const wxWindow* dialog, int number)
  {
    return dynamic_cast<TControl*>(FindControl(const_cast<wxWindow*>(dialog), number));
  }

private:
  wxWindow* MakeStandard(wxWindow* parent, const SDialogControl& control, wxWindowID id, const wxPoint& pos,
                         const wxSize& size) const;

  std::vector<SDialogControl> m_controls;
  std::map<EControlKind, Factory> m_kindFactories;
  std::map<int, Factory> m_numberFactories;
  TextSource m_textSource;
};
