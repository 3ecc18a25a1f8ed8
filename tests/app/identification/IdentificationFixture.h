#pragma once
// The identification dialogs on the demo medium: the medium is built once per test program, each
// test moves into it with its own settings folder, loads a scenario document into a vehicle
// context and runs the dialog modally with steps that act like a user.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "app/identification/RetrofitDlg.h"
#include "app/identification/VehicleIdDlg.h"
#include "controls/KeyedListBox.h"
#include "controls/SkinButton.h"
#include "controls/SkinLabel.h"
#include "controls/WxText.h"
#include "medium/DemoDatabase.h"
#include "medium/pictures/Pictures.h"
#include "model/DocRecord.h"
#include "model/ValidityItem.h"
#include "storage/AppDatabase.h"
#include "storage/AppSettings.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/MediumStay.h"
#include "support/ModalDialog.h"
#include "support/ShellRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

class IdentificationTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    setenv("TESSID_ARTEFACTS", windowtest::ArtefactFolder().string().c_str(), 0);
    // The demo medium's German database and its design pictures: all these dialogs read of it.
    s_medium = new CTempDir();
    SetCurrentLanguage("01");
    medium::CDemoDatabase(s_medium->Path().string(), "01", false).Build();
    ASSERT_TRUE(medium::WriteDesignPictures(s_medium->Path().string()));
  }
  static void TearDownTestSuite()
  {
    delete s_medium;
    s_medium = nullptr;
  }

  void SetUp() override
  {
    m_stay.Enter(s_medium->Path());
    m_settings = std::make_unique<CAppSettings>();
    ASSERT_TRUE(CAppDatabase::Instance().IsDatabaseOpen());
    m_context = std::make_unique<CVehicleValidity>(m_settings.get());
  }
  void TearDown() override
  {
    m_context.reset();
    m_settings.reset();
    m_stay.Leave();
  }

  void SetDesign(int design) { m_settings->GetGeneralLayout().SetDesign(design); }

  // A document of K101 in language 01, loaded into the context in list mode 1.
  bool LoadDocument(const std::string& type, const std::string& hardware, const std::string& anchor)
  {
    CDocRecord record("Qor-Pelvanor", type, hardware, "K101", "01", anchor, 0);
    record.SetFileName(type + ".XML");
    m_context->SetListMode(1);
    return m_context->LoadForDocument(record);
  }

  static int RunModal(wxDialog& dialog, const std::function<void()>& steps) { return RunDialogModal(dialog, steps); }

  // Runs the steps on the first dialog of the class that comes on the screen (a nested modal
  // dialog, which the steps of its parent cannot wait for); a dialog still open afterwards ends
  // with wxID_ABORT.
  template <class TDialog>
  class CWhenShown : public wxTimer {
  public:
    explicit CWhenShown(std::function<void(TDialog&)> steps) : m_steps(std::move(steps)) { Start(10); }
    void Notify() override
    {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<TDialog*>(window);
        if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen()) continue;
        Stop();
        windowtest::WaitShown(dialog);
        ran = true;
        m_steps(*dialog);
        if (dialog->IsModal()) dialog->EndModal(wxID_ABORT);
        return;
      }
    }
    bool ran = false;

  private:
    std::function<void(TDialog&)> m_steps;
  };

  // The line of a list whose validity entry has the title; -1 when none.
  static int LineOf(const CValidityDlgBase& dialog, int listBox, const std::string& title)
  {
    for (int line = 0; line < dialog.GetLineCount(listBox); ++line) {
      auto* item = dynamic_cast<CValidityItem*>(dialog.GetItemAt(listBox, line));
      if (item && item->GetTitle().rfind(title, 0) == 0) return line;
    }
    return -1;
  }
  static CValidityItem* ItemOf(const CValidityDlgBase& dialog, int listBox, const std::string& title)
  {
    return dynamic_cast<CValidityItem*>(dialog.GetItemAt(listBox, LineOf(dialog, listBox, title)));
  }
  // A real click in the middle of a line's text.
  static void ClickLine(CValidityDlgBase& dialog, int listBox, int line)
  {
    CKeyedListBox* list = dialog.GetList(listBox);
    const wxRect rect = list->GetItemRect(static_cast<size_t>(line));
    windowtest::ClickAt(list, wxPoint(std::min(120, rect.width / 2), rect.y + rect.height / 2));
    windowtest::Settle(150);
  }
  static void ClickButton(CValidityDlgBase& dialog, int number)
  {
    wxWindow* button = dialog.GetButton(number);
    windowtest::ClickAt(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2));
  }
  static std::string StatusText(const CValidityDlgBase& dialog)
  {
    CSkinLabel* label = dialog.GetLabel(CValidityDlgBase::kStatus);
    return label ? FromWx(label->GetLabel()) : std::string();
  }

  // Photographs the screen; answers the picture (invalid when the shot failed).
  static wxImage Shot(const std::string& name)
  {
    const std::string file = windowtest::TakeScreenshot(name);
    std::printf("screenshot: %s\n", file.c_str());
    wxImage image;
    if (!file.empty()) image.LoadFile(file);
    return image;
  }
  // Pixels of the shot inside the window that lie near the colour.
  static int CountNear(const wxImage& image, const wxWindow* window, unsigned rgb, int tolerance = 30)
  {
    if (!image.IsOk()) return 0;
    const wxRect r = window->GetScreenRect().Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int count = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
      for (int x = r.GetLeft(); x <= r.GetRight(); ++x) {
        const unsigned char* p = image.GetData() + 3 * (y * image.GetWidth() + x);
        if (std::abs(p[0] - int((rgb >> 16) & 0xFF)) < tolerance &&
            std::abs(p[1] - int((rgb >> 8) & 0xFF)) < tolerance && std::abs(p[2] - int(rgb & 0xFF)) < tolerance)
          ++count;
      }
    return count;
  }

  static constexpr unsigned kTickedBlue = 0x1F5F8B;
  static constexpr unsigned kBoxFrame = 0x4C565E;

  static CTempDir* s_medium;
  CMediumStay m_stay;
  std::unique_ptr<CAppSettings> m_settings;
  std::unique_ptr<CVehicleValidity> m_context;
};

inline CTempDir* IdentificationTest::s_medium = nullptr;
