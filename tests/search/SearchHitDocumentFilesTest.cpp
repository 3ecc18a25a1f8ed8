// A document opened from the hit list: the validity context finds its files through the hit's file name.
#include "controls/WxLogTarget.h"
#include "medium/MediumDb.h"
#include "model/VehicleValidity.h"
#include "search/SearchHit.h"
#include "search/SearchHitRecord.h"
#include "storage/AppDatabase.h"
#include "storage/Language.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

TEST(SearchHitDocumentFilesTest, PdfHitsOfferEveryVariant)
{
  CWxLogTarget::Install();
  CTempDir dir;
  const std::string path = dir / "Tessid01.db3";
  {
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2024-05", "1.0");
    for (const std::string variant : {"A", "B"})
      db.AddNavDat(db.AddAddress({"SERVICEDAT", "KG", "K101", "01", variant}), "SD_" + variant + ".PDF");
    db.AddNavDat(db.AddAddress({"SERVICEDAT", "KG", "K101", "01", "C"}), "SD_C.XML");
    db.Close();
  }
  SetCurrentLanguage("01");
  std::string error;
  ASSERT_TRUE(CAppDatabase::Instance().OpenDatabase(path, error)) << error;
  auto hit = [](const std::string& anchor, const std::string& file) {
    // Full-text hits carry their file name padded to 75 characters.
    return CSearchHitRecord(CSearchHit("Qor-Pelvanor", "SERVICEDAT", "KG", "K101", "01", anchor,
                                       file + std::string(75 - file.size(), ' '), "", "", "", "", "1", 0, 1));
  };
  CVehicleValidity context(nullptr);
  EXPECT_TRUE(context.LoadDocumentFiles(hit("A", "sd_a.pdf")));
  EXPECT_EQ(context.GetDocumentFileCount(), 3);
  EXPECT_TRUE(context.LoadDocumentFiles(hit("C", "SD_C.XML")));
  EXPECT_EQ(context.GetDocumentFileCount(), 1);
  CAppDatabase::Instance().Close();
  // Without a database nothing of the earlier document is left to open.
  EXPECT_FALSE(context.LoadDocumentFiles(hit("A", "SD_A.PDF")));
  EXPECT_EQ(context.GetDocumentFileCount(), 0);
}
