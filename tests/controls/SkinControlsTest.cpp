#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/graphics.h>

#include "controls/ControlEvents.h"
#include "controls/ImageFrame.h"
#include "controls/InfoMessageDlg.h"
#include "controls/SkinBackground.h"
#include "controls/ServerPictureCopy.h"
#include "controls/SkinButton.h"
#include "controls/SkinImageCache.h"
#include "controls/SkinLabel.h"
#include "controls/SkinRadioButton.h"
#include "controls/TextLayout.h"
#include "medium/pictures/Pictures.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

namespace {

// Paints a button into a bitmap, as its paint handler would.
class CProbeButton : public CSkinButton {
public:
  using CSkinButton::CSkinButton;
  wxImage Render()
  {
    wxBitmap bitmap(GetClientSize());
    {
      wxMemoryDC dc(bitmap);
      DrawItem(dc);
    }
    return bitmap.ConvertToImage();
  }
};

class SkinControlsTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(medium::WriteDesignPictures(m_dir.Path().string()));
    m_design = m_dir / "Datas/Design/";
  }
  CTempDir m_dir;
  CInFolder m_inMedium{m_dir.Path()};
  std::string m_design;
};

bool SameColour(const wxImage& a, wxPoint pa, const wxImage& b, wxPoint pb)
{
  return a.GetRed(pa.x, pa.y) == b.GetRed(pb.x, pb.y) && a.GetGreen(pa.x, pa.y) == b.GetGreen(pb.x, pb.y) &&
         a.GetBlue(pa.x, pa.y) == b.GetBlue(pb.x, pb.y);
}

TEST_F(SkinControlsTest, SkinnedButtonDrawsItsStatePictureAndFallsBackToThePlainLook)
{
  wxDialog dialog(nullptr, wxID_ANY, "skin", wxDefaultPosition, wxSize(300, 120));
  int design = 1;
  CSkinBackground background;
  background.Set(&design, m_design + "BkPattrn.bmp", true);
  background.Attach(&dialog);
  auto* skinned = new CProbeButton(&dialog, 10, "OK", wxPoint(10, 10), wxSize(150, 30));
  skinned->SetImages(true, m_design + "Taste2.bmp");
  auto* missing = new CProbeButton(&dialog, 11, "OK", wxPoint(10, 50), wxSize(150, 30));
  missing->SetImages(true, m_design + "NoSuchButton.bmp");
  ASSERT_TRUE(windowtest::ShowAndWait(&dialog));
  EXPECT_FALSE(skinned->IsFlat());
  EXPECT_TRUE(skinned->HasFacePicture());
  EXPECT_FALSE(missing->HasFacePicture());

  CSkinImageCache cache;
  const SSkinEntry* face = cache.GetOrLoad(m_design + "Taste2.bmp", wxRect(0, 0, 150, 30));
  ASSERT_NE(face, nullptr);
  const wxImage picture = face->bitmap.ConvertToImage();
  const wxImage drawn = skinned->Render();
  EXPECT_TRUE(SameColour(drawn, wxPoint(6, 15), picture, wxPoint(6, 15)));
  EXPECT_TRUE(SameColour(drawn, wxPoint(149 - 6, 15), picture, wxPoint(picture.GetWidth() - 1 - 6, 15)));

  // Missing pictures: the plain raised button in its background colour.
  const wxImage plain = missing->Render();
  const wxColour fill = missing->GetColor(2);
  EXPECT_EQ(wxColour(plain.GetRed(6, 6), plain.GetGreen(6, 6), plain.GetBlue(6, 6)), fill);
  EXPECT_NE(wxColour(plain.GetRed(0, 29), plain.GetGreen(0, 29), plain.GetBlue(0, 29)), fill);

  // Design off: no background picture, the plain look as well.
  design = 0;
  wxBitmap target(20, 20);
  wxMemoryDC dc(target);
  EXPECT_FALSE(background.Paint(dc, &dialog));
  design = 1;
  EXPECT_TRUE(background.Paint(dc, &dialog));
  CSkinBackground none;
  none.Set(&design, m_design + "NoPattern.bmp", true);
  EXPECT_FALSE(none.Paint(dc, &dialog));
  EXPECT_FALSE(none.Paint(dc, nullptr));
}

