/*
 * Writes a byte string to root/relPath, replacing a file already there.
 */
#include "medium/MediumFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace medium {

void WriteMediumFile(const std::string& root, const std::string& relPath, const std::string& bytes)
{
  const std::filesystem::path p = std::filesystem::path(root) / relPath;
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps the bytes unchanged where text mode would translate line ends.
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace medium
