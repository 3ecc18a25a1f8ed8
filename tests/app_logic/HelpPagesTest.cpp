// Help numbers to pages, and the folder of the language with the fallback to "01".
#include <gtest/gtest.h>

#include "app/startup/HelpPages.h"
#include "LogicFixture.h"
#include "storage/DataPaths.h"

// Checks the table of help numbers. Number 153 is split by sub number: 1 to 9 each have a page of
// their own, while 0 and 17 both end at "tesd0y79.htm". Numbers such as 100, 139 or 4711 give the
// contents page "Inhalt.htm" instead of an empty name. A failing row reports itself as "153/17".
TEST(HelpPages, NumberAndSubNumberGiveThePage)
{
  struct SCase {
    unsigned number, sub;
    const char* page;
  };
  const SCase cases[] = {
      {102, 1, "tesd419w.htm"},       {114, 1, "tesd6ika.htm"},      {152, 1, "tesd29gn.htm"},
      {153, 1, "tesd4bqs.htm"},       {153, 2, "tesd_IPOS.htm"},     {153, 3, "tesd0h2f.htm"},
      {153, 4, "tesd7raq.htm"},       {153, 5, "tesd_TD.htm"},       {153, 6, "tesd_AD.htm"},
      {153, 7, "tesd_SD.htm"},        {153, 8, "tesd_WRKSTPOS.htm"}, {153, 9, "tesd_RWHINWEISE.htm"},
      {153, 0, "tesd0y79.htm"},       {153, 17, "tesd0y79.htm"},     {201, 1, "tesd2bn0.htm"},
      {215, 1, "tesd8g6d.htm"},       {216, 1, "tesd7s4n.htm"},      {227, 1, "tesd84x3.htm"},
      {228, 1, "tesd_BSTUPDATE.htm"}, {100, 1, "Inhalt.htm"},        {139, 1, "Inhalt.htm"},
      {226, 1, "Inhalt.htm"},         {0, 0, "Inhalt.htm"},          {4711, 3, "Inhalt.htm"},
  };
  for (const SCase& c : cases) EXPECT_EQ(CHelpPages::PageName(c.number, c.sub), c.page) << c.number << "/" << c.sub;
}

TEST(HelpPages, MissingLanguageFolderFallsBackTo01)
{
  // The fixture must come first: the root is read from the working folder, and the expected paths
  // append "Help/" to it directly, so it has to end in a slash.
  applogic::CInFolder folder(applogic::DemoMedium());
  const std::string root = GetWorkingFolder();
  EXPECT_EQ(CHelpPages::HelpFolder("02"), root + "Help/02/");
  EXPECT_EQ(CHelpPages::HelpFolder("08"), root + "Help/01/");
  EXPECT_EQ(CHelpPages::HelpFolder("17"), root + "Help/01/");
}