TEST_F(SkinControlsTest, RadioButtonKeepsItsOwnCheckedFlagAndReportsFocus)
{
  wxDialog dialog(nullptr, wxID_ANY, "radio", wxDefaultPosition, wxSize(300, 120));
  auto* first = new CSkinRadioButton(&dialog, 20, "Erste", wxPoint(10, 10), wxSize(150, 20));
  auto* second = new CSkinRadioButton(&dialog, 21, "Zweite", wxPoint(10, 40), wxSize(150, 20));
  int focused = 0, clicked = 0;
  dialog.Bind(EVT_RADIO_FOCUSED, [&](wxCommandEvent& e) { focused = e.GetInt(); });
  dialog.Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent& e) { clicked = e.GetId(); });
  ASSERT_TRUE(windowtest::ShowAndWait(&dialog));
  second->SetCheck(true);
  EXPECT_TRUE(second->GetCheck());
  EXPECT_FALSE(first->GetCheck());
  windowtest::ClickAt(first, wxPoint(30, 10));
  EXPECT_TRUE(windowtest::RunUntil([&] { return clicked == 20 && focused == 20; }, 2000));
  // The dialog decides: a click alone does not check it.
  EXPECT_FALSE(first->GetCheck());
}

TEST_F(SkinControlsTest, LabelFormatFollowsItsFlags)
{
  wxDialog dialog(nullptr, wxID_ANY, "label");
  auto* label = new CSkinLabel(&dialog, 30, "x", wxPoint(0, 0), wxSize(100, 40));
  EXPECT_EQ(label->GetTextFormat() & (kTextCenter | kTextRight | kTextWordBreak), 0u);
  label->m_align = CSkinLabel::kAlignCentre;
  label->m_wordBreak = true;
  EXPECT_EQ(label->GetTextFormat() & (kTextCenter | kTextWordBreak), kTextCenter | kTextWordBreak);
  label->m_align = CSkinLabel::kAlignRight;
  EXPECT_TRUE(label->GetTextFormat() & kTextRight);
  label->m_centreVertically = true;
  wxBitmap target(100, 40);
  wxMemoryDC dc(target);
  const wxRect r = label->GetTextRect(dc);
  EXPECT_EQ(r.y, (40 - dc.GetCharHeight()) / 2);
  wxFont bold;
  EXPECT_TRUE(CSkinLabel::MakeFont(&dialog, bold, -16, "B"));
  EXPECT_GE(bold.GetNumericWeight(), 700);
}

TEST_F(SkinControlsTest, FramedPanelCarriesItsPictureOnlyWithTheDesign)
{
  wxDialog dialog(nullptr, wxID_ANY, "frame", wxDefaultPosition, wxSize(300, 200));
  int design = 1;
  auto* frame = new CImageFrame(&dialog, wxID_ANY, wxPoint(30, 20), wxSize(200, 100));
  frame->SetImage(&design, m_design + "BkPattrn.bmp");
  EXPECT_EQ(frame->GetPictureRect(), wxRect(2, 6, 196, 92));
  auto* label = new CSkinLabel(&dialog, 31, "Text", wxPoint(40, 40), wxSize(100, 20));
  ASSERT_TRUE(windowtest::ShowAndWait(&dialog));
  // What the label paints behind itself: the frame's tiles, continued from the frame's corner.
  wxBitmap behind(100, 20);
  {
    wxMemoryDC dc(behind);
    CSkinBackground::PaintBehind(label, dc);
  }
  CSkinImageCache cache;
  const SSkinEntry* pattern = cache.GetOrLoad(m_design + "BkPattrn.bmp", wxRect());
  ASSERT_NE(pattern, nullptr);
  const wxImage tile = pattern->bitmap.ConvertToImage();
  const wxImage got = behind.ConvertToImage();
  // Label (40, 40) is (8, 14) inside the frame's picture rectangle at (32, 26).
  EXPECT_TRUE(SameColour(got, wxPoint(0, 0), tile, wxPoint(8 % tile.GetWidth(), 14 % tile.GetHeight())));
}

