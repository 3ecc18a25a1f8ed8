// The picture control on an 8000 x 6000 JPEG: opening and the first paint of the fitted picture,
// repaints, and the paints of a zoomed-in view while it scrolls. Needs a display (run it under
// xvfb-run -a). TESSID_BENCH_MEDIUM may name a large medium whose Datas/Mod_Bild holds such a
// picture; otherwise one is drawn and written to a temporary file once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "storage/TempFolder.h"
#include "display/ImagingLibrary.h"
#include "display/PixCtrl.h"

#include "WxBenchRun.h"

namespace {

constexpr int kWidth = 8000, kHeight = 6000;

// A large picture of the medium, when one is named.
std::string FindMediumPicture()
{
  const char* root = std::getenv("TESSID_BENCH_MEDIUM");
  if (!root || !*root) return std::string();
  std::error_code ec;
  // The control opens files of the working folder (the medium) and of the program's own folders only.
  std::filesystem::current_path(root, ec);
  if (ec) return std::string();
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(root) / "Datas" / "Mod_Bild", ec)) {
    const std::string path = entry.path().string();
    const CImagingLibrary::Handle h = CImagingLibrary::OpenFile(path);
    int w = 0, hgt = 0;
    const bool large =
        h && CImagingLibrary::GetSize(h, w, hgt) && static_cast<long long>(w) * hgt >= 40LL * 1000 * 1000;
    CImagingLibrary::Free(h);
    if (large) return path;
  }
  return std::string();
}

// Gradients, a checkerboard and circles: the same bytes at every run.
std::string WriteGeneratedPicture()
{
  // In the program's own temporary folder: the control refuses a picture outside the medium and that folder.
  const std::string folder = GetPrivateTempFolder();
  if (folder.empty()) return std::string();
  const std::string path = folder + "/bench-8000x6000.jpg";
  wxImage image(kWidth, kHeight, false);
  unsigned char* d = image.GetData();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x, d += 3) {
      const int dx = x % 500 - 250, dy = y % 500 - 250;
      const bool ring = dx * dx + dy * dy < 200 * 200 && dx * dx + dy * dy > 150 * 150;
      d[0] = static_cast<unsigned char>(ring ? 30 : x * 255 / kWidth);
      d[1] = static_cast<unsigned char>(ring ? 60 : y * 255 / kHeight);
      d[2] = static_cast<unsigned char>(((x / 40 + y / 40) & 1) ? 200 : 60);
    }
  image.SetOption(wxIMAGE_OPTION_QUALITY, 85);
  if (!image.SaveFile(path, wxBITMAP_TYPE_JPEG)) return std::string();
  return path;
}

const std::string& Picture()
{
  static const std::string path = [] {
    std::string p = FindMediumPicture();
    return p.empty() ? WriteGeneratedPicture() : p;
  }();
  return path;
}

CPixCtrl* Control()
{
  static CPixCtrl* ctrl = [] {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1040, 800));
    auto* panel = new wxPanel(frame);
    auto* c = new CPixCtrl(panel, 4000, wxPoint(10, 10), wxSize(1001, 751));
    frame->Show();
    wxTheApp->Yield(true);
    return c;
  }();
  return ctrl;
}

void Paint(CPixCtrl* ctrl)
{
  ctrl->Refresh(false);
  ctrl->Update();
}

