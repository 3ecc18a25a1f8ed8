// Feeds arbitrary bytes to the PAK reader as the bytes of a file. The first byte picks the form:
// even, the bytes are the file as they are; odd, the rest is packed properly and then damaged at a
// few places, which reaches the block code far more often than random bytes do.
#include "framework/Log.h"
#include "medium/PakWriter.h"
#include "storage/PackedFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A zlib stream with the smallest window and hash, made once: zlib's default state costs a few hundred
// KB of allocation and clearing per block, several times the read. The reader takes any window size.
std::string Compress(const char* data, size_t size)
{
  static z_stream* stream = [] {
    static z_stream s{};
    if (deflateInit2(&s, 9, Z_DEFLATED, 9, 1, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    return &s;
  }();
  if (deflateReset(stream) != Z_OK) std::abort();
  std::string out(deflateBound(stream, size), '\0');
  stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream->avail_in = static_cast<uInt>(size);
  stream->next_out = reinterpret_cast<Bytef*>(out.data());
  stream->avail_out = static_cast<uInt>(out.size());
  if (deflate(stream, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(out.size() - stream->avail_out);
  return out;
}

std::string Build(const uint8_t* data, size_t size)
{
  if (size == 0) return std::string();
  if ((data[0] & 1) == 0) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  if (size < 3) return std::string();
  const uint32_t blockSize = 1 + data[1] % 64;
  const size_t edits = data[2] % 8;
  size_t at = 3;
  const size_t editBytes = edits * 3;
  if (size < at + editBytes) return std::string();
  const std::string content(reinterpret_cast<const char*>(data + at + editBytes), size - at - editBytes);
  // At most 16 blocks: each one is a zlib stream of its own, and packing dominates the time otherwise.
  std::string file = medium::PackPak(content, std::max<uint32_t>(blockSize, content.size() / 16 + 1), Compress);
  for (size_t e = 0; e < edits && !file.empty(); ++e, at += 3) {
    const size_t offset = (static_cast<size_t>(data[at]) << 8 | data[at + 1]) % file.size();
    file[offset] = static_cast<char>(data[at + 2]);
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Damaged input is the rule here: its log lines are dropped with the capture.
  CLogCapture quiet;

  CPackedFile f(3, 16384);  // a small cache: eviction happens all the time
  if (!f.OpenBytes(Build(data, size), "fuzz.pak")) return 0;
  const int64_t length = f.IsPackedFile() ? f.GetUnpackedLength() : f.GetLength();
  std::string buf(4096, '\0');
  size_t step = 1 + (size ? data[size - 1] : 0) % 300;
  int64_t total = 0;
  for (size_t got; (got = f.Read(buf.data(), step)) > 0;) {
    if (got > step) std::abort();
    total += static_cast<int64_t>(got);
    step = 1 + (step * 7 + 3) % 4000;
  }
  if (total > length) std::abort();
  // Seeks all over the place, each followed by a read.
  for (size_t i = 0; i + 1 < size && i < 64; i += 2) {
    const int64_t target = (static_cast<int64_t>(data[i]) << 8 | data[i + 1]) - 128;
    const int64_t pos = f.Seek(target, static_cast<CPackedFile::SeekOrigin>(i % 3));
    if (f.IsPackedFile() && (pos < 0 || pos > length)) std::abort();
    if (f.Read(buf.data(), 1 + data[i] % 200) > 200u) std::abort();
  }
  return 0;
}