// A caption reaching over the frame's top edge (the identification dialog's header) shows the edge
// through, with the design and without it.
TEST_F(SkinControlsTest, LabelOverTheFramesEdgeShowsTheEdge)
{
  wxDialog dialog(nullptr, wxID_ANY, "frame", wxDefaultPosition, wxSize(300, 200));
  int design = 0;
  auto* frame = new CImageFrame(&dialog, wxID_ANY, wxPoint(30, 20), wxSize(200, 100));
  frame->SetImage(&design, m_design + "BkPattrn.bmp");
  auto* label = new CSkinLabel(&dialog, 31, "Kopf", wxPoint(40, 4), wxSize(100, 24));
  ASSERT_TRUE(windowtest::ShowAndWait(&dialog));
  for (const auto& [flag, outer, inner] : {std::tuple{0, wxColour(128, 128, 128), wxColour(*wxWHITE)},
                                           std::tuple{1, wxColour(225, 225, 225), wxColour(*wxWHITE)}}) {
    SCOPED_TRACE("design " + std::to_string(flag));
    design = flag;
    wxBitmap behind(100, 24);
    {
      wxMemoryDC dc(behind);
      CSkinBackground::PaintBehind(label, dc);
    }
    const wxImage got = behind.ConvertToImage();
    // The frame's outer top line lies 4 px below its top (y 24 in the dialog, 20 in the label), the
    // inner one right under it.
    for (int x = 0; x < 100; ++x) {
      EXPECT_EQ(wxColour(got.GetRed(x, 20), got.GetGreen(x, 20), got.GetBlue(x, 20)), outer) << "at " << x;
      EXPECT_EQ(wxColour(got.GetRed(x, 21), got.GetGreen(x, 21), got.GetBlue(x, 21)), inner) << "at " << x;
    }
  }
}

}  // namespace

// A background held longer than its dialog: the dialog goes first, the holder must let go of it
// (its destructor would otherwise unbind from freed memory), a destroyed child must not count.
TEST_F(SkinControlsTest, BackgroundLetsGoOfItsDestroyedWindow)
{
  int design = 1;
  auto background = std::make_unique<CSkinBackground>();
  background->Set(&design, m_design + "BkPattrn.bmp", true);
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "skin", wxDefaultPosition, wxSize(200, 100));
  auto* child = new CSkinLabel(dialog, 10, "Text", wxPoint(5, 5), wxSize(80, 20));
  background->Attach(dialog);
  ASSERT_TRUE(windowtest::ShowAndWait(dialog));
  child->Destroy();
  windowtest::Settle(30);
  EXPECT_EQ(background->GetWindow(), dialog);
  EXPECT_EQ(CSkinBackground::Find(dialog), background.get());

  dialog->Destroy();
  windowtest::RunUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
  EXPECT_EQ(background->GetWindow(), nullptr);
  EXPECT_EQ(CSkinBackground::Find(dialog), nullptr);

  // Still usable on a new window, and destroyed while that window lives.
  wxDialog second(nullptr, wxID_ANY, "skin", wxDefaultPosition, wxSize(200, 100));
  background->Attach(&second);
  EXPECT_EQ(CSkinBackground::Find(&second), background.get());
  background.reset();
  EXPECT_EQ(CSkinBackground::Find(&second), nullptr);
  ASSERT_TRUE(windowtest::ShowAndWait(&second));
  second.Refresh();
  windowtest::Settle(50);
}

