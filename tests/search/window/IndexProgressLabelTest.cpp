// The search dialog's line about the text index: shown with its percentage while the index is built,
// hidden without an index and once it is ready; the dialog lays itself out when the line changes.
#include <gtest/gtest.h>

#include <string>

#include <wx/frame.h>

#include "controls/SkinLabel.h"
#include "medium/MediumDb.h"
#include "print/dialogs/DemoLanguage.h"
#include "search/ContentIndex.h"
#include "search/IndexProgressLabel.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

class IndexProgressLabelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    UseDemoLanguage("01");
    m_frame = new wxFrame(nullptr, wxID_ANY, "index");
    m_label = new CSkinLabel(m_frame, wxID_ANY, "");
    m_frame->Show();
  }
  void TearDown() override { m_frame->Destroy(); }

  wxFrame* m_frame = nullptr;
  CSkinLabel* m_label = nullptr;
  int m_layouts = 0;
};

}  // namespace

TEST_F(IndexProgressLabelTest, WithoutAnIndexTheLineStaysHidden)
{
  CIndexProgressLabel line(m_label, nullptr, [&] { ++m_layouts; });
  EXPECT_FALSE(line.Update());
  EXPECT_FALSE(line.IsShown());
  EXPECT_FALSE(m_label->IsShown());
  EXPECT_EQ(m_layouts, 0);
}

TEST_F(IndexProgressLabelTest, ShowsTheBuildsProgressAndHidesWhenItIsReady)
{
  CTempDir folder;
  const std::string path = (folder.Path() / "Tessid01.db3").string();
  {
    // Enough rows that the build is still running when the line first looks.
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2026-12", "1.0");
    for (int i = 0; i < 60000; ++i)
      db.AddSearchRow("Schraube M" + std::to_string(i) + " mit Scheibe und Mutter lösen", "POS", "1110", "K101",
                      std::to_string(i), "POS.XML", "Titel");
    db.Close();
  }
  CContentIndex index(path, (folder.Path() / "cache").string());
  index.Start();
  CIndexProgressLabel line(m_label, &index, [&] { ++m_layouts; });
  if (index.GetState() == CContentIndex::EState::Building && line.IsShown()) {
    EXPECT_TRUE(m_label->IsShown());
    const std::string text = line.GetText();
    EXPECT_EQ(text.rfind(GetProgramText(CIndexProgressLabel::kText) + " ", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), " %") << text;
    EXPECT_GE(m_layouts, 1);
    EXPECT_GE(m_label->GetMinSize().x, m_label->GetBestSize().x) << "the line takes the room of its text";
    // The timer looks again while the build goes on.
    EXPECT_TRUE(windowtest::RunUntil([&] { return !line.IsShown(); }, 120000));
  } else {
    ADD_FAILURE() << "the build ended before the line looked: make the fixture larger";
  }
  index.Wait();
  EXPECT_EQ(index.GetState(), CContentIndex::EState::Ready);
  EXPECT_FALSE(line.Update());
  EXPECT_FALSE(m_label->IsShown());
}
