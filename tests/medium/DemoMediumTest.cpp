/*
 * Builds a demo medium and checks it from outside: its files on disk, and its SQLite databases,
 * one for each of four languages. The tests share one medium and open its databases read-only; the
 * one that needs a second medium builds it in a temporary folder. Values read from a database are
 * raw bytes, which the tests pass on to the codecs when they hold encoded binary data or packed
 * documents. Fill turns statement templates into runnable SQL, so that the queries can be tried in
 * the wording the program uses.
 */
#include "medium/BinaryCodec.h"
#include "medium/ContentForm.h"
#include "medium/DemoMedium.h"
#include "medium/DemoWords.h"
#include "medium/SelfCheck.h"
#include "medium/SharedDemoMedium.h"
#include "medium/TextCodec.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include "PakReference.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>

using namespace medium;
namespace fs = std::filesystem;

namespace {

// The program's statement text: "%d" is 1, each '%s' a quoted value (inner quotes doubled).
std::string Fill(const std::string& sql, std::initializer_list<std::string> values)
{
  // Substituted values go straight to the output and are not scanned again, so a value that itself
  // contains %d or '%s' stays as it is. For example "a = %d and b = '%s'" with the value O'K gives
  // "a = 1 and b = 'O''K'".
  std::string out;
  auto v = values.begin();
  for (size_t i = 0; i < sql.size(); ++i) {
    // compare() stops at the end of the string, so looking two or four characters ahead near the
    // end is only a mismatch and no overrun.
    if (sql.compare(i, 2, "%d") == 0) {
      out += "1";
      // The loop's own step skips the other character of the placeholder; the four characters of
      // '%s' need three extra steps in the same way.
      ++i;
    } else if (sql.compare(i, 4, "'%s'") == 0) {
      // Together with the check after the loop this ties the number of values to the number of
      // '%s': a value missing or left over stops the test instead of running a statement with
      // shifted conditions. A %d takes no value from the list.
      if (v == values.end()) throw std::invalid_argument("too few values for " + sql);
      out += "'";
      for (char c : *v++) out += c == '\'' ? std::string("''") : std::string(1, c);
      out += "'";
      i += 3;
    } else {
      out += sql[i];
    }
  }
  if (v != values.end()) throw std::invalid_argument("too many values for " + sql);
  return out;
}

// Owns one SQLite connection for the life of the object and hands out query results as copied
// strings, so rows stay valid after the statement, and even the connection, is gone. That allows a
// temporary CReadOnlyDb for a single query.
class CReadOnlyDb {
public:
  explicit CReadOnlyDb(const std::string& path)
  {
    // Without the create flag a missing database is an error and no new empty file. NOMUTEX leaves
    // out SQLite's lock on the connection, so one object must not be used by two threads at a
    // time.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path);
    // While another connection holds a lock, a query is retried for up to 60 seconds before it
    // fails as busy.
    sqlite3_busy_timeout(m_db, 60000);
  }
  // sqlite3_close refuses while statements are open; Rows finalizes its own before it returns, so
  // none is left here.
  ~CReadOnlyDb() { sqlite3_close(m_db); }
  // Rows of the first column (texts; BLOBs decoded as text too); throws with the message on an error.
  std::vector<std::string> Rows(const std::string& sql)
  {
    sqlite3_stmt* st = nullptr;
    // The length -1 reads the text up to its terminating zero. No tail pointer is asked for, so
    // only the first statement of the text would run.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      // The pointer is null for NULL and for a BLOB of no bytes, and both become an empty string:
      // callers cannot tell them apart. Numbers arrive as their decimal text, which is why counts
      // are compared as strings or go through std::stoi.
      const void* p = sqlite3_column_count(st) ? sqlite3_column_blob(st, 0) : nullptr;
      // The length is taken after the pointer, since fetching the value may convert it first.
      // Passing it explicitly keeps zero bytes inside a BLOB; without it the string would end at
      // the first one.
      rows.emplace_back(p ? std::string(static_cast<const char*>(p), sqlite3_column_bytes(st, 0)) : std::string());
    }
    sqlite3_finalize(st);
    // The step loop ends on the last row as well as on an error, and only SQLITE_DONE means that
    // all rows were read. Throwing here keeps a partial result from passing as a complete one.
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
    return rows;
  }

private:
  sqlite3* m_db = nullptr;
};

// One demo medium for the whole process: building it is the slow part.
class DemoMediumTest : public ::testing::Test {
protected:
  // The medium is shared by the tests of this process, so a test must not write below this folder;
  // a changed file would show up as a failure in some other test.
  static std::string Root() { return SharedDemoMedium(); }
  // For "01" this is Datas/Tessid/Tessid01.db3 below the root. The language code is also the value
  // found in the language columns.
  static std::string Db(const std::string& lang) { return Root() + "/Datas/Tessid/Tessid" + lang + ".db3"; }
};

}  // namespace

