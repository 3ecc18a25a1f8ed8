// The large medium, built scaled down through the same code: sound, repeatable, and of the sizes asked.
#include "medium/BinaryCodec.h"
#include "medium/ContentForm.h"
#include "medium/DemoMedium.h"
#include "medium/LargeMedium.h"
#include "medium/SelfCheck.h"
#include "medium/TextCodec.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include "PakReference.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace medium;
namespace fs = std::filesystem;

namespace {

// Read-only access for checks on one value per row. In contrast to a reader of text columns it
// keeps zero bytes, which the stored pictures and documents may contain.
class CLargeDb {
public:
  explicit CLargeDb(const std::string& path) { sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr); }
  ~CLargeDb() { sqlite3_close(m_db); }
  // The first column of every row (BLOBs as their bytes).
  std::vector<std::string> Rows(const std::string& sql)
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The length comes from sqlite3_column_bytes, since a BLOB has no terminator. Numbers are
      // converted to their text form by this call, which is what Count relies on. NULL becomes an
      // empty string.
      const void* p = sqlite3_column_blob(st, 0);
      rows.emplace_back(p ? std::string(static_cast<const char*>(p), sqlite3_column_bytes(st, 0)) : std::string());
    }
    sqlite3_finalize(st);
    return rows;
  }
  // Reads the first row only; at(0) throws when the query gives none. A grouped query therefore
  // has to sort the wanted number to the top.
  long Count(const std::string& sql) { return std::stol(Rows(sql).at(0)); }

private:
  sqlite3* m_db = nullptr;
};

// Undoes the two layers of a stored document, first the column's encoding, then the content's
// packing. Gives an empty string when either step fails.
std::string Utf16Of(const std::string& stored)
{
  std::string content, utf16;
  if (!DecodeBinary(stored, content) || !UnpackDocumentContent(content, utf16)) return std::string();
  return utf16;
}

