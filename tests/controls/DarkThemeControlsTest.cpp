// The painted controls under a dark desktop theme, with the design on and off: their texts stand
// out from what they are painted on, the design's light pictures or the theme's dark faces.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include "controls/ReadableColour.h"
#include "controls/ReadableIcon.h"
#include "controls/SkinBackground.h"
#include "controls/SkinButton.h"
#include "controls/SkinRadioButton.h"
#include "medium/pictures/Pictures.h"
#include "storage/TextStore.h"
#include "support/DarkTheme.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// The colour comes back without any alpha, so results compare as plain RGB; x and y must lie
// inside the image.
wxColour At(const wxImage& image, int x, int y)
{
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Pixels in the area (screen coordinates) that stand out from its commonest colour.
int InkPixels(const wxImage& shot, wxRect area)
{
  // A control may reach past the screenshot's edge, and reading pixels there is out of range. An
  // area wholly outside becomes empty, so the loops below do not run.
  area.Intersect(wxRect(shot.GetSize()));
  std::map<unsigned long, int> counts;
  for (int y = area.y; y <= area.GetBottom(); ++y)
    for (int x = area.x; x <= area.GetRight(); ++x) ++counts[At(shot, x, y).GetRGB()];
  // With nothing counted, begin() is end(), which must not be dereferenced for the ground colour.
  if (counts.empty()) return 0;
  auto commonest = counts.begin();
  // The map is ordered and the comparison strict, so of two equally common colours the one with
  // the smaller packed value is the ground.
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it->second > commonest->second) commonest = it;
  wxColour ground;
  ground.SetRGB(static_cast<wxUint32>(commonest->first));
  int ink = 0;
  for (const auto& [rgb, count] : counts) {
    wxColour c;
    c.SetRGB(static_cast<wxUint32>(rgb));
    // The ground against itself gives 1 and is not counted, nor are smoothed glyph edges that stay
    // close to it.
    if (ContrastRatio(c, ground) >= 3.0) ink += count;
  }
  return ink;
}

}  // namespace

TEST(ControlsUnderADarkTheme, TextsStandOutWithTheDesignOnAndOff)
{
  // Outside a dark run the test only asks for a dark run of itself and expects 0 back; everything
  // below happens in that inner run. The pattern must go on matching this test's name when either
  // is changed.
  if (!darktheme::IsDarkRun()) {
    EXPECT_EQ(darktheme::RunDark("ControlsUnderADarkTheme.TextsStandOut*"), 0);
    return;
  }
  CTempDir dir;
  // Declared after dir, so it is destroyed before the folder it was given.
  CInFolder inMedium{dir.Path()};
  ASSERT_TRUE(medium::WriteDesignPictures(dir.Path().string()));
  // The trailing slash matters: file names are appended by plain string concatenation.
  const std::string designFolder = dir / "Datas/Design/";
  for (int design : {1, 0}) {
    SCOPED_TRACE("design " + std::to_string(design));
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Tessid", wxPoint(20, 20), wxSize(360, 160));
    CSkinBackground background;
    // The switch is passed by address. The loop variable outlives background, which is local to
    // the body.
    background.Set(&design, designFolder + "BkPattrn.bmp", true);
    background.Attach(dialog);
    // The dialog owns its child controls and deletes them with itself, so none is deleted here.
    auto* radio = new CSkinRadioButton(dialog, 20, "Alle Seiten", wxPoint(10, 10), wxSize(160, 20));
    radio->SetCheck(true);
    // A button with the design's face picture where the design is on, the plain face where not; and
    // one whose caption colour was set for a light face.
    auto* skinned = new CSkinButton(dialog, 21, "Abbrechen", wxPoint(10, 50), wxSize(120, 30));
    skinned->SetImages(design != 0, designFolder + "Taste2.bmp");
    skinned->ApplyDesignColours(design != 0);
    auto* plain = new CSkinButton(dialog, 22, "OK", wxPoint(150, 50), wxSize(120, 30));
    // With the design off, black is asked for on a face the theme makes dark, so this caption
    // passes only if the button does not simply paint the colour it was given.
    plain->SetColor(3, design ? *wxWHITE : *wxBLACK, true);
    plain->SetImages(design != 0, designFolder + "Taste2.bmp");
    ASSERT_TRUE(windowtest::ShowAndWait(dialog));
    // The theme is in force: the controls' own text colour is light.
    ASSERT_GT(ContrastRatio(radio->GetForegroundColour(), *wxBLACK), 7.0);
    // The design's number is part of the name, which keeps the pictures of the two rounds apart.
    const wxImage shot(windowtest::TakeScreenshot("dark-theme-controls-design" + std::to_string(design)),
                       wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());

    // The rectangle is in client coordinates and the screenshot in screen coordinates; only the
    // position needs converting, the size stays.
    wxRect text = radio->GetTextRect();
    text.SetPosition(radio->ClientToScreen(text.GetPosition()));
    EXPECT_GT(InkPixels(shot, text), 15) << "the radio button's text";
    for (CSkinButton* button : {skinned, plain}) {
      SCOPED_TRACE(button->GetLabel().ToStdString());
      wxRect caption = button->GetCaptionBlock();
      caption.SetPosition(button->ClientToScreen(caption.GetPosition()));
      EXPECT_GT(InkPixels(shot, caption), 15) << "the button's caption";
    }
    // Destroy() only marks a top-level window for later deletion, so the wait comes before
    // background goes out of scope and the next round opens its dialog in the same place.
    dialog->Destroy();
    windowtest::Settle(100);
  }
}