void BM_OpenAndFirstPaint(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  if (Picture().empty()) return state.SkipWithError("no picture");
  for (auto _ : state) {
    if (!ctrl->LoadImage(Picture().c_str())) return state.SkipWithError("picture did not open");
    Paint(ctrl);
  }
}
BENCHMARK(BM_OpenAndFirstPaint)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  for (auto _ : state)
    if (!ctrl->LoadImage(Picture().c_str())) return state.SkipWithError("picture did not open");
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// The library alone: opening for an area of the argument's width (4:3, as the picture; 0: no area
// named, the usual preview, fitted into 1000 x 750) and the fitted picture, as the main window's
// model picture at start.
void BM_OpenForAreaAndFit(benchmark::State& state)
{
  if (Picture().empty()) return state.SkipWithError("no picture");
  const wxSize area(static_cast<int>(state.range(0)), static_cast<int>(state.range(0) * 3 / 4));
  const int w = area.x > 0 ? area.x - 1 : 999, h = area.x > 0 ? area.y - 1 : 749;
  for (auto _ : state) {
    const CImagingLibrary::Handle picture = CImagingLibrary::OpenFile(Picture(), area);
    if (!picture) return state.SkipWithError("picture did not open");
    benchmark::DoNotOptimize(CImagingLibrary::ScaledImage(picture, w, h));
    CImagingLibrary::Free(picture);
  }
}
BENCHMARK(BM_OpenForAreaAndFit)->ArgName("area_width")->Arg(0)->Arg(500)->Arg(1400)->Unit(benchmark::kMillisecond);

// The first paint alone: the fitted picture scaled from the reduced decoding.
void BM_FirstPaint(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  for (auto _ : state) {
    state.PauseTiming();
    ctrl->LoadImage(Picture().c_str());
    state.ResumeTiming();
    Paint(ctrl);
  }
}
BENCHMARK(BM_FirstPaint)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_RepaintFitted(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  ctrl->LoadImage(Picture().c_str());
  Paint(ctrl);
  for (auto _ : state) Paint(ctrl);
}
BENCHMARK(BM_RepaintFitted)->Unit(benchmark::kMillisecond);

// One picture pixel per window pixel around the middle: the first paint decodes the full resolution.
void ZoomIn(CPixCtrl* ctrl, int factor)
{
  const wxSize a = ctrl->GetPictureArea();
  const int w = a.x / factor / 2, h = a.y / factor / 2;
  ctrl->ZoomToRect({a.x / 2 - w, a.y / 2 - h, a.x / 2 + w, a.y / 2 + h});
}

void BM_FirstZoomedPaint(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  for (auto _ : state) {
    state.PauseTiming();
    ctrl->LoadImage(Picture().c_str());
    Paint(ctrl);
    state.ResumeTiming();
    ZoomIn(ctrl, static_cast<int>(state.range(0)));
    Paint(ctrl);
  }
}
BENCHMARK(BM_FirstZoomedPaint)->ArgName("zoom_factor")->Arg(2)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RepaintZoomed(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  ctrl->LoadImage(Picture().c_str());
  Paint(ctrl);
  ZoomIn(ctrl, static_cast<int>(state.range(0)));
  Paint(ctrl);
  for (auto _ : state) Paint(ctrl);
}
BENCHMARK(BM_RepaintZoomed)->ArgName("zoom_factor")->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

// Each iteration scrolls one line and paints: only the newly visible part is scaled.
void BM_ScrollZoomed(benchmark::State& state)
{
  CPixCtrl* ctrl = Control();
  ctrl->LoadImage(Picture().c_str());
  Paint(ctrl);
  ZoomIn(ctrl, static_cast<int>(state.range(0)));
  Paint(ctrl);
  ctrl->SetFocus();
  int i = 0;
  for (auto _ : state) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = (i++ / 4) % 2 ? WXK_LEFT : WXK_RIGHT;
    ctrl->GetEventHandler()->ProcessEvent(key);
    Paint(ctrl);
  }
}
BENCHMARK(BM_ScrollZoomed)->ArgName("zoom_factor")->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  if (!wxbench::Start(argc, argv, "bench_picture_ctrl")) return 0;
  CImagingLibrary::Initialise();
  if (Picture().empty()) std::fprintf(stderr, "bench_picture_ctrl: no picture could be written\n");
  // The window is on the screen and the file in the page cache before the first measurement.
  Control()->LoadImage(Picture().c_str());
  Paint(Control());
  Control()->ClearImage(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxGetTopLevelParent(Control())->Destroy();
  wxTheApp->Yield(true);
  CImagingLibrary::Shutdown();
  wxbench::End();
  return 0;
}