TEST_F(DemoMediumTest, SelfChecksPass)
{
  const auto problems = CheckMedium(Root());
  // Each problem becomes a failure of its own without ending the test, so one run lists them all.
  for (const auto& p : problems) ADD_FAILURE() << p;
  for (const char* lang : {"01", "02", "08", "16"}) EXPECT_TRUE(fs::is_regular_file(Db(lang))) << lang;
  // A write-ahead log left beside the database could hold pages that the .db3 file itself lacks;
  // the database has to be complete in one file.
  EXPECT_FALSE(fs::exists(Db("01") + "-wal"));
}

// Builds a second medium with default options and compares it with the shared one file by file.
// Anything that differs from build to build, such as a time or a random value written to a file,
// makes this fail.
TEST_F(DemoMediumTest, SameOptionsGiveTheSameBytes)
{
  CTempDir other;
  const std::string root2 = (other.Path() / "medium").string();
  BuildDemoMedium(root2, SMediumOptions{});
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(Root())) {
    if (!e.is_regular_file()) continue;
    // The path below the root is the key that pairs a file with its counterpart in the other tree.
    const fs::path rel = fs::relative(e.path(), Root());
    // Ends the test when the counterpart is missing, before its bytes are asked for.
    ASSERT_TRUE(fs::is_regular_file(fs::path(root2) / rel)) << rel;
    EXPECT_EQ(ReadBytes(e.path()), ReadBytes(fs::path(root2) / rel)) << rel;
    ++files;
  }
  size_t files2 = 0;
  // The loop above finds files missing from the second tree, but not extra ones there. As each
  // file of the first has its counterpart, equal counts mean that both trees hold the same set of
  // files.
  for (const auto& e : fs::recursive_directory_iterator(root2)) files2 += e.is_regular_file();
  EXPECT_EQ(files, files2);
}

