// tessid-mkmedium OUTDIR [--large | --large-tiny] [--no-indexes]: writes a whole documentation medium into
// OUTDIR and checks it. Same arguments, byte-identical files. --large-tiny is the large variant scaled down
// to seconds, for trying the generator.
#include "medium/DemoMedium.h"
#include "medium/SelfCheck.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
  medium::SMediumOptions options;
  std::string out;
  // The first argument that is not an option becomes OUTDIR. A second one, an empty one or an
  // unknown option ends with the usage text and exit code 2.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--large")
      options.large = true;
    else if (a == "--large-tiny") {
      // Needs both settings: large picks the variant, largeSize its scale. A later --large leaves
      // the tiny size in place.
      options.large = true;
      options.largeSize = medium::SLargeSize::Tiny();
    } else if (a == "--no-indexes")
      options.indexes = false;
    else if (!a.empty() && a[0] != '-' && out.empty())
      out = a;
    else {
      std::fprintf(stderr, "usage: tessid-mkmedium OUTDIR [--large | --large-tiny] [--no-indexes]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: tessid-mkmedium OUTDIR [--large | --large-tiny] [--no-indexes]\n");
    return 2;
  }
  // The clock covers the build and the self-check, so the printed seconds include both.
  const auto start = std::chrono::steady_clock::now();
  try {
    medium::BuildDemoMedium(out, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessid-mkmedium: %s\n", e.what());
    return 1;
  }
  // Runs after the build has returned and gets just the folder, so it judges what is on disk.
  const auto problems = medium::CheckMedium(out);
  for (const auto& p : problems) std::fprintf(stderr, "self-check: %s\n", p.c_str());
  // The files stay in OUTDIR for inspection; the exit code tells scripts that they failed.
  if (!problems.empty()) {
    std::fprintf(stderr, "tessid-mkmedium: %zu self-check failure(s); the medium in %s is not usable\n",
                 problems.size(), out.c_str());
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("medium written to %s in %.1f s, self-checks passed\n", out.c_str(), secs);
  return 0;
}
