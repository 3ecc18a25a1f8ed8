// A document whose only build state cannot be joined by the default entry (its anchor is the
// default entry's title): that build state is ticked for good, and without criteria the dialog
// asks for nothing at all.
#include <filesystem>

#include "app/identification/IdentificationFixture.h"
#include "medium/MediumDb.h"

namespace {

using Dlg = CValidityDlgBase;

class SingleBuildStateTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::string root = m_root.Path().string();
    std::filesystem::create_directories(m_root.Path() / "Datas/Tessid");
    {
      medium::CMediumDb db(root + "/Datas/Tessid/Tessid01.db3");
      db.AddApp("Tessid", "2024-05", "1.0");
      db.AddProgramText("01", "3159", "Serienstand");
      const std::string state = db.AddAddress({"BST", "GUL", "K101", "01", "Serienstand"});
      db.AddValidityText(state, "Baustand 2010", "", "201001", "201106", "", "BST", "");
      const std::string abs = db.AddAddress({"SA", "GUL", "K101", "01", "S507"});
      db.AddValidityText(abs, "ABS", "", "000000", "999999", "507", "SA", "");
      m_withCriterion = db.AddAddress({"POS", "1110", "K101", "01", "0001"});
      db.AddValidityNode(m_withCriterion, {"BST", "GUL", "K101", "01", "Serienstand"}, "0000000000", "0000000001", "1",
                         "", "0");
      db.AddValidityNode(m_withCriterion, {"SA", "GUL", "K101", "01", "S507"}, "0000000000", "0000000001", "2", "",
                         "0");
      const std::string alone = db.AddAddress({"POS", "1110", "K101", "01", "0002"});
      db.AddValidityNode(alone, {"BST", "GUL", "K101", "01", "Serienstand"}, "0000000000", "0000000001", "1", "", "0");
      db.Close();
    }
    ASSERT_TRUE(medium::WriteDesignPictures(root));
    m_stay.Enter(m_root.Path());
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
  bool Load(const std::string& anchor)
  {
    CDocRecord record("Qor-Pelvanor", "POS", "1110", "K101", "01", anchor, 0);
    record.SetFileName("POS.XML");
    m_context->SetListMode(1);
    return m_context->LoadForDocument(record);
  }

  CTempDir m_root;
  CMediumStay m_stay;
  std::string m_withCriterion;
  std::unique_ptr<CAppSettings> m_settings;
  std::unique_ptr<CVehicleValidity> m_context;
};

TEST_F(SingleBuildStateTest, TheOnlyBuildStateStaysTickedAndAloneItShowsAtOnce)
{
  int installation = 0;
  ASSERT_TRUE(Load("0001"));
  {
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    const int code = RunDialogModal(dialog, [&] {
      ASSERT_EQ(dialog.GetLineCount(Dlg::kFirstList), 1);
      ASSERT_EQ(dialog.GetLineCount(Dlg::kSecondList), 1);
      auto* state = dynamic_cast<CValidityItem*>(dialog.GetItemAt(Dlg::kFirstList, 0));
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state->GetCheckState(), 1);
      // A click does not untick it.
      const wxRect rect = dialog.GetList(Dlg::kFirstList)->GetItemRect(0);
      windowtest::ClickAt(dialog.GetList(Dlg::kFirstList), wxPoint(80, rect.y + rect.height / 2));
      windowtest::Settle(150);
      EXPECT_EQ(state->GetCheckState(), 1);
      EXPECT_EQ(dialog.GetShowButtonState(), 1);
      // Nor does Enter, which ticks in the list and shows nothing by itself.
      windowtest::PressKey(WXK_RETURN);
      windowtest::Settle(150);
      EXPECT_EQ(state->GetCheckState(), 1);
      EXPECT_TRUE(dialog.IsModal());
      // Enter on the show button shows.
      dialog.GetButton(Dlg::kShow)->SetFocus();
      windowtest::Settle(50);
      windowtest::PressKey(WXK_RETURN);
    });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(m_context->GetDocKind(), 2);
  }

  // Alone, without criteria, the dialog ends at once as if show had been pressed.
  m_context->SetDocKind(0);
  ASSERT_TRUE(Load("0002"));
  {
    CVehicleIdDlg dialog(m_context.get(), &installation, nullptr);
    bool shown = false;
    EXPECT_EQ(RunDialogModal(dialog, [&] { shown = true; }), wxID_OK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(m_context->GetDocKind(), 2);
  }
}

}  // namespace
