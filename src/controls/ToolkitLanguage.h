#pragma once
// GTK's own dialogs (the print and page-setup dialogs) take their texts from the system's
// translations in the language of the environment. While one of these is alive, they are asked for in
// the program's language instead; the environment is given back afterwards, so that programs the
// desktop starts for us keep the user's own. Both changes wait until none of the program's workers
// runs (framework/Workers.h); one that runs on past the wait leaves the language as it was.
#include <optional>
#include <string>

class CToolkitLanguage {
public:
  // The program's language code (GetCurrentLanguage's form) is put in force for GTK.
  explicit CToolkitLanguage(const std::string& code);
  ~CToolkitLanguage();
  CToolkitLanguage(const CToolkitLanguage&) = delete;
  CToolkitLanguage& operator=(const CToolkitLanguage&) = delete;

  // The translation language of a program language code ("01" gives "de"); English for a code
  // without one.
  static std::string TranslationLanguage(const std::string& code);

private:
  std::optional<std::string> m_language;  // LANGUAGE before, when it was set
  std::optional<std::string> m_messages;  // the messages locale before, when it was changed
  bool m_applied = false;                 // the program's language was put in force
};
