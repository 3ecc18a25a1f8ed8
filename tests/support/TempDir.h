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
    // The real path, as the working folder reports it when a test changes into the folder.
    m_path = std::filesystem::canonical(tmpl);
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

// Makes a folder the working folder (the medium) while it lives: the program reads the files a
// medium names only from below it.
class CInFolder {
public:
  explicit CInFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
  {
    std::filesystem::current_path(folder);
  }
  ~CInFolder()
  {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
  }
  CInFolder(const CInFolder&) = delete;
  CInFolder& operator=(const CInFolder&) = delete;

private:
  std::filesystem::path m_previous;
};