// Jumps past each hit, so hits never overlap: "aa" is found once in "aaa".
size_t Occurrences(const std::string& text, const std::string& what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST(LargeMedium, ScaledDownVariantIsSoundRepeatableAndSized)
{
  // The same size object drives the build and every expected number below, so changed values need
  // no change here.
  const SLargeSize size = SLargeSize::Tiny();
  SMediumOptions options;
  options.large = true;
  options.largeSize = size;
  CTempDir dir;
  const std::string a = dir / "a", b = dir / "b";
  BuildDemoMedium(a, options);
  // A second build with the same options, for the byte-by-byte comparison of the files.
  BuildDemoMedium(b, options);

  for (const auto& p : CheckMedium(a)) ADD_FAILURE() << p;
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), a);
    EXPECT_EQ(ReadBytes(e.path()), ReadBytes(fs::path(b) / rel)) << rel;
    ++files;
  }
  // Guards the loop above, which would also pass on an almost empty folder.
  EXPECT_GT(files, 50u);

  const std::string largest = LargeModelKey(1);
  const auto documented = LargeDocumentedModels(size);
  ASSERT_EQ(documented.size(), static_cast<size_t>(size.documentedModels));
  EXPECT_EQ(documented[0], largest);
  for (const auto& lang : size.languages) {
    CLargeDb db(a + "/Datas/Tessid/Tessid" + lang + ".db3");
    SCOPED_TRACE(lang);
    EXPECT_EQ(db.Count("select count(*) from MODELL where language = '" + lang + "'"), size.models + 1);
    // One root, the main groups, their sub groups and the nodes of level 4. With 3 main groups, 4
    // sub groups each and 5 deeper nodes that is 1 + 3 * 5 + 5 = 21.
    EXPECT_EQ(db.Count("select count(*) from TREE where axe = 'HW'"),
              1 + size.mainGroups * (1 + size.subGroups) + size.level4Nodes);
    EXPECT_EQ(db.Count("select count(*) from TEXT_PRG"), size.programTexts);
    // The ordinary counts are taken from the last documented model, because the first one is the
    // largest and carries the heavy trees and huge documents.
    const std::string other = documented.back();
    // perType enters four times, the other kinds of document once each.
    EXPECT_EQ(db.Count("select count(*) from ADR A join NAV_DAT N on N.adr_id = A.adr_id where A.adr_variante = '" +
                       other + "'"),
              size.positions + size.inspections + size.workshop + size.notes + 4 * size.perType);
    EXPECT_EQ(db.Count("select count(*) from TEXT_POS P join ADR A on A.adr_id = P.adr_id where P.plus_pos = '1' and "
                       "A.adr_variante = '" +
                       other + "'"),
              size.plusTexts);
    EXPECT_EQ(db.Count("select count(*) from ADR where adr_hardware = 'GUL' and adr_variante = '" + other + "'"),
              size.entriesPerModel);
    EXPECT_EQ(db.Count("select count(*) from ADR where adr_variante = 'MODELLE'"), 0);
    // Search rows: one per section of every document, a third of them one section more.
    EXPECT_GE(db.Count("select count(*) from ADR_CONTENT_SEARCH where adr_variante = '" + other + "'"),
              static_cast<long>(size.sectionsPerDocument) * (size.positions + size.inspections));
    // The two heavy validity trees of the largest model.
    EXPECT_EQ(
        db.Count("select count(*) from ADR_NAV_GUL NG join ADR A on A.adr_id = NG.adr_id where A.adr_infotype = 'POS' "
                 "and A.adr_variante = '" +
                 largest + "' group by NG.adr_id order by 1 desc limit 1"),
        size.heavyGroups * size.heavyClauses);
    // Some main groups have no documents of their own (their sub groups do): fetched as missing ancestors.
    const long mainsWithDocs = db.Count(
        "select count(distinct A.adr_hardware) from ADR A join NAV_DAT N on N.adr_id = A.adr_id "
        "where length(A.adr_hardware) = 2 and A.adr_hardware <> 'KG'");
    // Integer division rounds the undocumented share down: 10 main groups at 25 percent lose 2 and
    // leave 8.
    EXPECT_EQ(mainsWithDocs, size.mainGroups - size.mainGroups * size.undocumentedMainPercent / 100);
    // The first two characters of a four-character id name its main group, so every main group
    // must have documents further down even if it has none itself.
    EXPECT_EQ(
        db.Count("select count(distinct substr(A.adr_hardware, 1, 2)) from ADR A join NAV_DAT N on N.adr_id = A.adr_id "
                 "where length(A.adr_hardware) = 4"),
        size.mainGroups);
    // Special tools: the largest model's first SW document, its sets' members, the tool every model uses.
    const std::string sw = db.Rows("select adr_id from ADR where adr_infotype = 'SW' and adr_variante = '" + largest +
                                   "' and adr_anchor = '' and adr_hardware = '10'")
                               .at(0);
    // A set counts as one link, whatever number of members it has.
    EXPECT_EQ(db.Count("select count(*) from ADR_LINK where adr_id = '" + sw + "'"), size.toolSets + size.singleTools);
    // Each set has a row for itself and one per member: 4 single tools and 2 sets of 3 members
    // make 4 + 2 * 4 = 12.
    EXPECT_EQ(db.Count("select count(*) from ADR_WSATZ"), size.singleTools + size.toolSets * (1 + size.setMembers));
    EXPECT_EQ(db.Count("select count(distinct A.adr_variante) from ADR_LINK L join ADR A on A.adr_id = L.adr_id "
                       "where L.lnk_anchor = 'T00001'"),
              size.models);
    std::string picture;
    ASSERT_TRUE(
        DecodeBinary(db.Rows("select image from MODELL_BILD where bildname = '" + largest + ".jpg'").at(0), picture));
    // FF D8 are the first bytes of a JPEG file.
    EXPECT_EQ(picture.rfind("\xFF\xD8", 0), 0u);
  }

  // The huge documents (language 01): their UTF-16 sizes, the find hits and the picture sections.
  CLargeDb db(a + "/Datas/Tessid/Tessid01.db3");

  // Search rows of running text: the function words in most rows, thousands of words in one row only.
  std::map<std::string, std::set<size_t>> rowsOf;
  // Builds an index from word to the rows it occurs in. The set holds row numbers, so a word
  // repeated within one row still counts once.
  const auto contents = db.Rows("select content from ADR_CONTENT_SEARCH");
  for (size_t r = 0; r < contents.size(); ++r) {
    std::istringstream words(contents[r]);
    for (std::string w; words >> w;) rowsOf[w].insert(r);
  }
  size_t single = 0;
  for (const auto& [word, in] : rowsOf) single += in.size() == 1;
  // A missing word gives an empty set here, and the check fails.
  EXPECT_GT(rowsOf["die"].size(), contents.size() / 2);
  EXPECT_GT(rowsOf.size(), 3000u);
  EXPECT_GT(single, rowsOf.size() / 3);
  // Anchors are compared and sorted as text; this order must match that of size.hugeDocuments,
  // which is indexed in step with it below.
  const auto huge = db.Rows(
      "select C.xml from ADR A join ADR_CONTENT C on C.adr_id = A.adr_id where A.adr_anchor >= '9001' "
      "and A.adr_variante = '" +
      largest + "' order by A.adr_anchor");
  ASSERT_EQ(huge.size(), size.hugeDocuments.size());
  for (size_t i = 0; i < huge.size(); ++i) {
    const std::string utf16 = Utf16Of(huge[i]);
    // Both sides count bytes, not characters; UTF-16 takes at least two bytes for each.
    EXPECT_GE(utf16.size(), size.hugeDocuments[i]) << i;
    EXPECT_EQ(CheckDocumentXml(utf16), "") << i;
    std::string text;
    ASSERT_TRUE(Utf16LeToUtf8(utf16, text));
    // The first huge document carries the search hits and the second the picture sections; later
    // ones are checked for size and validity alone.
    if (i == 0) {
      EXPECT_GE(Occurrences(text, "Schraube"), static_cast<size_t>(size.hugeHits));
    } else if (i == 1) {
      EXPECT_EQ(Occurrences(text, "STYLE=\"bildsch\""), static_cast<size_t>(size.hugePictureSections));
    }
  }
  EXPECT_EQ(db.Count("select count(*) from HTML_IMAGES"), size.htmlImages + 2);

  // Files: block-packed program texts, the plan folder with its description, the settings file, the TIFF.
  const std::string prg = ReadBytes(fs::path(a) / "Datas/Fennox/Prgtxt01.dat");
  // Stops the test before the read at offset 3 could run past a file that is too short.
  ASSERT_GE(prg.size(), 19u);
  EXPECT_EQ(PakLe32(prg, 3), 16384u);
  std::string texts;
  // Unpacked by the tests' own reference reader, so the size and line end below are those of the
  // plain text.
  ASSERT_TRUE(ReadPakReference(prg, texts));
  EXPECT_GE(texts.size(), size.programTextFileBytes);
  EXPECT_EQ(texts.compare(texts.size() - 2, 2, "\r\n"), 0);
  const fs::path plans = fs::path(a) / "Datas/Tessid/Qor-Pelvanor/W-PLAN" / largest / "01";
  EXPECT_EQ(Occurrences(ReadBytes(plans / (largest + ".dat")), ".pdf:"), static_cast<size_t>(size.planPdfs));
  size_t pdfs = 0;
  // The description file lies in the same folder, so only the .pdf extension is counted.
  for (const auto& e : fs::directory_iterator(plans)) pdfs += e.path().extension() == ".pdf";
  EXPECT_EQ(pdfs, static_cast<size_t>(size.planPdfs));
  // The first section has no line break before it, hence one less.
  EXPECT_EQ(Occurrences(ReadBytes(fs::path(a) / "Settings/TessidDB.ini"), "\r\n["),
            static_cast<size_t>(size.iniSections - 1));
  // The TIFF may fall up to a tenth short of the size asked for.
  EXPECT_GE(fs::file_size(fs::path(a) / "Datas/Mod_Bild" / (LargeModelKey(2) + ".tif")), size.tiffBytes * 9 / 10);
}
