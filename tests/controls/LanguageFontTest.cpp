/*
 * Checks how font descriptions become wxFont objects and back, and how the current language
 * changes face, weight and size on the way. Two pieces of global state steer this: the current
 * language, which CLanguageGuard sets for a block and returns to "01" at its end, and the
 * replaceable test for installed faces. Heights are negative here, so a larger font has a lower
 * number.
 */
#include <gtest/gtest.h>

#include <wx/settings.h>

#include "controls/LanguageFont.h"
#include "controls/LanguageGuard.h"
#include "controls/DrawingHelpers.h"

namespace {

TEST(LanguageFont, FaceTestFindsInstalledFamiliesInTheCharSetsCodePage)
{
  // These checks depend on the machine: DejaVu Sans has to be installed and EucrosiaUPC must be
  // absent. The lookup ignores case.
  EXPECT_TRUE(IsFontFaceInstalled("DejaVu Sans", kAnsiCharSet));
  EXPECT_TRUE(IsFontFaceInstalled("dejavu sans", kAnsiCharSet));
  EXPECT_FALSE(IsFontFaceInstalled("EucrosiaUPC", kThaiCharSet));
  EXPECT_FALSE(IsFontFaceInstalled("\xB2\xD3\xA9\xFA\xC5\xE9", kBig5CharSet));
  EXPECT_FALSE(IsFontFaceInstalled("", kAnsiCharSet));
  EXPECT_EQ(GetCharSetCodePage(kBig5CharSet), 950);
  EXPECT_EQ(GetCharSetCodePage(kDefaultCharSet), 0);
}

TEST(LanguageFont, DescriptionBecomesAFontAndBack)
{
  CFontDescription d;  // Arial, -13
  d.weight = 700;
  d.italic = true;
  const wxFont font = RealiseFontDescription(d);
  ASSERT_TRUE(font.IsOk());
  EXPECT_EQ(font.GetFaceName(), "Arial");
  EXPECT_EQ(font.GetNumericWeight(), 700);
  const CFontDescription back = DescribeFont(font);
  EXPECT_EQ(back.height, -13);
  EXPECT_EQ(back.weight, 700);
  EXPECT_TRUE(back.italic);
  EXPECT_EQ(back.faceName, "Arial");
}

TEST(LanguageFont, LanguagesAdaptFaceWeightAndSize)
{
  InstallFontFaceInstalledTest();
  CFontDescription bold;
  bold.weight = 700;
  wxFont font;
  {
    CLanguageGuard language("01");
    ASSERT_TRUE(CreateLanguageFont(font, bold));
    EXPECT_EQ(font.GetFaceName(), "Arial");
    EXPECT_EQ(font.GetNumericWeight(), 700);
  }
  {
    // Thai without EucrosiaUPC: face left to fontconfig, size kept, normal weight.
    CLanguageGuard language("11");
    ASSERT_TRUE(CreateLanguageFont(font, bold));
    EXPECT_NE(font.GetFaceName(), "EucrosiaUPC");
    EXPECT_EQ(DescribeFont(font).height, -13);
    EXPECT_EQ(font.GetNumericWeight(), 400);
    // With the face present the font grows by six pixels.
    SetFontFaceInstalledTest([](const std::string& face, int) { return face == "EucrosiaUPC"; });
    ASSERT_TRUE(CreateLanguageFont(font, bold));
    EXPECT_EQ(font.GetFaceName(), "EucrosiaUPC");
    EXPECT_EQ(DescribeFont(font).height, -19);
    // The replacement test would otherwise keep answering for code that runs later.
    InstallFontFaceInstalledTest();
  }
  {
    CLanguageGuard language("13");
    ASSERT_TRUE(CreateStyledFont(font, 1, "B", RealiseFontDescription(CFontDescription())));
    EXPECT_EQ(font.GetNumericWeight(), 400);  // bold is not used in Chinese
    // One pixel beyond what the step of 1 gives by itself (-13 to -14).
    EXPECT_EQ(DescribeFont(font).height, -15);
  }
  // The guard's block has ended, so this runs under "01": bold is kept, and the step of -2 takes
  // -13 to -11.
  ASSERT_TRUE(CreateStyledFont(font, -2, "B", RealiseFontDescription(CFontDescription())));
  EXPECT_EQ(font.GetNumericWeight(), 700);
  EXPECT_EQ(DescribeFont(font).height, -11);
  // No base font: the target stays as it was.
  wxFont untouched;
  EXPECT_FALSE(RecreateFontForLanguage(untouched, wxNullFont));
  EXPECT_FALSE(untouched.IsOk());
  EXPECT_TRUE(CreateFaceFont(nullptr, font, "DejaVu Serif", -20, "BK"));
  EXPECT_EQ(font.GetNumericWeight(), 400);  // only "B" exactly is bold here
  EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
}

}  // namespace