// Tries the statements against the German database with values known to be in the demo data. A
// misspelt column, a missing table or a join without partners shows up either as an exception from
// Rows or as an empty result.
TEST_F(DemoMediumTest, EveryQuotedStatementRunsAndFindsRows)
{
  CReadOnlyDb db(Db("01"));
  for (const char* p : {"pragma page_size = 32768;", "pragma cache_size = 80;", "pragma synchronous = off;",
                        "pragma temp_store = memory;"})
    EXPECT_NO_THROW(db.Rows(p)) << p;

  // The ids are looked up by address instead of being written into the test, so renumbering the
  // ADR rows does no harm. at(0) throws when the address is missing, which fails the test before
  // the statements that need the id.
  const std::string pos = db.Rows(
                                "select adr_id from ADR where adr_infotype = 'POS' and adr_hardware = '1110' and "
                                "adr_anchor = '0001' and adr_variante = 'K101'")
                              .at(0);
  const std::string b1 = db.Rows("select adr_id from ADR where adr_infotype = 'BST' and adr_anchor = 'B1'").at(0);

  // Values stand in the order of the '%s' in the text. The union takes its four values twice, once
  // for each half, and an empty value gives '', which matches rows whose anchor is the empty
  // string. Values such as k101.JPG and T001.XML go into comparisons with upper() on both sides,
  // so their case need not match the stored one. Statements written without Fill have their values
  // in the text already.
  const std::vector<std::string> statements = {
      Fill("select count(*) from sqlite_master where type='table' and name='%s'", {"APP"}),
      Fill("select TEXT_PRG.prg_text_id, TEXT_PRG.prg_text from TEXT_PRG where (TEXT_PRG.app_id = %d) and "
           "(TEXT_PRG.language = '%s');",
           {"07"}),
      Fill("select TEXT_PRG.prg_text_id, TEXT_PRG.prg_text from TEXT_PRG where (TEXT_PRG.app_id = %d) and "
           "(TEXT_PRG.language = '01');",
           {}),
      Fill("select APP.app_title, APP.app_publication_date, APP.app_version from APP where (APP.app_id = %d);", {}),
      Fill("select TYPSCHLUESSEL.leittyp, MODELL.modell_reihe, MODELL.typschl, MODELL.modell_bezeichnung, "
           "MODELL.modell_bild, MODELL.rowid from MODELL left join TYPSCHLUESSEL on (MODELL.app_id = "
           "TYPSCHLUESSEL.app_id) and (MODELL.typschl = TYPSCHLUESSEL.typschl) where (MODELL.app_id = %d) and "
           "(MODELL.language = '%s') order by 6;",
           {"01"}),
      Fill("Select A.adr_variante FROM ADR_LINK as L inner join ADR as A on L.adr_id = A.adr_id and L.app_id = "
           "A.app_id where L.app_id = %d and L.lnk_infotype = '%s' and L.lnk_hardware = '%s' and L.lnk_language = '%s' "
           "and L.lnk_anchor = '%s' union Select A2.adr_variante FROM ((ADR_LINK as L inner join ADR as A on L.app_id "
           "= A.app_id and L.adr_id = A.adr_id) inner join ADR_LINK as L2 on A.app_id = L2.app_id and L2.lnk_infotype "
           "= A.adr_infotype and L2.lnk_hardware = A.adr_hardware and L2.lnk_language = A.adr_language and "
           "L2.lnk_anchor = A.adr_anchor and L2.lnk_variante = A.adr_variante)  inner join ADR as A2 on L2.adr_id = "
           "A2.adr_id and L2.app_id = A2.app_id where L.app_id = %d and L.lnk_infotype = '%s' and L.lnk_hardware = "
           "'%s' and L.lnk_language = '%s' and L.lnk_anchor = '%s' order by 1;",
           {"SPEZW", "11", "01", "T002", "SPEZW", "11", "01", "T002"}),
      Fill("select TYPSCHLUESSEL.leittyp, MODELL.modell_reihe, MODELL.typschl, MODELL.modell_bezeichnung, "
           "MODELL.modell_bild from MODELL left join TYPSCHLUESSEL on (MODELL.app_id = TYPSCHLUESSEL.app_id) and "
           "(MODELL.typschl = TYPSCHLUESSEL.typschl) where (MODELL.app_id = %d) and (MODELL.language = '%s') and "
           "(MODELL.typschl = '%s');",
           {"01", "K102"}),
      Fill("SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.file_name "
           "FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where (A.app_id = %d) "
           "and (A.adr_variante = '%s') and (A.adr_language = '%s');",
           {"K101", "01"}),
      Fill("SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.file_name "
           "FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where (A.app_id = %d) "
           "and (A.adr_variante = '%s') and (A.adr_language = '%s') and (A.adr_anchor = '%s');",
           {"K101", "01", "0001"}),
      Fill("SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.file_name "
           "FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where (A.app_id = %d) "
           "and (A.adr_hardware = '%s') and (A.adr_variante = '%s') and (A.adr_language = '%s') and (A.adr_anchor = "
           "'%s');",
           {"1110", "K101", "01", "0001"}),
      Fill("SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_variante, A.adr_language, A.adr_anchor, N.file_name "
           "FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id = A.adr_id where (A.app_id = %d) "
           "and (A.adr_hardware = '%s') and (A.adr_variante = '%s') and (A.adr_language = '%s');",
           {"KG", "K101", "01"}),
      Fill("select NG.nav_infotype, NG.nav_hardware, NG.nav_variante, NG.nav_language, NG.nav_anchor from ADR_NAV_GUL "
           "NG inner join ADR A on NG.adr_id = A.adr_id and A.app_id = NG.app_id where A.app_id = %d and A.adr_id = "
           "'%s';",
           {pos}),
      Fill("select distinct A.adr_id from ADR A inner join ADR_NAV_GUL NG on A.app_id = NG.app_id and A.adr_infotype = "
           "NG.nav_infotype and A.adr_hardware = NG.nav_hardware and A.adr_variante = NG.nav_variante and "
           "A.adr_language = NG.nav_language and A.adr_anchor = NG.nav_anchor where A.app_id = %d and adr_infotype = "
           "'%s' and adr_hardware = '%s' and adr_variante = '%s' and adr_language = '%s' and adr_anchor = '%s';",
           {"BST", "GUL", "K101", "01", "B1"}),
      Fill("select TG.title, TG.description, TG.bau_from, TG.bau_to, TG.infotype_id from TEXT_GUL TG inner join ADR A "
           "on TG.adr_id = A.adr_id and A.app_id = TG.app_id where A.app_id = %d and A.adr_id = '%s';",
           {b1}),
      Fill("SELECT A.adr_id, A.adr_infotype, A.adr_hardware, A.adr_anchor, P.description, P.basis_gueltig, P.plus_pos "
           "FROM TEXT_POS as P inner join ADR as A on P.app_id = A.app_id and P.adr_id = A.adr_id where (A.app_id = "
           "%d) and (A.adr_language = '%s') and (A.adr_variante = '%s');",
           {"01", "K101"}),
      Fill("select N.file_name from NAV_DAT N inner join ADR A on N.adr_id = A.adr_id and A.app_id = N.app_id where "
           "A.app_id = %d and A.adr_id = '%s';",
           {pos}),
      Fill("SELECT A.adr_id, A.adr_infotype, A.adr_hardware FROM NAV_DAT as N inner join ADR as A on N.app_id = "
           "A.app_id and N.adr_id = A.adr_id where (A.app_id = %d) and (A.adr_variante = '%s') and (A.adr_language = "
           "'%s');",
           {"K102", "01"}),
      "select distinct TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, T.description from ((ADR "
      "as A inner join NAV_DAT as N on A.adr_id = N.adr_id and A.app_id = N.app_id) inner join TREE as TREE on "
      "A.app_id = TREE.app_id and A.adr_hardware = TREE.id) left join TEXT_HW as T on A.adr_hardware = T.hw and "
      "T.app_id = A.app_id and A.adr_language = T.language where A.app_id = 1 and A.adr_language = '01' and TREE.axe = "
      "'HW' order by 4;",
      "select TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, H.description from TREE as TREE "
      "left join TEXT_HW as H on TREE.id = H.hw and TREE.app_id = H.app_id and H.language = '01' where TREE.app_id = 1 "
      "and TREE.axe = 'HW' and TREE.id = '34' order by 1, 2;",
      Fill("Select A.adr_id FROM ADR as A where (A.app_id = %d) and A.adr_infotype = '%s' and A.adr_hardware = '%s' "
           "and (A.adr_variante = '%s') and (A.adr_language = '%s') and A.adr_anchor = '%s';",
           {"POS", "1110", "K101", "01", "0001"}),
      Fill("select NG.nav_infotype, NG.nav_hardware, NG.nav_variante, NG.nav_language, NG.nav_anchor, Ng.nav_parent, "
           "NG.nav_child, NG.nav_clause, NG.nav_negation, NG.nav_first_level_gultig, title, description, bau_from, "
           "bau_to, au_nr, infotype_id, vin_info from ((ADR_NAV_GUL NG inner join ADR A on NG.adr_id = A.adr_id and "
           "A.app_id = NG.app_id) left join ADR A2 on NG.nav_infotype = A2.adr_infotype and NG.nav_hardware = "
           "A2.adr_hardware and NG.nav_variante = A2.adr_variante and NG.nav_language =A2.adr_language and "
           "NG.nav_anchor = A2.adr_anchor) left join TEXT_GUL on A2.adr_id = TEXT_GUL.adr_id where A.app_id = %d and "
           "A.adr_id = '%s' order by 6,7,8;",
           {pos}),
      Fill("select ADR_CONTENT.xml from ADR inner join ADR_CONTENT on (ADR.app_id = ADR_CONTENT.app_id) and "
           "(ADR.adr_id = ADR_CONTENT.adr_id) where (ADR.app_id = %d) and (ADR.adr_language = '%s') and "
           "(ADR.adr_infotype = '%s') and (ADR.adr_hardware = '%s') and (ADR.adr_variante = '%s') and "
           "(upper(ADR.adr_anchor) = upper('%s')) and (upper(ADR_CONTENT.file_name) = upper('%s'));",
           {"01", "POS", "1110", "K101", "0001", "pos.xml"}),
      Fill("select ADR_CONTENT.xml from ADR inner join ADR_CONTENT on (ADR.app_id = ADR_CONTENT.app_id) and "
           "(ADR.adr_id = ADR_CONTENT.adr_id) where (ADR.app_id = %d) and (ADR.adr_language = '%s') and "
           "(ADR.adr_infotype = '%s') and (ADR.adr_hardware = '%s') and (ADR.adr_variante = '%s') and "
           "(upper(ADR.adr_anchor) = upper('%s')) and (upper(ADR_CONTENT.file_name) = upper('%s'));",
           {"01", "SPEZW", "11", "ALLE", "", "T001.XML"}),
      Fill("select HTML_IMAGES.image_name, HTML_IMAGES.image from HTML_IMAGES where (HTML_IMAGES.app_id = %d);", {}),
      Fill("select HTML.html from HTML where (HTML.app_id = %d) and (HTML.language = '%s') and (upper(HTML.filename) = "
           "upper('HINWEIS'));",
           {"01"}),
      Fill("select HTML.html from HTML where (HTML.app_id = %d) and (HTML.language = '%s') and (upper(HTML.filename) = "
           "upper('VORWORT'));",
           {"01"}),
      Fill("select image from MODELL_BILD where (app_id = %d) and (upper(bildname) = upper('%s'));", {"k101.JPG"}),
      Fill("SELECT A.adr_id, A.adr_infotype FROM NAV_DAT as N inner join ADR as A on N.app_id = A.app_id and N.adr_id "
           "= A.adr_id where (A.app_id = %d) and (A.adr_variante = '%s') and (A.adr_language = '%s');",
           {"K201", "01"}),
      Fill("select LICENSING_CONDITION.lic from LICENSING_CONDITION where (LICENSING_CONDITION.app_id = %d) and "
           "(LICENSING_CONDITION.language = '%s');",
           {"01"}),
      Fill("select MODELL.typschl, MODELL.modell_bezeichnung from MODELL where (MODELL.app_id = %d) and "
           "(MODELL.language = '%s');",
           {"01"}),
      Fill("select MODELL.modell_bezeichnung from MODELL where (MODELL.app_id = %d) and (MODELL.language = '%s') and "
           "(MODELL.typschl = '%s');",
           {"01", "K102"}),
      Fill(
          "Select L.adr_id, L.lnk_infotype, L.lnk_hardware, L.lnk_variante, L.lnk_language, L.lnk_anchor, AA.adr_id, "
          "W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel, W.wsatz_bild, ND.file_name, B.filename "
          "FROM ((((ADR_LINK as L inner join ADR as A on L.app_id = A.app_id and L.adr_id = A.adr_id) inner join ADR "
          "as AA on AA.app_id = L.app_id and AA.adr_infotype = L.lnk_infotype and AA.adr_hardware = L.lnk_hardware and "
          "AA.adr_variante = L.lnk_variante and AA.adr_language = L.lnk_language and AA.adr_anchor = L.lnk_anchor) "
          "inner join ADR_WSATZ as W on W.app_id = AA.app_id and AA.adr_id = W.adr_id) left join ADR_SWBILD as B on "
          "W.app_id = B.app_id and W.adr_id = B.adr_id) left join NAV_DAT as ND on AA.adr_id = ND.adr_id and ND.app_id "
          "= AA.app_id where (A.app_id = %d) and A.adr_infotype = '%s' and A.adr_hardware = '%s' and (A.adr_variante = "
          "'%s') and (A.adr_language = '%s') and A.adr_anchor = '%s' and L.lnk_language = '%s';",
          {"SW", "11", "K101", "01", "", "01"}),
      Fill("Select L.adr_id, L.lnk_infotype, L.lnk_hardware, L.lnk_variante, L.lnk_language, L.lnk_anchor, AA.adr_id, "
           "W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel, W.wsatz_bild, ND.file_name, B.filename "
           "FROM ((((ADR_LINK as L inner join ADR as A on L.app_id = A.app_id and L.adr_id = A.adr_id) inner join ADR "
           "as AA on AA.app_id = L.app_id and AA.adr_infotype = L.lnk_infotype and AA.adr_hardware = L.lnk_hardware "
           "and AA.adr_variante = L.lnk_variante and AA.adr_language = L.lnk_language and AA.adr_anchor = "
           "L.lnk_anchor) inner join ADR_WSATZ as W on W.app_id = AA.app_id and AA.adr_id = W.adr_id) left join "
           "ADR_SWBILD as B on W.app_id = B.app_id and W.adr_id = B.adr_id) left join NAV_DAT as ND on AA.adr_id = "
           "ND.adr_id and ND.app_id = AA.app_id where (A.app_id = %d) and A.adr_infotype = '%s' and A.adr_hardware = "
           "'%s' and (A.adr_language = '%s') and A.adr_anchor = '%s' and L.lnk_language = '%s';",
           {"SW", "11", "01", "", "01"}),
      Fill("Select L.adr_id, L.lnk_infotype, L.lnk_hardware, L.lnk_variante, L.lnk_language, L.lnk_anchor, AA.adr_id, "
           "W.wsatz_nr, W.wsatz_description, W.wsatz_bestellnr, W.wsatz_tafel, W.wsatz_bild, N.file_name, B.filename "
           "FROM ((((ADR_LINK as L inner join ADR as A on L.app_id = A.app_id and L.adr_id = A.adr_id) inner join ADR "
           "as AA on AA.adr_infotype = L.lnk_infotype and AA.adr_hardware = L.lnk_hardware and AA.adr_variante = "
           "L.lnk_variante and AA.adr_language = L.lnk_language and AA.adr_anchor = L.lnk_anchor) inner join ADR_WSATZ "
           "as W on W.app_id = AA.app_id and W.adr_id = AA.adr_id) left join NAV_DAT as N on N.app_id = AA.app_id and "
           "N.adr_id = AA.adr_id) left join ADR_SWBILD as B on W.app_id = B.app_id and W.adr_id = B.adr_id where "
           "A.app_id = %d and A.adr_infotype = '%s' and A.adr_hardware = '%s' and A.adr_variante = '%s' and "
           "A.adr_language = '%s' and A.adr_anchor = '%s' and L.lnk_infotype = 'SPEZW';",
           {"WSATZ", "11", "ALLE", "01", "WS01"}),
      "SELECT content, adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, rowid, doctitle FROM "
      "ADR_CONTENT_SEARCH WHERE ADR_CONTENT_SEARCH MATCH 'adr_variante:K101 adr_hardware:11*' AND (content LIKE "
      "'%Schraube%')",
  };
  // The failure message carries the filled statement, which can be pasted into an SQLite shell as
  // it stands.
  for (const auto& sql : statements) EXPECT_FALSE(db.Rows(sql).empty()) << sql;
}