TEST(ControlsUnderADarkTheme, ACaptionColourGivesWayOnlyWhereItCannotBeRead)
{
  const wxColour darkFace(53, 53, 53), lightFace(212, 208, 200), dim(70, 70, 70), grey(128, 128, 128);
  const wxColour white(*wxWHITE);
  const wxColour black(*wxBLACK), yellow(255, 255, 0), blue(0, 100, 255), navy(0, 0, 128);
  struct SCase {
    const char* what;
    wxColour wanted, background, fallback, expected;
  };
  // Where the colour is to stay, the fallback is the opposite extreme, so a needless swap would
  // show. In the sixth case, by the WCAG formula, dim reaches about 1.3 on the dark face and black
  // about 1.7; neither serves, and white with about 12 is taken. An invalid wxColour stands for
  // the unknown background.
  const SCase cases[] = {
      {"black on a light face stays", black, lightFace, white, black},
      {"white on navy stays", white, navy, black, white},
      {"black on a dark face gives way to the theme's text", black, darkFace, white, white},
      {"yellow on a light face gives way", yellow, lightFace, black, black},
      {"the hover blue on a dark face gives way", blue, darkFace, white, white},
      {"a fallback no better than the colour: black or white", black, darkFace, dim, white},
      {"no background known: the colour stays", black, wxColour(), white, black},
  };
  for (const SCase& c : cases) EXPECT_EQ(ReadableOn(c.wanted, c.background, c.fallback), c.expected) << c.what;
  // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black and white, 1 for equal
  // colours.
  EXPECT_NEAR(ContrastRatio(black, white), 21.0, 0.01);
  EXPECT_NEAR(ContrastRatio(grey, grey), 1.0, 0.01);
}

TEST(ControlsUnderADarkTheme, AMarkInARowStandsOutFromTheRowsFill)
{
  const wxColour red(255, 0, 0), countBlue(20, 20, 255), headerGrey(212, 208, 200), selection(21, 83, 158);
  const wxColour darkWindow(45, 45, 45), white(*wxWHITE), black(*wxBLACK);
  struct SCase {
    const char* what;
    wxColour mark, fill, text, expected;
  };
  // By the WCAG formula red has about 2.6 on the header grey and must stay, but about 1.9 on the
  // selection and must give way, so a changed limit has to lie between the two.
  const SCase cases[] = {
      {"red on a white row stays", red, white, black, red},
      {"red on the design's grey header row stays", red, headerGrey, black, red},
      {"red on a dark theme's row stays", red, darkWindow, white, red},
      {"the count's blue on a dark theme's row gives way to the row's text", countBlue, darkWindow, white, white},
      {"red on the selection gives way to the selection's text", red, selection, white, white},
  };
  // Nothing is drawn on the bitmap; it gives the memory DC a surface to be valid with.
  wxBitmap bitmap(8, 8);
  wxMemoryDC dc(bitmap);
  for (const SCase& c : cases) {
    // The call below takes only the DC and the mark, so the row's fill and text colour reach it
    // through the brush and the text foreground, which must be set first.
    dc.SetBrush(wxBrush(c.fill));
    dc.SetTextForeground(c.text);
    EXPECT_EQ(ReadableInRow(dc, c.mark), c.expected) << c.what;
  }
}

namespace {

// An icon of one colour: a filled square inside a transparent edge.
wxImage SquareIcon(const wxColour& colour)
{
  wxImage icon(10, 10);
  // SetAlpha() needs an alpha channel, which a new wxImage does not have.
  icon.InitAlpha();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      icon.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
      // Columns and rows 1 to 8 are opaque, 64 of the 100 pixels; the edge has the same colour but
      // alpha 0.
      icon.SetAlpha(x, y, x > 0 && y > 0 && x < 9 && y < 9 ? 255 : 0);
    }
  return icon;
}

// A backdrop without alpha, of the same size as SquareIcon()'s picture; the two sizes must be
// changed together.
wxImage Plain(const wxColour& colour)
{
  wxImage image(10, 10);
  image.SetRGB(wxRect(0, 0, 10, 10), colour.Red(), colour.Green(), colour.Blue());
  return image;
}