namespace {

// Where a paint lands: a bitmap in memory, or a surface held by the X server as a window's paint has it
// (cairo surfaces like the screen's), read back into an image.
class CTarget {
public:
  CTarget(wxWindow* shown, const wxSize& size, bool server) : m_size(size)
  {
    if (!server) {
      m_bitmap = wxBitmap(size);
      m_memory = std::make_unique<wxMemoryDC>(m_bitmap);
      return;
    }
    wxClientDC screen(shown);
    auto* cr = static_cast<cairo_t*>(screen.GetGraphicsContext()->GetNativeContext());
    m_surface = cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR, size.x, size.y);
    m_cr = cairo_create(m_surface);
    m_gc = std::make_unique<wxGCDC>(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_cr));
  }
  ~CTarget()
  {
    m_gc.reset();
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
  }
  bool OnServer() const { return m_surface && cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_XLIB; }
  wxDC& DC() { return m_memory ? static_cast<wxDC&>(*m_memory) : static_cast<wxDC&>(*m_gc); }
  wxImage Read()
  {
    if (m_memory) {
      m_memory.reset();
      return m_bitmap.ConvertToImage();
    }
    cairo_surface_flush(m_surface);
    cairo_surface_t* image = cairo_surface_map_to_image(m_surface, nullptr);
    wxImage got(m_size.x, m_size.y, false);
    const unsigned char* row = cairo_image_surface_get_data(image);
    for (int y = 0; y < m_size.y; ++y, row += cairo_image_surface_get_stride(image))
      for (int x = 0; x < m_size.x; ++x) {
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        got.SetRGB(x, y, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
      }
    cairo_surface_unmap_image(m_surface, image);
    return got;
  }

private:
  wxSize m_size;
  wxBitmap m_bitmap;
  std::unique_ptr<wxMemoryDC> m_memory;
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
  std::unique_ptr<wxGCDC> m_gc;
};

}  // namespace

// Tiling draws every pixel of the area from the picture counted from the origin, whatever the
// area, its origin and what was tiled before (the repeated picture grows with the areas), in memory
// and on the X server (which repeats its own copy of the picture).
TEST_F(SkinControlsTest, TilingCoversEachAreaWithThePictureFromItsOrigin)
{
  struct Case {
    const char* picture;
    wxRect area;
    wxPoint origin;
  };
  const Case cases[] = {
      {"MainBack.bmp", wxRect(0, 0, 120, 70), wxPoint(0, 0)},
      {"MainBack.bmp", wxRect(3, 5, 700, 410), wxPoint(-37, 13)},  // grows the repeated picture
      {"MainBack.bmp", wxRect(10, 2, 90, 200), wxPoint(250, -400)},
      {"BkPattrn.bmp", wxRect(1, 1, 30, 20), wxPoint(5, 7)},
      {"BkPattrn.bmp", wxRect(0, 0, 2500, 60), wxPoint(-1, 0)},  // wider than the repeated picture may be
      {"Taste1.bmp", wxRect(4, 4, 300, 90), wxPoint(-9, 2)},
  };
  wxDialog shown(nullptr, wxID_ANY, "tiling", wxDefaultPosition, wxSize(100, 80));
  ASSERT_TRUE(windowtest::ShowAndWait(&shown));
  for (const bool server : {false, true}) {
    CSkinImageCache cache;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(server ? "server " : "memory ") + c.picture + " " + std::to_string(c.area.width) +
                   " x " + std::to_string(c.area.height));
      const std::string path = m_design + c.picture;
      const SSkinEntry* entry = cache.GetOrLoad(path, wxRect());
      ASSERT_NE(entry, nullptr);
      const wxImage tile = entry->bitmap.ConvertToImage();
      CTarget target(&shown, wxSize(c.area.GetRight() + 3, c.area.GetBottom() + 3), server);
      ASSERT_EQ(target.OnServer(), server) << "the display is X";
      target.DC().SetBackground(*wxBLACK_BRUSH);
      target.DC().Clear();
      ASSERT_TRUE(cache.DrawTiled(path, &target.DC(), c.area, c.origin));
      EXPECT_EQ(cache.GetOrLoad(path, wxRect())->serverCopy->HasCopy(), server);
      const wxImage got = target.Read();
      const int w = tile.GetWidth(), h = tile.GetHeight();
      int wrong = 0;
      for (int y = c.area.y; y < c.area.GetBottom() + 1; ++y)
        for (int x = c.area.x; x < c.area.GetRight() + 1; ++x) {
          const wxPoint in(((x - c.origin.x) % w + w) % w, ((y - c.origin.y) % h + h) % h);
          wrong += !SameColour(got, wxPoint(x, y), tile, in);
        }
      EXPECT_EQ(wrong, 0);
      // Nothing outside the area.
      EXPECT_TRUE(SameColour(got, wxPoint(c.area.GetRight() + 1, c.area.y), wxImage(1, 1), wxPoint(0, 0)));
      EXPECT_TRUE(SameColour(got, wxPoint(c.area.x, c.area.GetBottom() + 1), wxImage(1, 1), wxPoint(0, 0)));
    }
  }
}

