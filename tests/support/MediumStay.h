#pragma once
// A test's stay in a medium folder: the medium is the current folder, a fresh folder holds the
// settings, the language "01" is in force and the program texts are read afresh. Leave puts the
// folder back and closes the database.
#include <cstdlib>
#include <filesystem>

#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"

class CMediumStay {
public:
  void Enter(const std::filesystem::path& medium)
  {
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(medium);
    setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
    SetCurrentLanguage("01");
    CAppDatabase::Instance().Close();
    CTextStore::Instance().Clear();
    CTextStore::Instance().SetCurrentLanguage("");
    SetProgramTextFolder(GetDefaultProgramTextFolder());
  }
  void Leave()
  {
    CAppDatabase::Instance().Close();
    SetCurrentLanguage("01");
    std::filesystem::current_path(m_previous);
    unsetenv("XDG_CONFIG_HOME");
  }

  // The settings folder (XDG_CONFIG_HOME).
  const std::filesystem::path& ConfigPath() const { return m_config.Path(); }

private:
  CTempDir m_config;
  std::filesystem::path m_previous;
};
