// From a document address to the HTML the web view gets: content query, decode, unpack, link rewrite,
// style-sheet copy, the temporary file, then the style-sheet transform. A demo medium is built once in a
// temporary working folder; no window is made.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "display/XmlDocBuilder.h"
#include "display/XslTransform.h"
#include "medium/DemoMedium.h"
#include "model/ValidityKind.h"
#include "storage/AppDatabase.h"
#include "storage/FileSystem.h"
#include "storage/WorkingFolder.h"

namespace {

// The demo medium in its own working folder, made once for all runs.
class CDemoSetup {
public:
  CDemoSetup()
  {
    m_root = m_folder.Root();
    medium::BuildDemoMedium(m_root, medium::SMediumOptions{});
    ClearPathCache();
    m_out = m_root + "out";
    std::filesystem::create_directories(m_out);
    std::string error;
    if (!CAppDatabase::Instance().OpenDatabase(m_root + "Datas/Tessid/Tessid01.db3", error)) {
      std::cerr << "cannot open the demo database: " << error << "\n";
      std::exit(1);
    }
  }
  ~CDemoSetup() { CAppDatabase::Instance().Close(); }

  // A typical position document: sections, pictures and a block of links.
  std::string Reference() const { return m_root + "Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML#S1"; }
  const std::string& Out() const { return m_out; }
  std::vector<std::string> Roots() const { return {m_root}; }

private:
  CWorkingFolder m_folder;
  std::string m_root;
  std::string m_out;
};

CDemoSetup& Setup()
{
  static CDemoSetup setup;
  return setup;
}

// Builds the document and writes the temporary file; answers the written file.
std::string BuildAndWrite(const CValidityKind& kind)
{
  CXmlDocBuilder builder(Setup().Reference(), Setup().Out(), nullptr, &kind, nullptr, 0);
  builder.WriteAndShow(0, "Bench.xml", 0);
  return builder.GetWrittenFile();
}

void BM_DocAddressToHtml(benchmark::State& state)
{
  const CTotalDok kind;
  const CXslTransform transform(Setup().Roots());
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = BuildAndWrite(kind);
    std::string html;
    std::string error;
    if (file.empty() || transform.TransformFile(file, html, error) != CXslTransform::EResult::Html) {
      state.SkipWithError(("no HTML: " + error).c_str());
      break;
    }
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["html_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DocAddressToHtml)->Unit(benchmark::kMillisecond);

void BM_BuildAndWriteOnly(benchmark::State& state)
{
  const CTotalDok kind;
  for (auto _ : state) {
    const std::string file = BuildAndWrite(kind);
    if (file.empty()) {
      state.SkipWithError("no file written");
      break;
    }
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_BuildAndWriteOnly)->Unit(benchmark::kMillisecond);

void BM_TransformOnly(benchmark::State& state)
{
  const CTotalDok kind;
  const std::string file = BuildAndWrite(kind);
  const CXslTransform transform(Setup().Roots());
  for (auto _ : state) {
    std::string html;
    std::string error;
    if (file.empty() || transform.TransformFile(file, html, error) != CXslTransform::EResult::Html) {
      state.SkipWithError(("no HTML: " + error).c_str());
      break;
    }
    benchmark::DoNotOptimize(html.data());
  }
}
BENCHMARK(BM_TransformOnly)->Unit(benchmark::kMillisecond);

}  // namespace