// Pixel (5, 5) lies in the opaque square of a 10 by 10 icon, clear of its transparent edge.
wxColour Centre(const wxImage& image) { return At(image, 5, 5); }

}  // namespace

TEST(ControlsUnderADarkTheme, AnIconLostOnADarkBackdropIsLightenedUntilItStandsOut)
{
  const wxColour darkFace(53, 53, 53), lightFace(246, 245, 244), navy(24, 60, 110), wrench(90, 90, 100);
  struct SCase {
    const char* what;
    wxColour icon, backdrop;
    bool changes;
  };
  // Low contrast alone does not decide. By the WCAG formula the wrench has about 1.8 on the dark
  // face and is lightened, while the sun has only about 1.6 on the light face and stays.
  const SCase cases[] = {
      {"a grey wrench on a light face stays", wrench, lightFace, false},
      {"a grey wrench on a dark face is lightened", wrench, darkFace, true},
      {"a grey wrench on the design's dark blue is lightened", wrench, navy, true},
      {"a white sheet on a dark face stays", *wxWHITE, darkFace, false},
      {"a grey wrench on the design's light grey stays", wrench, wxColour(212, 208, 200), false},
      {"a yellow sun on a light face stays: the icons are drawn for light faces", wxColour(240, 190, 40), lightFace,
       false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const wxImage icon = SquareIcon(c.icon), backdrop = Plain(c.backdrop);
    const wxImage readable = readableicon::ReadableOn(icon, backdrop);
    EXPECT_EQ(Centre(readable) != c.icon, c.changes);
    if (c.changes) {
      // Checked over the icon as a whole, since the comparison above looks at one pixel only.
      EXPECT_GE(readableicon::StandingOutShare(readable, backdrop), 0.99);
    }
    // The outline of the shape stays where it was.
    EXPECT_EQ(readable.GetAlpha(0, 0), 0);
    EXPECT_EQ(readable.GetAlpha(5, 5), 255);
    // The hue stays: a lightened grey is still grey.
    if (c.icon.Red() == c.icon.Green()) {
      // The wrench starts with blue 10 above red, so the tolerance of 12 leaves little room for a
      // tint. The yellow sun does not enter this branch.
      EXPECT_NEAR(Centre(readable).Red(), Centre(readable).Blue(), 12);
    }
  }
  // A backdrop of another size is no measure: the icon stays.
  EXPECT_EQ(Centre(readableicon::ReadableOn(SquareIcon(wrench), Plain(darkFace).Size(wxSize(4, 4), wxPoint()))),
            wrench);
}

TEST(ControlsUnderADarkTheme, ADisabledIconIsAFaintGreyCopyOnEveryBackdrop)
{
  const wxImage disabled = readableicon::Disabled(SquareIcon(wxColour(190, 30, 30)));
  const wxColour grey = Centre(disabled);
  EXPECT_TRUE(grey.Red() == grey.Green() && grey.Green() == grey.Blue());
  EXPECT_EQ(disabled.GetAlpha(0, 0), 0);
  // 85 of 255 is one third of the opaque square's alpha.
  EXPECT_EQ(disabled.GetAlpha(5, 5), 85);
  // Laid over any backdrop it stands out less than the icon it was made from.
  for (const wxColour& backdrop : {wxColour(53, 53, 53), wxColour(246, 245, 244), wxColour(24, 60, 110)}) {
    const wxImage readable = readableicon::ReadableOn(SquareIcon(wxColour(190, 30, 30)), Plain(backdrop));
    const wxImage faint = readableicon::Disabled(readable);
    // Blends the centre pixel over the backdrop: a grey of 129 at alpha 85 over 53 gives 53 + 76 /
    // 3, cut to 78. The differences are signed, so an icon darker than the backdrop pulls the
    // result down, and the result stays between the two colours.
    const auto over = [&](const wxImage& icon) {
      const double a = icon.GetAlpha(5, 5) / 255.0;
      const wxColour c = Centre(icon);
      return wxColour(static_cast<unsigned char>(backdrop.Red() + (c.Red() - backdrop.Red()) * a),
                      static_cast<unsigned char>(backdrop.Green() + (c.Green() - backdrop.Green()) * a),
                      static_cast<unsigned char>(backdrop.Blue() + (c.Blue() - backdrop.Blue()) * a));
    };
    // The readable icon is opaque at its centre, so its blend is its own colour; the faint copy,
    // made from that same icon, must come strictly closer to the backdrop.
    EXPECT_LT(ContrastRatio(over(faint), backdrop), ContrastRatio(over(readable), backdrop))
        << backdrop.GetAsString().ToStdString();
  }
}