// Pins down the rows that other checks and the demo scenarios rely on: the order of the models,
// the special picture bytes, the content forms, the search hits and the validity tree. A change to
// the demo data that drops one of these special cases fails here by name.
TEST_F(DemoMediumTest, ScenarioDataAsDescribed)
{
  CReadOnlyDb db(Db("01"));
  // Models in list order; the all-models entry first, K401 without a lead type.
  EXPECT_EQ(db.Rows("select typschl from MODELL order by rowid"),
            (std::vector<std::string>{"MODELLE", "K101", "K102", "K201", "K301", "K401"}));
  // The model list reaches this table by a left join, so a model without a row here still appears
  // there, with NULL as its lead type.
  EXPECT_TRUE(db.Rows("select leittyp from TYPSCHLUESSEL where typschl = 'K401'").empty());
  // K102's picture is stored with bytes 00, 01 and 27 in it.
  std::string bmp;
  // Images are stored in the binary encoding and have to be decoded before their bytes mean
  // anything.
  ASSERT_TRUE(DecodeBinary(db.Rows("select image from MODELL_BILD where bildname = 'K102.bmp'").at(0), bmp));
  // rfind with position 0 can match only at the start, so it tests for a prefix; "BM" opens every
  // Windows bitmap.
  EXPECT_EQ(bmp.rfind("BM", 0), 0u);
  // These are the three values the encoding treats specially. If the picture lacked one, showing
  // it would no longer exercise that case.
  for (char c : {'\x00', '\x01', '\x27'}) EXPECT_NE(bmp.find(c), std::string::npos) << int(c);
  // Every content form occurs.
  std::set<std::string> forms;
  for (const auto& v : db.Rows("select xml from ADR_CONTENT")) {
    std::string c;
    ASSERT_TRUE(DecodeBinary(v, c));
    // Sorts by the first bytes. What has neither a pack mark nor a byte order mark counts as
    // plain, and a set keeps each name once, so the size 4 below means that each form occurred at
    // least once.
    forms.insert(c.rfind("+PAK", 0) == 0       ? "+PAK"
                 : c.rfind("PAK", 0) == 0      ? "PAK"
                 : c.rfind("\xFF\xFE", 0) == 0 ? "BOM"
                                               : "plain");
  }
  EXPECT_EQ(forms.size(), 4u);
  // Search: "Schraube" beyond the default limit of 30, upper and lower case forms of "Öl".
  EXPECT_GE(std::stoi(db.Rows("select count(*) from ADR_CONTENT_SEARCH where content like '%Schraube%'").at(0)), 40);
  EXPECT_FALSE(db.Rows("select rowid from ADR_CONTENT_SEARCH where content like '%Öl%'").empty());
  // SQLite's LIKE ignores case for ASCII letters only: %Öl% does not find "öl", so the two forms
  // need rows of their own.
  EXPECT_FALSE(db.Rows("select rowid from ADR_CONTENT_SEARCH where content like '%ölen%'").empty());
  EXPECT_FALSE(
      db.Rows("select rowid from ADR_CONTENT_SEARCH where filename = 'AD.XML' and adr_infotype = 'POS'").empty());
  // T002's model usage through links and sets: ALLE (no model row), K101, K102.
  // '07' texts live in the German database; program-text ids are zero-padded.
  EXPECT_FALSE(db.Rows("select prg_text from TEXT_PRG where language = '07' and prg_text_id = '3146'").empty());
  // The id is compared as text, so '153' would find nothing; exactly one row means that the id is
  // not defined twice for the language.
  EXPECT_EQ(db.Rows("select prg_text from TEXT_PRG where language = '01' and prg_text_id = '0153'").size(), 1u);
  // The validity tree of POS 1110/0001: 3 + 2 + 2 rows, first one an entry with a text.
  EXPECT_EQ(
      db.Rows(
          "select NG.nav_anchor from ADR_NAV_GUL NG join ADR A on A.adr_id = NG.adr_id where A.adr_infotype = 'POS' "
          "and A.adr_hardware = '1110' and A.adr_anchor = '0001' and A.adr_variante = 'K101' order by NG.rowid"),
      (std::vector<std::string>{"B1", "B2", "B3", "S507", "X", "B3", "R01"}));
  // No HTML rows in English.
  EXPECT_TRUE(CReadOnlyDb(Db("02")).Rows("select html from HTML").empty());
}

