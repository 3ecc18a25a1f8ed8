#include "controls/ToolkitLanguage.h"

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "framework/Log.h"
#include "framework/Workers.h"

// glibc's counter of loaded catalogues: raised, it makes gettext look up its translations again.
extern "C" int _nl_msg_cat_cntr;

namespace {

// As long as a worker may run: a transform's bound of processor time.
constexpr std::chrono::seconds kWorkersWait{10};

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

// The environment and the locale are the whole process's: they change only while none of the
// program's workers runs, and none begins meanwhile.
CToolkitLanguage::CToolkitLanguage(const std::string& code)
{
  m_applied = CWorkers::WhileNoneRuns(kWorkersWait, [&] {
    if (const char* before = std::getenv("LANGUAGE")) m_language = before;
    // gettext reads LANGUAGE only when the messages locale is not "C".
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && (std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)) {
      m_messages = messages;
      std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    // English last: a text the language lacks comes in the toolkit's own words.
    UseLanguage((TranslationLanguage(code) + ":en").c_str());
  });
  if (!m_applied) LogWarning("a worker still runs: the toolkit's dialog keeps the language of the environment");
}

CToolkitLanguage::~CToolkitLanguage()
{
  if (!m_applied) return;
  const bool given = CWorkers::WhileNoneRuns(kWorkersWait, [&] {
    if (m_messages) std::setlocale(LC_MESSAGES, m_messages->c_str());
    UseLanguage(m_language ? m_language->c_str() : nullptr);
  });
  if (!given) LogWarning("a worker still runs: the toolkit keeps the program's language");
}
