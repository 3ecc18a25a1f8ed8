// GTK's dialogs speak the program's language while one is up, and the environment is the user's again
// afterwards; the environment changes only while none of the program's workers runs.
#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "controls/ToolkitLanguage.h"
#include "framework/Workers.h"

namespace {

// A text of GTK's print dialog, as GTK looks it up.
std::string PrintText()
{
  bind_textdomain_codeset("gtk30", "UTF-8");
  return dgettext("gtk30", "_Print");
}

}  // namespace

TEST(ToolkitLanguageTest, GtkTextsFollowTheProgramsLanguageWhileInForce)
{
  const char* before = std::getenv("LANGUAGE");
  const std::string languageBefore = before ? before : "<unset>";
  const std::string messagesBefore = std::setlocale(LC_MESSAGES, nullptr);
  const std::string english = PrintText();
  const std::pair<const char*, const char*> cases[] = {
      {"01", "_Drucken"}, {"08", "印刷(_P)"}, {"16", "_Печать"}, {"02", "_Print"}, {"99", "_Print"},
  };
  for (const auto& [code, expected] : cases) {
    {
      const CToolkitLanguage language(code);
      EXPECT_EQ(PrintText(), expected) << code;
    }
    const char* after = std::getenv("LANGUAGE");
    EXPECT_EQ(after ? after : "<unset>", languageBefore) << code;
    EXPECT_EQ(std::setlocale(LC_MESSAGES, nullptr), messagesBefore) << code;
    EXPECT_EQ(PrintText(), english) << code;
  }
  EXPECT_EQ(CToolkitLanguage::TranslationLanguage("07"), "de_CH:de");
  EXPECT_EQ(CToolkitLanguage::TranslationLanguage("21"), "nl");
}

// A worker that runs holds the change back: it reads the environment as it was until it ends, and the
// dialog gets its language only then.
TEST(ToolkitLanguageTest, TheLanguageChangesOnlyWhileNoWorkerRuns)
{
  const char* before = std::getenv("LANGUAGE");
  const std::string languageBefore = before ? before : "<unset>";
  const std::string english = PrintText();
  auto worker = std::make_unique<CWorkers::CRun>();
  std::string inForce;
  std::thread dialog([&] {
    const CToolkitLanguage language("01");
    inForce = PrintText();
  });
  while (CWorkers::Waiting() == 0) std::this_thread::yield();
  const char* seen = std::getenv("LANGUAGE");
  EXPECT_EQ(seen ? seen : "<unset>", languageBefore);
  EXPECT_EQ(PrintText(), english);
  worker.reset();
  dialog.join();
  EXPECT_EQ(inForce, "_Drucken");
  const char* after = std::getenv("LANGUAGE");
  EXPECT_EQ(after ? after : "<unset>", languageBefore);
}