// The style sheet words the page's own controls in the language the document's root names, so every
// stored document names the language of its address there, among the root's attributes.
TEST_F(DemoMediumTest, EveryStoredDocumentNamesItsLanguageOnItsRoot)
{
  // Each language has a database of its own. The trace adds the language code to failures inside
  // the loop, which the messages do not name themselves.
  for (const std::string lang : {"01", "02", "08", "16"}) {
    SCOPED_TRACE(lang);
    CReadOnlyDb db(Db(lang));
    const auto stored = db.Rows(
        "select C.xml from ADR_CONTENT C join ADR A on A.app_id = C.app_id and A.adr_id = C.adr_id "
        "where C.app_id = 1 and A.adr_language = '" +
        lang + "'");
    // The inner join drops contents without an address, and the condition drops those of another
    // language. Equal counts show that neither kind exists, so the loop below really sees each
    // stored document of app_id 1.
    EXPECT_EQ(std::to_string(stored.size()), db.Rows("select count(*) from ADR_CONTENT where app_id = 1").at(0));
    ASSERT_FALSE(stored.empty());
    // Offending documents are counted and not reported singly, so a fault common to all of them
    // gives one message with the number and the first example.
    size_t without = 0;
    std::string first;  // the first root that names no or another language
    for (const std::string& value : stored) {
      std::string bytes, utf16, text;
      // Undoes the storage in reverse order: binary encoding, then the content form, then UTF-16
      // to UTF-8. Each step needs the result of the one before, so a failure ends the test.
      ASSERT_TRUE(DecodeBinary(value, bytes));
      ASSERT_TRUE(UnpackDocumentContent(bytes, utf16));
      ASSERT_TRUE(Utf16LeToUtf8(utf16, text));
      // The line break belongs to the search text: the root has to put its attributes on lines of
      // their own.
      const size_t root = text.find("<TAVEN-OUT\r\n");
      ASSERT_NE(root, std::string::npos);
      // Cuts from the opening bracket up to, but not including, the first closing one, so a
      // LANGUAGE attribute of an element further down cannot count for the root.
      const std::string tag = text.substr(root, text.find('>', root) - root);
      // With a line break on both sides the attribute has to fill a whole line, and a longer name
      // that ends in LANGUAGE does not match. The counter rises only when the search fails, and
      // first is set only while the count was still 0, so it keeps the first example.
      if (tag.find("\r\nLANGUAGE=\"" + lang + "\"\r\n") == std::string::npos && !without++) first = tag;
    }
    EXPECT_EQ(without, 0u) << "of " << stored.size() << ", first: " << first;
  }
}

