// Tiling a design background over a window's client area and behind a small child, as every paint
// does: from the repeated picture of CSkinImageCache, and, for comparison, one blit per tile of the
// picture itself (the drawing before the repeated picture). Needs a display (xvfb-run -a).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "controls/SkinImageCache.h"
#include "storage/TempFolder.h"

#include "WxBenchRun.h"

namespace {

// A shown frame the size of the main window, whose paints land on the X server.
wxFrame& Window()
{
  static wxFrame* frame = [] {
    auto* f = new wxFrame(nullptr, wxID_ANY, "tiling", wxDefaultPosition, wxSize(1200, 800));
    f->Show();
    for (int i = 0; i < 50 && !f->IsShownOnScreen(); ++i) wxTheApp->Yield(true);
    return f;
  }();
  return *frame;
}

// A 96 x 96 pattern, the size of the demo medium's main-window background.
const std::string& Pattern()
{
  static const std::string path = [] {
    // In the program's own temporary folder: the cache refuses a picture outside the medium and that folder.
    const std::string p = GetPrivateTempFolder() + "/bench-pattern.bmp";
    wxImage image(96, 96, false);
    unsigned char* d = image.GetData();
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x, d += 3) {
        d[0] = static_cast<unsigned char>(200 + x % 24);
        d[1] = static_cast<unsigned char>(210 + y % 24);
        d[2] = (x % 24 == 0 || y % 24 == 0) ? 180 : 230;
      }
    image.SaveFile(p, wxBITMAP_TYPE_BMP);
    return p;
  }();
  return path;
}

// arg 0: window 1200 x 800 from its corner; arg 1: a label of 200 x 24 inside it.
wxRect Area(int which) { return which == 0 ? wxRect(0, 0, 1200, 800) : wxRect(0, 0, 200, 24); }
wxPoint Origin(int which) { return which == 0 ? wxPoint(0, 0) : wxPoint(-317, -145); }

void BM_TileRepeatedPicture(benchmark::State& state)
{
  CSkinImageCache cache;
  const wxRect area = Area(static_cast<int>(state.range(0)));
  wxBitmap target(area.GetSize());
  wxMemoryDC dc(target);
  {
    // The window's background has been painted: the repeated picture covers the window.
    wxBitmap window(Area(0).GetSize());
    wxMemoryDC windowDc(window);
    cache.DrawTiled(Pattern(), &windowDc, Area(0), Origin(0));
  }
  for (auto _ : state) benchmark::DoNotOptimize(cache.DrawTiled(Pattern(), &dc, area, Origin(state.range(0))));
}
BENCHMARK(BM_TileRepeatedPicture)->ArgName("child")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TileBlitPerTile(benchmark::State& state)
{
  CSkinImageCache cache;
  const SSkinEntry* entry = cache.GetOrLoad(Pattern(), wxRect());
  if (!entry) return state.SkipWithError("no pattern");
  const wxRect area = Area(static_cast<int>(state.range(0)));
  wxBitmap target(area.GetSize());
  wxMemoryDC dc(target);
  for (auto _ : state) {
    for (const SSkinSlice& s :
         CSkinImageCache::TileSlices(area, entry->bitmapRect.GetSize(), Origin(static_cast<int>(state.range(0))))) {
      wxMemoryDC mem;
      mem.SelectObjectAsSource(entry->bitmap);
      dc.Blit(s.target.x, s.target.y, s.target.width, s.target.height, &mem, s.source.x, s.source.y);
      mem.SelectObject(wxNullBitmap);
    }
  }
}
BENCHMARK(BM_TileBlitPerTile)->ArgName("child")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reads one pixel back from the window, which waits until the server has done what it was sent.
void WaitForServer(wxDC& window)
{
  wxBitmap pixel(1, 1);
  wxMemoryDC mem(pixel);
  mem.Blit(0, 0, 1, 1, &window, Area(0).width - 1, Area(0).height - 1);
}

// The window's own paint: onto the X server, which repeats its copy of the pattern; beside it the
// repeated picture copied from memory, as every window paint did before.
void BM_TileOnWindow(benchmark::State& state)
{
  CSkinImageCache cache;
  wxClientDC dc(&Window());
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.DrawTiled(Pattern(), &dc, Area(0), Origin(0)));
    WaitForServer(dc);
  }
}
BENCHMARK(BM_TileOnWindow)->Unit(benchmark::kMicrosecond);

void BM_TileOnWindowFromMemory(benchmark::State& state)
{
  CSkinImageCache cache;
  const SSkinEntry* entry = cache.GetOrLoad(Pattern(), wxRect());
  if (!entry) return state.SkipWithError("no pattern");
  wxImage one = entry->bitmap.ConvertToImage();
  const int across = Area(0).width / one.GetWidth() + 2, down = Area(0).height / one.GetHeight() + 2;
  wxImage big(one.GetWidth() * across, one.GetHeight() * down, false);
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) big.Paste(one, i * one.GetWidth(), j * one.GetHeight());
  const wxBitmap repeated(big);
  wxClientDC dc(&Window());
  for (auto _ : state) {
    wxMemoryDC mem;
    mem.SelectObjectAsSource(repeated);
    dc.Blit(0, 0, Area(0).width, Area(0).height, &mem, 0, 0);
    mem.SelectObject(wxNullBitmap);
    WaitForServer(dc);
  }
}
BENCHMARK(BM_TileOnWindowFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
  if (!wxbench::Start(argc, argv, "bench_skin_tiling")) return 0;
  wxInitAllImageHandlers();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxbench::End();
  return 0;
}
