// Reading a 2 MB text packed in 16 KB blocks, sequentially and at random offsets, against zlib
// inflating the same blocks in a loop with nothing around it.
#include "medium/PakWriter.h"
#include "storage/PackedFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// 2097152 / 16384 = 128, so the text fills its blocks exactly and the last one is not shorter.
constexpr size_t kLength = 2 * 1024 * 1024;
constexpr uint32_t kBlock = 16384;

struct Fixture {
  Fixture()
  {
    // The fixed seed gives the same text at every run. The 14 in the modulo below must match the
    // number of words.
    std::mt19937 rng(7);
    const char* words[] = {"Schraube ", "Drehmoment ", "Nm ",        "anziehen ", "Zylinderkopf ",
                           "Dichtung ", "pruefen ",    "ersetzen ",  "\r\n",      "Kupplung ",
                           "Bremse ",   "0153 ",       "Hinterrad ", "ausbauen "};
    while (content.size() < kLength) content += words[rng() % 14];
    // The loop overshoots by up to a word; the cut to kLength is what the sequential run's total
    // is compared with.
    content.resize(kLength);
    packed = medium::PackPak(content, kBlock);
    path = dir / "bench.pak";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a benchmark opens it.
    std::ofstream(path, std::ios::binary).write(packed.data(), static_cast<std::streamsize>(packed.size()));
    // The zlib streams of the blocks, for the plain inflate loop.
    auto le32 = [&](size_t at) {
      // Without the uint8_t step a byte from 0x80 up could be sign-extended and spoil the higher
      // bits.
      return static_cast<uint32_t>(static_cast<uint8_t>(packed[at])) |
             static_cast<uint32_t>(static_cast<uint8_t>(packed[at + 1])) << 8 |
             static_cast<uint32_t>(static_cast<uint8_t>(packed[at + 2])) << 16 |
             static_cast<uint32_t>(static_cast<uint8_t>(packed[at + 3])) << 24;
    };
    const uint32_t count = le32(15);
    for (uint32_t i = 0; i < count; ++i) {
      // The table of block offsets starts at byte 19; the 4 bytes ahead of each zlib stream are
      // skipped.
      const size_t start = le32(19 + 4 * i) + 4;
      // A block ends where the next begins: for i = 0 that entry is at 23. The last block has no
      // next entry and runs to the end of the file.
      const size_t end = i + 1 < count ? le32(23 + 4 * i) : packed.size();
      blocks.push_back(packed.substr(start, end - start));
    }
  }
  CTempDir dir;
  std::string content, packed, path;
  std::vector<std::string> blocks;
};

Fixture& Data()
{
  static Fixture f;
  return f;
}

void BM_PackedSequential(benchmark::State& state)
{
  Fixture& d = Data();
  std::vector<char> buf(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    CPackedFile f(20, 16384);
    if (!f.Open(d.path, CPackedFile::modeRead)) state.SkipWithError("open");
    size_t total = 0;
    for (size_t got; (got = f.Read(buf.data(), buf.size())) > 0;) total += got;
    if (total != kLength) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLength);
}
BENCHMARK(BM_PackedSequential)->Arg(4096)->Arg(65536);

void BM_PackedRandom(benchmark::State& state)
{
  Fixture& d = Data();
  CPackedFile f(20, 16384);
  if (!f.Open(d.path, CPackedFile::modeRead)) state.SkipWithError("open");
  std::mt19937 rng(11);
  char buf[256];
  for (auto _ : state) {
    // The largest offset is 2096895, so a read of 256 bytes always stays within the text.
    f.Seek(static_cast<int64_t>(rng() % (kLength - sizeof buf)), CPackedFile::begin);
    benchmark::DoNotOptimize(f.Read(buf, sizeof buf));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof buf));
  // A read at 16300 crosses the block boundary at 16384 and so touches two blocks.
  state.counters["unpacks_per_read"] =
      static_cast<double>(f.GetUnpackCount()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PackedRandom);

void BM_ZlibInflateBlocks(benchmark::State& state)
{
  Fixture& d = Data();
  std::vector<Bytef> out(kBlock);
  for (auto _ : state) {
    for (const auto& b : d.blocks) {
      // uncompress takes the buffer's capacity in len and overwrites it with the unpacked size, so
      // it is set anew for each block.
      uLongf len = kBlock;
      if (uncompress(out.data(), &len, reinterpret_cast<const Bytef*>(b.data()), static_cast<uLong>(b.size())) != Z_OK)
        state.SkipWithError("inflate");
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kLength);
}
BENCHMARK(BM_ZlibInflateBlocks);

}  // namespace
