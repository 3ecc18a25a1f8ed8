#pragma once
// The Turkish locale made for one test, where 'I' and 'i' are not each other's case: a comparison of program
// keys that asks the locale fails under it (the byte-wise C functions in the 8-bit form, the wide ones in
// UTF-8). The locale is compiled into a folder of the test's own (nothing
// is installed), and the locale before comes back at the end.
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempDir.h"

class CTurkishLocale {
public:
  explicit CTurkishLocale(const std::string& charmap = "UTF-8")
  {
    const std::string name = "tr_TR." + charmap;
    const std::string command = "localedef -i tr_TR -f " + charmap + " '" + (m_folder / name) + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    if (const char* before = std::getenv("LOCPATH")) m_locPath = before;
    setenv("LOCPATH", m_folder.Path().c_str(), 1);
    m_before = std::setlocale(LC_ALL, nullptr);
    m_active = std::setlocale(LC_ALL, name.c_str()) != nullptr;
  }
  ~CTurkishLocale()
  {
    if (!m_before.empty()) std::setlocale(LC_ALL, m_before.c_str());
    if (m_locPath)
      setenv("LOCPATH", m_locPath->c_str(), 1);
    else
      unsetenv("LOCPATH");
  }
  CTurkishLocale(const CTurkishLocale&) = delete;
  CTurkishLocale& operator=(const CTurkishLocale&) = delete;

  // False where the system has no locale sources to compile it from (the setup installs them).
  bool Active() const { return m_active; }

private:
  CTempDir m_folder;
  std::string m_before;
  std::optional<std::string> m_locPath;
  bool m_active = false;
};
