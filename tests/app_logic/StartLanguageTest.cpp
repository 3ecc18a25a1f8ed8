// The language put in force at start: "07" runs on the database and texts of "01" and is kept as "07".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogicFixture.h"
#include "app/startup/TessidApp.h"
#include "storage/AppSettings.h"
#include "storage/SpracheItem.h"

TEST(StartLanguage, Code07RunsAs01AndIsSavedAs07)
{
  CTempDir config;
  // Has to be set before CAppSettings is created, so that the settings are kept in the temporary
  // folder and not in the user's own configuration.
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  applogic::CInFolder folder(applogic::DemoMedium());
  {
    CAppSettings settings;
    CTessidApp::PutLanguageInForce(settings, "07");
    EXPECT_EQ(GetCurrentLanguage(), "01");
    // The language in force reads "01" everywhere, so this flag is what still tells "07" from a
    // real "01" when the settings are saved.
    EXPECT_EQ(settings.GetFlag07(), 1);
    EXPECT_EQ(settings.GetLanguage().GetPrgSprache(), "01");
    EXPECT_TRUE(CTessidApp::Instance().IsDatabaseOpen());
    settings.SaveLanguage();
  }
  std::ifstream in(config.Path() / "FENNOX/TessidDB.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("PrgSprache=07"), std::string::npos) << text.str();
  {
    CAppSettings settings;
    CTessidApp::PutLanguageInForce(settings, "02");
    EXPECT_EQ(GetCurrentLanguage(), "02");
    // Choosing another language must clear the flag.
    EXPECT_EQ(settings.GetFlag07(), 0);
  }
  unsetenv("XDG_CONFIG_HOME");
}
