#include "controls/ToolkitLanguage.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

// glibc's counter of loaded catalogues: raised, it makes gettext look up its translations again.
extern "C" int _nl_msg_cat_cntr;

namespace {

struct SLanguageName {
  const char* code;
  const char* name;
};

// The program's languages (the language choice's rows); neutral reads English.
constexpr SLanguageName kNames[] = {
    {"00", "en"},       {"01", "de"}, {"02", "en"}, {"03", "fr"}, {"04", "it"}, {"06", "es"},
    {"07", "de_CH:de"}, {"08", "ja"}, {"16", "ru"}, {"17", "cs"}, {"18", "el"}, {"21", "nl"},
};

void UseLanguage(const char* value)
{
  if (value)
    setenv("LANGUAGE", value, 1);
  else
    unsetenv("LANGUAGE");
  ++_nl_msg_cat_cntr;
}

}  // namespace

std::string CToolkitLanguage::TranslationLanguage(const std::string& code)
{
  for (const SLanguageName& name : kNames)
    if (code == name.code) return name.name;
  return "en";
}

CToolkitLanguage::CToolkitLanguage(const std::string& code)
{
  if (const char* before = std::getenv("LANGUAGE")) m_language = before;
  // gettext reads LANGUAGE only when the messages locale is not "C".
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages && (std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)) {
    m_messages = messages;
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  // English last: a text the language lacks comes in the toolkit's own words.
  UseLanguage((TranslationLanguage(code) + ":en").c_str());
}

CToolkitLanguage::~CToolkitLanguage()
{
  if (m_messages) std::setlocale(LC_MESSAGES, m_messages->c_str());
  UseLanguage(m_language ? m_language->c_str() : nullptr);
}