// A button face (its unscaled ends from the server's copy, the stretched middle as before) and a
// picture drawn as it is come out the same on the X server as in memory; a changed picture is sent anew.
TEST_F(SkinControlsTest, FacesAndPlainPicturesOnTheServerMatchMemory)
{
  wxDialog shown(nullptr, wxID_ANY, "faces", wxDefaultPosition, wxSize(100, 80));
  ASSERT_TRUE(windowtest::ShowAndWait(&shown));
  const wxSize size(260, 60);
  auto paint = [&](bool server, const char* picture, bool fitted) {
    CSkinImageCache cache;
    CTarget target(&shown, size, server);
    target.DC().SetBackground(*wxBLACK_BRUSH);
    target.DC().Clear();
    const std::string path = m_design + picture;
    if (fitted)
      EXPECT_TRUE(cache.DrawFitted(path, &target.DC(), wxRect(5, 5, 230, 40)));
    else
      EXPECT_TRUE(cache.Draw(path, &target.DC(), wxRect(7, 3, 100, 40), false));
    return target.Read();
  };
  for (const auto& [picture, fitted] : {std::pair{"Taste1.bmp", true}, std::pair{"Exit.bmp", true},
                                        std::pair{"Taste2.bmp", false}, std::pair{"chkgreen.bmp", false}}) {
    SCOPED_TRACE(std::string(picture) + (fitted ? " fitted" : " as it is"));
    const wxImage memory = paint(false, picture, fitted), server = paint(true, picture, fitted);
    int wrong = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) wrong += !SameColour(memory, wxPoint(x, y), server, wxPoint(x, y));
    EXPECT_EQ(wrong, 0);
  }

  // One copy follows the bitmap it is given.
  CServerPictureCopy copy;
  CTarget target(&shown, wxSize(20, 10), true);
  for (const wxColour& colour : {*wxRED, *wxBLUE}) {
    wxImage plain(20, 10, false);
    plain.SetRGB(wxRect(0, 0, 20, 10), colour.Red(), colour.Green(), colour.Blue());
    ASSERT_TRUE(copy.Blit(target.DC(), wxBitmap(plain), wxRect(0, 0, 20, 10), wxRect(0, 0, 20, 10)));
  }
  const wxImage got = target.Read();
  EXPECT_EQ(wxColour(got.GetRed(10, 5), got.GetGreen(10, 5), got.GetBlue(10, 5)), *wxBLUE);
  // Alpha is left to the DC's own copy.
  wxImage withAlpha(4, 4);
  withAlpha.InitAlpha();
  EXPECT_FALSE(copy.Blit(target.DC(), wxBitmap(withAlpha), wxRect(0, 0, 4, 4), wxRect(0, 0, 4, 4)));
}