// The user accepts the terms in the language chosen: every language has one terms row, in its own form.
TEST_F(DemoMediumTest, EveryLanguageHasItsTerms)
{
  struct SCase {
    const char* lang;
    std::string start;  // the first words as decoded
  };
  // The terms come in different forms: German and Russian in single-byte code pages, English in
  // plain ASCII, and language 08 as UTF-16 with a byte order mark. That start needs its length of
  // 8 spelled out, because the zero bytes would otherwise end the literal after the Q.
  const SCase cases[] = {
      {"01", "Nutzungsbedingungen f\xFCr"},
      {"02", "Terms of use"},
      {"08", std::string("\xFF\xFEQ\0o\0r\0", 8)},
      {"16", "\xD3\xF1\xEB\xEE\xE2\xE8\xFF "},  // "Условия" in code page 1251
  };
  for (const SCase& c : cases) {
    const auto rows =
        CReadOnlyDb(Db(c.lang))
            .Rows(Fill(
                "select LICENSING_CONDITION.lic from LICENSING_CONDITION where (LICENSING_CONDITION.app_id = %d) and "
                "(LICENSING_CONDITION.language = '%s');",
                {c.lang}));
    // No row would leave the user without terms, and two would leave it open which one is shown.
    ASSERT_EQ(rows.size(), 1u) << c.lang;
    std::string terms;
    // Decoding restores the stored bytes but converts no characters, so the starts are compared in
    // the language's own form.
    ASSERT_TRUE(DecodeBinary(rows[0], terms)) << c.lang;
    EXPECT_EQ(terms.rfind(c.start, 0), 0u) << c.lang << ": " << terms.substr(0, 40);
    // A matching start could be all there is; the length makes sure that a text follows it. It
    // counts bytes, so UTF-16 terms of 100 characters would not reach it.
    EXPECT_GT(terms.size(), 200u) << c.lang;
  }
}

