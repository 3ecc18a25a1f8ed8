// A page of a forged medium whose style sheet would run for minutes: the transform runs beside the
// window, which goes on taking clicks, and the page ends as the error page with one log line.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/DocSchemeHandler.h"
#include "display/HtmlCtrl.h"
#include "display/XslTransform.h"
#include "display_logic/DocFixture.h"
#include "framework/Log.h"
#include "storage/Language.h"
#include "storage/OwnTexts.h"
#include "support/DocumentShown.h"
#include "support/HostileStyleSheet.h"
#include "support/WindowTest.h"

TEST(HostilePageTest, TheWindowAnswersWhileTheTransformRunsAndTheErrorPageFollows)
{
  CDocFixture fx;
  const std::string folder = fx.Root() + "Datas/Tessid/Qor-Pelvanor/forged/";
  std::filesystem::create_directories(folder);
  // Writes nothing: only the bound on XPath steps ends it, after some seconds.
  std::ofstream(folder + "loops.xsl") << hostile::NestedLoops("");
  std::ofstream(folder + "page.xml") << hostile::DocumentFor("loops.xsl");

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(800, 600));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* button = new wxButton(frame, wxID_ANY, "Button");
  int clicks = 0;
  button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
  sizer->Add(button, 0);
  sizer->Add(new wxStaticText(frame, 5004, "placeholder"), 1, wxEXPAND);
  frame->SetSizer(sizer);
  auto* ctrl = new CHtmlCtrl();
  ASSERT_TRUE(ctrl->CreateFromStatic(5004, nullptr, frame));
  ASSERT_TRUE(windowtest::ShowAndWait(frame));
  ASSERT_TRUE(windowtest::RunUntil([&] { return ctrl->GetCompletedLoads() > 0; }, 5000));

  CLogCapture log;
  const int loads = ctrl->GetCompletedLoads();
  ctrl->Navigate2(folder + "page.xml");
  ASSERT_TRUE(windowtest::RunUntil([] { return CXslTransform::RunningCount() > 0; }, 15000));
  windowtest::ClickAt(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
  EXPECT_TRUE(windowtest::RunUntil([&] { return clicks == 1; }, 5000));
  EXPECT_GT(CXslTransform::RunningCount(), 0) << "the click was taken only after the transform";

  const bool shown = windowtest::RunUntil(
      [&] {
        return ctrl->GetCompletedLoads() > loads &&
               CDocSchemeHandler::UrlToPath(std::string(ctrl->GetWebView()->GetCurrentURL().utf8_str())) ==
                   folder + "page.xml" &&
               windowtest::DocumentShown(*ctrl->GetWebView());
      },
      120000);
  ASSERT_TRUE(shown);
  wxString text;
  ASSERT_TRUE(ctrl->GetWebView()->RunScript("document.body.textContent", &text));
  // The page says so in the user's language; why is in the log.
  EXPECT_NE(std::string(text.utf8_str()).find(COwnTexts::Utf8(EOwnText::DocumentNotShown, GetCurrentLanguage())),
            std::string::npos)
      << text;
  const auto lines = log.Lines();
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_EQ(lines.size(), 1u) << all;
  EXPECT_NE(lines[0].find("cannot show " + folder + "page.xml: the style sheet was stopped"), std::string::npos)
      << lines[0];
  frame->Destroy();
  windowtest::Settle(50);
}
