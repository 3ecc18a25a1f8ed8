// Maintenance-plan rows from a model's description file, or from the PDF files of its folder.
#include <gtest/gtest.h>

#include "LogicFixture.h"
#include "app/main/DocChoiceModel.h"
#include "model/DocReference.h"
#include "storage/DataPaths.h"
#include "support/ViewerServicesRecorder.h"

namespace {

// Each test gets a temporary medium of its own, so the plan files it writes can't reach another
// test.
class MaintenancePlanTest : public testing::Test {
protected:
  // Gives an absolute path with a closing slash, so a file name can be appended as it stands. The
  // "01" at the end matches the language CInFolder uses by default.
  std::string Folder(const std::string& model) const
  {
    return m_dir.Path().string() + "/Datas/Tessid/Qor-Pelvanor/W-PLAN/" + model + "/01/";
  }
  void SetUp() override
  {
    // Writing the empty file creates Datas/Tessid, because WriteFile makes the parent folders;
    // only then does CInFolder change into the medium.
    applogic::WriteFile(m_dir / "Datas/Tessid/.keep", "");
    m_in = std::make_unique<applogic::CInFolder>(m_dir.Path().string());
  }
  // Goes back to the previous working folder while m_dir still exists. The member order gives the
  // same sequence: m_in is declared last and so destroyed first.
  void TearDown() override { m_in.reset(); }

  struct SRow {
    std::string number, file, description;
    bool operator==(const SRow&) const = default;
  };
  // Reduces the plans to what the tests compare, and checks on the way that every row is a
  // "W-PLAN" row and not a heading.
  std::vector<SRow> Rows(CDocChoiceModel& model) const
  {
    std::vector<SRow> rows;
    for (int i = 0; i < model.GetPlanCount(); ++i) {
      const CDocReference* r = model.GetPlanAt(i);
      rows.push_back({r->GetField4(), r->GetField6(), r->GetDescription()});
      EXPECT_EQ(r->GetField2(), "W-PLAN");
      EXPECT_EQ(r->GetHeadingFlag(), 0);
    }
    return rows;
  }

  CTempDir m_dir;
  std::unique_ptr<applogic::CInFolder> m_in;
};

}  // namespace

TEST_F(MaintenancePlanTest, DescriptionFileLinesInFileOrder)
{
  // Mixes CR LF, a bare LF, an empty line and a last line without an end. Only the first colon
  // separates, so the second description keeps its own. The empty line uses up no number: "c.PDF"
  // stands on the fourth line but becomes "0002".
  applogic::WriteFile(Folder("K901") + "K901.dat",
                      "a.pdf:First plan\r\nb.pdf:Second: with colon\r\n\r\nc.PDF:Upper case\nd.pdf:Last, no CR LF");
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  EXPECT_EQ(model.LoadMaintenancePlans("K901"), 4);
  EXPECT_EQ(Rows(model), (std::vector<SRow>{{"0000", "a.pdf", "First plan"},
                                            {"0001", "b.pdf", "Second: with colon"},
                                            {"0002", "c.PDF", "Upper case"},
                                            {"0003", "d.pdf", "Last, no CR LF"}}));
  EXPECT_EQ(model.GetPlanAt(0)->GetFileName(), Folder("K901") + "a.pdf");
}

TEST_F(MaintenancePlanTest, OnlyPlainPdfNamesAreOffered)
{
  // Six of the seven lines are dropped: four with a path, one that is no PDF and one without a
  // name. Numbers count the accepted rows, so "ok.pdf" from the last line is "0000".
  applogic::WriteFile(Folder("K902") + "K902.dat",
                      "../../../../../secret.pdf:Up\r\nsub/x.pdf:Down\r\nsub\\x.pdf:Back\r\n/etc/x.pdf:Abs\r\n"
                      "notes.txt:Text\r\n:No name\r\nok.pdf:Fine\r\n");
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  EXPECT_EQ(model.LoadMaintenancePlans("K902"), 1);
  ASSERT_EQ(Rows(model), (std::vector<SRow>{{"0000", "ok.pdf", "Fine"}}));
  // The row was loaded before its PDF existed, so loading goes by the name alone; the file is
  // written just before ResolvePlanFile is asked for it.
  applogic::WriteFile(Folder("K902") + "ok.pdf", "%PDF-1.4");
  std::string path;
  EXPECT_TRUE(CDocChoiceModel::ResolvePlanFile(*model.GetPlanAt(0), path));
  EXPECT_EQ(path, Folder("K902") + "ok.pdf");
}

TEST_F(MaintenancePlanTest, WithoutDescriptionFileThePdfFilesInByteOrder)
{
  // In byte order capitals precede small letters: "C" (0x43), "a" (0x61), "b" (0x62). The
  // description is the file name without its extension.
  for (const char* name : {"b.PDF", "a.pdf", "C.pdf", "readme.txt"}) applogic::WriteFile(Folder("K903") + name, "x");
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  EXPECT_EQ(model.LoadMaintenancePlans(" K903 "), 3);
  EXPECT_EQ(Rows(model), (std::vector<SRow>{{"0000", "C.pdf", "C"}, {"0001", "a.pdf", "a"}, {"0002", "b.PDF", "b"}}));
}

TEST_F(MaintenancePlanTest, NoModelNoFolder)
{
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  // An empty model gives -1, a model without a plan folder gives 0, so callers can tell the two
  // apart.
  EXPECT_EQ(model.LoadMaintenancePlans(""), -1);
  EXPECT_EQ(model.LoadMaintenancePlans("K904"), 0);
  EXPECT_EQ(model.GetPlanAt(0), nullptr);
}

TEST(MaintenancePlanDemo, K101FromItsDescriptionFile)
{
  applogic::CInFolder folder(applogic::DemoMedium());
  CViewerServicesRecorder services;
  CDocChoiceModel model(nullptr, services);
  // FindPlanFiles finds three PDF files for K101 in the availability test; two rows here show that
  // the description file takes precedence over the folder's contents.
  EXPECT_EQ(model.LoadMaintenancePlans("K101"), 2);
  std::string path;
  EXPECT_TRUE(CDocChoiceModel::ResolvePlanFile(*model.GetPlanAt(0), path)) << model.GetPlanAt(0)->GetFileName();
}