// The publication title and the tool plates are shown as stored, without conversion: the medium
// holds them in the language's code page (the other reader texts are UTF-8).
TEST_F(DemoMediumTest, TextsShownAsStoredAreInTheLanguagesCodePage)
{
  for (const std::string lang : {"01", "02", "08", "16"}) {
    SCOPED_TRACE(lang);
    CReadOnlyDb db(Db(lang));
    std::string title, plate;
    // The expected bytes come from the same word list in UTF-8, converted here. A word with a
    // character outside the code page makes the conversion fail, and the test ends before
    // comparing.
    ASSERT_TRUE(Utf8ToCodePage(DemoWord("publisher", lang), CodePageOfLanguage(lang), title));
    // The blank at the end makes the plate word stand alone: a stored plate has to go on after it,
    // and a longer word with the same beginning does not pass.
    ASSERT_TRUE(Utf8ToCodePage(DemoWord("plate", lang) + " ", CodePageOfLanguage(lang), plate));
    // Comparing whole lists also demands that APP has exactly one row.
    EXPECT_EQ(db.Rows("select app_title from APP"), std::vector<std::string>{title});
    const auto plates = db.Rows("select distinct wsatz_tafel from ADR_WSATZ where wsatz_tafel <> ''");
    // Without this a medium with no plates at all would pass, as the loop below would have nothing
    // to compare.
    EXPECT_FALSE(plates.empty());
    for (const std::string& stored : plates) EXPECT_EQ(stored.rfind(plate, 0), 0u) << stored;
  }
}

