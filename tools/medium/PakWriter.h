#pragma once
// Writes block-packed "PAK" files: the header, the block table and each block as a
// big-endian unpacked size followed by its own zlib stream.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace medium {

// The whole packed file for the content, cut into blocks of blockSize unpacked bytes (blockSize > 0).
std::string PackPak(const std::string& content, uint32_t blockSize);
// The same with each block's zlib stream made by compress; PackPak's own takes zlib's best level.
using BlockCompressor = std::function<std::string(const char* data, size_t size)>;
std::string PackPak(const std::string& content, uint32_t blockSize, const BlockCompressor& compress);

// Writes PackPak(content, blockSize) to path; false when the file cannot be written.
bool WritePakFile(const std::string& path, const std::string& content, uint32_t blockSize);

}  // namespace medium
