#include "medium/DamagedValue.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace medium {

namespace {

const char kFill = 'Q';
const size_t kFillCheck = 64;  // bytes after a page's chain pointer that tell one of the value's pages

}  // namespace

const std::string& DamagedValue()
{
  static const std::string value(70000, kFill);
  return value;
}

int DamageStoredValues(const std::string& path) { return DamageStoredValues(path, kFill); }

int DamageStoredValues(const std::string& path, char fill)
{
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (bytes.size() < 100) throw std::runtime_error(path + " is no database");
  size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  int damaged = 0;
  for (size_t page = pageSize; page + pageSize <= bytes.size(); page += pageSize) {
    // An overflow page: the next page's number, then the value's bytes.
    if (bytes.compare(page + 4, kFillCheck, std::string(kFillCheck, fill)) != 0) continue;
    // A next page far past the end of the file.
    bytes[page] = 0x7F;
    bytes[page + 1] = bytes[page + 2] = bytes[page + 3] = static_cast<char>(0xFF);
    ++damaged;
  }
  if (damaged == 0) return 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!(out << bytes)) throw std::runtime_error("cannot write " + path);
  return damaged;
}

}  // namespace medium
