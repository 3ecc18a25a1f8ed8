// Feeds arbitrary bytes to the decoder of the database's byte columns, as SQLite hands a column over.
// The generator's own decoder reads the encoding as the program must, so both have to agree.
#include "medium/BinaryCodec.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlBinary.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CSqlBinary binary;
  binary.SetEncoded(data, static_cast<int>(size));
  std::string ours;
  bool decoded = true;
  try {
    const unsigned char* bytes = binary.GetBinary();
    ours.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(binary.GetBinaryLength()));
  } catch (const CppSQLite3Exception&) {
    decoded = false;
    // A failed decode stays failed: it is never decoded a second time over the half-decoded buffer.
    try {
      binary.GetBinary();
      std::abort();
    } catch (const CppSQLite3Exception&) {}
  }
  std::string theirs;
  const bool expected = medium::DecodeBinary(std::string(reinterpret_cast<const char*>(data), size), theirs);
  if (decoded != expected || (decoded && ours != theirs)) std::abort();

  // Encoding what was decoded reads back as the same bytes.
  if (decoded) {
    // An offset of the input's choice: the generator's best offset tries all of them, too slow here.
    unsigned char offset = size ? static_cast<unsigned char>(2 + data[size - 1] % 254) : 2;
    if (offset == 0x27) offset = 0x28;
    const std::string again = medium::EncodeBinary(ours, offset);
    CSqlBinary second;
    second.SetEncoded(reinterpret_cast<const unsigned char*>(again.data()), static_cast<int>(again.size()));
    const unsigned char* bytes = second.GetBinary();
    if (std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(second.GetBinaryLength())) != ours)
      std::abort();
  }
  return 0;
}
