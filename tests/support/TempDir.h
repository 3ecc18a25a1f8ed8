#pragma once
// A fresh folder for one test, removed again with everything in it.
#include <filesystem>
#include <string>
#include <cstdlib>
#include <unistd.h>

class CTempDir {
public:
  CTempDir()
  {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tessid-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    m_path = tmpl;
  }
  ~CTempDir()
  {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
  std::filesystem::path m_path;
};