// Covers the files beside the databases. Files that must be absent matter as much as those that
// must exist: they give the program cases in which a text file, a picture or a help page cannot be
// found.
TEST_F(DemoMediumTest, FilesOnDiskInTheirForms)
{
  const fs::path fennox = fs::path(Root()) / "Datas/Fennox";
  const std::string plain = ReadBytes(fennox / "Prgtxt01.dat");
  // A line holds the four-digit text id, then the text with no separator, then CR LF.
  EXPECT_NE(plain.find("0153Tessid Dokumentation\r\n"), std::string::npos);
  // The literal is split because a hex escape takes as many hex digits as follow: in one piece,
  // the c of "ck" would become part of the escape.
  EXPECT_NE(plain.find("Zur\xFC"
                       "ck"),
            std::string::npos);  // CP1252
  // Same kind of file in another form: UTF-16 with a byte order mark, where the German one has
  // single bytes.
  const std::string utf16 = ReadBytes(fennox / "Prgtxt02.dat");
  EXPECT_EQ(utf16.rfind("\xFF\xFE", 0), 0u);
  std::string ru;
  // The Russian file is packed, and its byte order mark shows only after unpacking.
  ASSERT_TRUE(ReadPakReference(ReadBytes(fennox / "Prgtxt16.dat"), ru));
  EXPECT_EQ(ru.rfind("\xFF\xFE", 0), 0u);
  std::string ruText;
  // Skips the two bytes of the byte order mark, so that only the text itself is converted.
  ASSERT_TRUE(Utf16LeToUtf8(ru.substr(2), ruText));
  EXPECT_NE(ruText.find("0153Документация Tessid\r\n"), std::string::npos);
  // Language 08 has a database but no such text file.
  EXPECT_FALSE(fs::exists(fennox / "Prgtxt08.dat"));

  const fs::path brand = fs::path(Root()) / "Datas/Tessid/Qor-Pelvanor";
  // Checks the signature and not just the name, so an empty or dummy file with the ending .pdf
  // does not pass.
  EXPECT_EQ(ReadBytes(brand / "W-PLAN/K101/01/a.pdf").rfind("%PDF-", 0), 0u);
  // K101 has its plan folder filled above, while K201 lacks this file; likewise T001 has a picture
  // below and T005 has none.
  EXPECT_FALSE(fs::exists(brand / "W-PLAN/K201/01/K201.dat"));
  EXPECT_TRUE(fs::exists(brand / "BILD-SW/T001.jpg"));
  EXPECT_FALSE(fs::exists(brand / "BILD-SW/T005.jpg"));
  EXPECT_TRUE(fs::exists(fs::path(Root()) / "Datas/Mod_Bild/K101.hyp"));
  EXPECT_TRUE(fs::exists(fs::path(Root()) / "Datas/Tessid/Xsl/Qor-Pelvanor-CD.xsl"));
  EXPECT_TRUE(fs::exists(fs::path(Root()) / "Help/01/Inhalt.htm"));
  // English help lacks this one page, whereas language 08 has no help folder at all: two different
  // ways for a page to be missing.
  EXPECT_FALSE(fs::exists(fs::path(Root()) / "Help/02/tesd_TD.htm"));
  EXPECT_FALSE(fs::exists(fs::path(Root()) / "Help/08"));
}
