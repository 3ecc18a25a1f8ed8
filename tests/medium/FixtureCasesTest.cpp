// The fixture makers write what they say: language sets, tree, validity and data faults, settings
// files, hot-spot files, plan folders and working folders.
#include "medium/DatabaseCases.h"
#include "medium/FileCases.h"
#include "medium/LanguageSets.h"
#include "medium/MediumDb.h"
#include "medium/SettingsFiles.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace medium;
namespace fs = std::filesystem;

namespace {

// Read-only view of a written database. The handle lives as long as the object, so a temporary CDb
// has closed the file again before the next statement writes the same path.
class CDb {
public:
  explicit CDb(const std::string& path)
  {
    // Without the create flag a missing file is an error here, not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path);
  }
  ~CDb() { sqlite3_close(m_db); }
  // Every row, columns joined by "|".
  std::vector<std::string> Rows(const std::string& sql)
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) row += "|";
        // NULL adds nothing, so it reads the same as an empty string. The separators stay:
        // "KG|21|HG|10|Kupplung|" is a row of six columns whose last one is empty.
        if (auto t = sqlite3_column_text(st, i)) row += reinterpret_cast<const char*>(t);
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
  }

private:
  sqlite3* m_db = nullptr;
};

using Rows = std::vector<std::string>;

// Starts from the documents in ADR, so only tree nodes that have a document of their own come
// back; distinct folds several documents of one node into one row. The left join keeps nodes
// without a TEXT_HW text. "order by 4" means TREE.sort.
const char* const kNavQuery =
    "select distinct TREE.parent_id, TREE.id, TREE.definition, TREE.sort, TREE.description, T.description from ((ADR "
    "as A "
    "inner join NAV_DAT as N on A.adr_id = N.adr_id and A.app_id = N.app_id) inner join TREE as TREE on A.app_id = "
    "TREE.app_id "
    "and A.adr_hardware = TREE.id) left join TEXT_HW as T on A.adr_hardware = T.hw and T.app_id = A.app_id and "
    "A.adr_language = T.language where A.app_id = 1 and A.adr_language = '01' and TREE.axe = 'HW' order by 4;";

// Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(FixtureCases, LanguageSets)
{
  CTempDir dir;
  const std::string root = dir.Path().string();
  struct Case {
    ELanguageSet set;
    std::vector<std::string> codes;
  };
  // The codes of each set are listed in ascending order, because the file names made from them are
  // compared with a sorted listing.
  const Case cases[] = {
      {ELanguageSet::Demo, {"01", "02", "08", "16"}}, {ELanguageSet::Without01, {"03", "05"}},
      {ELanguageSet::AboveNinetyNine, {"A1"}},        {ELanguageSet::None, {}},
      {ELanguageSet::RightToLeft69, {"01", "69"}},    {ELanguageSet::RightToLeft73, {"01", "73"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageSetCodes(c.set), c.codes);
    WriteLanguageSet(root, c.set);  // over the previous set: only this set's files remain
    std::vector<std::string> found;
    // The iterator throws when the folder is missing, so even the set without languages has to
    // leave an empty Tessid folder behind.
    for (const auto& e : fs::directory_iterator(root + "/Datas/Tessid")) found.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the comparison stable.
    std::sort(found.begin(), found.end());
    std::vector<std::string> want;
    for (const auto& code : c.codes) want.push_back("Tessid" + code + ".db3");
    EXPECT_EQ(found, want);
    for (const auto& code : c.codes) {
      CDb db(root + "/Datas/Tessid/Tessid" + code + ".db3");
      EXPECT_EQ(db.Rows("select count(*) from sqlite_master where type='table' and name='APP'"), Rows{"1"});
      // The text carries the language code, so a database filled with another language's texts
      // would show up here.
      EXPECT_EQ(db.Rows("select prg_text from TEXT_PRG where app_id = 1 and language = '" + code +
                        "' and prg_text_id = '0153'"),
                Rows{"Tessid " + code});
      // The extra parentheses around Rows keep the preprocessor from splitting the macro's
      // arguments at the comma inside the braces.
      EXPECT_EQ(db.Rows("select typschl from MODELL where language = '" + code + "' order by rowid"),
                (Rows{"MODELLE", "K101"}));
    }
  }

  const std::string path = dir / "Tessid16.db3";
  WriteProgramTextCase(path, "16", EProgramTextCase::FallbackRowsOnly);
  // The file is the one for language 16, yet its program texts are all stored under 01.
  EXPECT_EQ(CDb(path).Rows("select distinct language from TEXT_PRG"), Rows{"01"});
  WriteProgramTextCase(path, "16", EProgramTextCase::UnpaddedIds);
  // The pattern would match "0153" as well, so the single row "153" proves that the padded form is
  // gone.
  EXPECT_EQ(CDb(path).Rows("select prg_text_id from TEXT_PRG where prg_text_id like '%153'"), Rows{"153"});
}

TEST(FixtureCases, TreeValidityAndDataFaults)
{
  CTempDir dir;
  const std::string path = dir / "Tessid01.db3";
  struct TreeCase {
    ETreeCase c;
    std::string sql;
    Rows want;
  };
  // Each entry is one case, one query and the rows it must give; a case can appear more than once
  // to look at it from different sides. In OverflowLevel, 99 hangs below the four-digit 1110 and
  // has 9901 below it, while only 1110 and 9901 have documents. In UnfetchableAncestors a document
  // sits at 7710 although no node 77 exists. In LoopingParents A1 and B1 name each other as
  // parent, so climbing from either never reaches a root.
  const TreeCase trees[] = {
      // The program orders by the sort text: "10" comes before "9".
      {ETreeCase::SortNineAndTen, kNavQuery, {"KG|21|HG|10|Kupplung|", "KG|11|HG|9|Motor|"}},
      {ETreeCase::SortNineAndTen, "select id from TREE where parent_id = 'KG' order by sort", {"21", "11"}},
      {ETreeCase::ChildSortsBeforeParent,
       "select id from TREE where id in ('11', '1110') order by sort",
       {"1110", "11"}},
      {ETreeCase::OverflowLevel,
       "select parent_id || '>' || id from TREE where id in ('99', '9901') order by id",
       {"1110>99", "99>9901"}},
      {ETreeCase::OverflowLevel,
       "select A.adr_hardware from ADR A join NAV_DAT N on N.adr_id = A.adr_id order by 1",
       {"1110", "9901"}},
      {ETreeCase::UnfetchableAncestors, "select count(*) from TREE where id = '77'", {"0"}},
      {ETreeCase::UnfetchableAncestors,
       "select id from TREE where id in (select adr_hardware from ADR) order by sort limit 1",
       {"7710"}},
      {ETreeCase::LoopingParents,
       "select id || '>' || parent_id from TREE where id in ('A1', 'B1') order by id",
       {"A1>B1", "B1>A1"}},
  };
  for (const auto& t : trees) {
    // Written anew for every entry, so no query sees what an earlier case left in the file.
    WriteTreeCase(path, t.c);
    EXPECT_EQ(CDb(path).Rows(t.sql), t.want) << t.sql;
  }

  // The document's tree as the validity loader reads it: kind, anchor, parent, child, and the entry's title.
  const std::string tree =
      "select NG.nav_infotype || '/' || NG.nav_anchor || '/' || NG.nav_parent || '/' || NG.nav_child || '/' || "
      "ifnull(TEXT_GUL.title, '') from ((ADR_NAV_GUL NG inner join ADR A on NG.adr_id = A.adr_id and A.app_id = "
      "NG.app_id) "
      "left join ADR A2 on NG.nav_infotype = A2.adr_infotype and NG.nav_hardware = A2.adr_hardware and NG.nav_variante "
      "= "
      "A2.adr_variante and NG.nav_language = A2.adr_language and NG.nav_anchor = A2.adr_anchor) left join TEXT_GUL on "
      "A2.adr_id = TEXT_GUL.adr_id where A.app_id = 1 and A.adr_infotype = 'POS' and A.adr_hardware = '1110' order by "
      "NG.nav_parent, NG.nav_child, NG.nav_clause, 1";
  // The entry that each validity case lists first, in the form kind/anchor/parent/child/title:
  // parent 0, child 1.
  const std::string b1 = "BST/B1/0000000000/0000000001/Baustand bis 12/2009";
  struct ValidityCase {
    EValidityCase c;
    Rows want;
  };
  // Each case adds to or replaces the plain tree in one respect. EntryWithTwoTexts gives two rows
  // for one entry, equal up to the title, since the joins repeat the entry for each text.
  // LowerCaseOpenAnchor has no title and ends in "/": ifnull is needed there, because joining NULL
  // with || would make the whole row NULL. Column 1 is the last sort key, so rows that tie on
  // parent, child and clause still come in a fixed order.
  const ValidityCase validity[] = {
      {EValidityCase::ParentSortsAfterOwn, {b1, "BST/B2/0000000005/0000000002/Baustand 01/2010-06/2011"}},
      {EValidityCase::EntryWithTwoTexts,
       {b1, "BST/B9/0000000000/0000000001/Baustand B9 erste", "BST/B9/0000000000/0000000001/Baustand B9 zweite"}},
      {EValidityCase::LowerCaseKind, {b1, "sa/S507/0000000000/0000000001/ABS"}},
      {EValidityCase::KindWithTrailingBlank, {b1, "BST /B3/0000000000/0000000001/Baustand ab 07/2011"}},
      {EValidityCase::LowerCaseOpenAnchor, {b1, "BST/x/0000000000/0000000001/"}},
      {EValidityCase::LongerUpdateKind, {b1, "BST-UPDATE2/R02/0000000000/0000000001/Nachruestung 2"}},
      {EValidityCase::DefaultEntryRefused, {b1, "BST/Serienstand/0000000000/0000000001/Serienstand"}},
  };
  // The tree query has 1110 written into its where clause, so the document the cases are made for
  // must have that hardware.
  EXPECT_EQ(ValidityCaseDocument().hardware, "1110");
  for (const auto& v : validity) {
    WriteValidityCase(path, v.c);
    EXPECT_EQ(CDb(path).Rows(tree), v.want) << static_cast<int>(v.c);
  }
  // Depends on the order of the list above: the file still holds its last case,
  // DefaultEntryRefused. Program text 3159 must equal the anchor and title of that case's entry.
  EXPECT_EQ(CDb(path).Rows("select prg_text from TEXT_PRG where prg_text_id = '3159'"), Rows{"Serienstand"});

  WriteDataCase(path, EDataCase::IgnoredAppId);
  {
    // The inner block ends the connection before the next case writes the same file.
    CDb db(path);
    // Walks the schema itself, so a table added there is checked without changing this test.
    for (const auto& ddl : CMediumDb::SchemaStatements()) {
      // The statement for a virtual table has one more word before the name, so the fixed offset
      // below would not fit.
      if (ddl.find("VIRTUAL") != std::string::npos) continue;
      // "CREATE TABLE " is 13 characters long and the name runs up to the first bracket. With
      // "CREATE TABLE APP(" the bracket is at 16, so 16 - 13 = 3 characters give "APP".
      const std::string table = ddl.substr(13, ddl.find('(') - 13);
      // The comparison yields 1 or 0 in SQLite, so the number of rows does not matter, only that
      // there are some.
      EXPECT_EQ(db.Rows("select count(*) > 0 from " + table + " where app_id = 2"), Rows{"1"}) << table;
    }
    EXPECT_EQ(db.Rows("select count(*) from APP where app_id = 1"), Rows{"1"});
  }
  WriteDataCase(path, EDataCase::Quotes);
  {
    CDb db(path);
    // The stored values contain a single quote. Inside an SQL literal it is written twice, so
    // 'K''01' below looks for K'01.
    EXPECT_EQ(db.Rows("select adr_anchor from ADR where adr_infotype = 'POS'"), Rows{"00'1"});
    EXPECT_EQ(db.Rows("select leittyp from TYPSCHLUESSEL where typschl = 'K''01'"), Rows{"K'01"});
    EXPECT_EQ(db.Rows("select count(*) from ADR_CONTENT_SEARCH where content like '%O''Ring%'"), Rows{"1"});
  }
  WriteDataCase(path, EDataCase::ToolLinks);
  {
    CDb db(path);
    // count(L.adr_id) skips the NULL that the left join gives a document without links, so 11
    // shows 0; count(*) would show 1.
    EXPECT_EQ(db.Rows("select A.adr_hardware, count(L.adr_id) from ADR A left join ADR_LINK L on L.adr_id = A.adr_id "
                      "where A.adr_infotype = 'SW' group by 1 order by 1"),
              (Rows{"11|0", "21|3"}));
    // Two and one make the three links counted for document 21, so the unknown kind XYZ is among
    // them.
    EXPECT_EQ(db.Rows("select lnk_infotype, count(*) from ADR_LINK group by 1 order by 1"), (Rows{"SPEZW|2", "XYZ|1"}));
  }
}

TEST(FixtureCases, SettingsFiles)
{
  struct Case {
    ESettingsCase c;
    std::vector<std::string> contains;
    // How often "2015{}{" occurs, not how many such sections there are: in TypeIdInsideName the
    // name "[92015{}{X]" contains it as well and brings the count to 2.
    size_t generalLayouts;
  };
  const Case cases[] = {
      {ESettingsCase::Standard,
       {"[2013{}{ModelInfo]\r\nBaustand=", "[2015{}{GeneralLayout]\r\nDesign=0\r\nStartScreen=1\r\n",
        "[2016{}{SpracheItem]\r\nPrgSprache=01\r\n"},
       1},
      {ESettingsCase::DuplicateGeneralLayout, {"PrgSprache=02\r\n", "SearchLimit=10\r\n"}, 2},
      {ESettingsCase::TypeIdInsideName, {"PrgSprache=02\r\n", "[92015{}{X]\r\n"}, 2},
      {ESettingsCase::ValuesWithSemicolon, {"ModellBez=K 1000 R; Sport;Notiz\r\n", "SearchLimit=50;x\r\n"}, 1},
      {ESettingsCase::KeysOutOfOrder, {"[2015{}{GeneralLayout]\r\nSearchLimit=30\r\nDefaultSprache=01\r\n"}, 1},
      {ESettingsCase::DesignDoubleZero, {"\r\nDesign=00\r\n"}, 1},
      {ESettingsCase::LineFeedsOnly, {"[2015{}{GeneralLayout]\nDesign=0\n"}, 1},
      {ESettingsCase::RightToLeft, {"PrgSprache=69\r\n"}, 1},
  };
  for (const auto& c : cases) {
    const std::string file = SettingsCase(c.c);
    for (const auto& s : c.contains) EXPECT_NE(file.find(s), std::string::npos) << s << " in\n" << file;
    EXPECT_EQ(Count(file, "2015{}{"), c.generalLayouts) << file;
    // Compares two truth values, so it works both ways: the line-feed case must have no carriage
    // return, and every other case must have one.
    EXPECT_EQ(Count(file, "\r") == 0, c.c == ESettingsCase::LineFeedsOnly) << file;
  }
  const std::string large = LargeSettingsFile(200);
  // The first section opens the file with no line break before it, so 200 sections give 199 hits.
  EXPECT_EQ(Count(large, "\r\n["), 199u);
  EXPECT_EQ(large.rfind("[2013{}{ModelInfo]", 0), 0u);
  // Searches for the bare number, so these ids may not turn up inside any other section's name or
  // value either.
  for (const char* id : {"2013", "2015", "2016"}) EXPECT_EQ(Count(large, id), 1u) << id;
}

TEST(FixtureCases, HyperlinkFiles)
{
  struct Case {
    EHypCase c;
    // Pieces that must be in the file and pieces that must not. A short piece covers longer tags
    // too: the absent "FATHER" also rules out FATHER-EXT.
    std::vector<std::string> contains, absent;
  };
  const Case cases[] = {
      {EHypCase::Complete,
       {"<BROTHERS><BROTHER>", "<FATHER>", "<FATHER-EXT>", "<CHILDREN><BTNR>", "<CHILDREN-EXT><BTNR-EXT>"},
       {}},
      {EHypCase::LowerCaseTags,
       {"<hyperlinks><image>K101.jpg</image>", "<text>Motor</text>", "<father-ext>"},
       {"<LINK>"}},
      {EHypCase::NoOptionalParts, {"<TEXT>Motor</TEXT>", "<TEXT>Bremse</TEXT>"}, {"BROTHER", "FATHER", "CHILDREN"}},
      {EHypCase::MisspeltClosing, {"</LINKX><LINK><ID>2</ID>"}, {}},
      {EHypCase::MissingText, {"<TEXT>Motor</TEXT>", "<UNIQUE>7</UNIQUE><COORDS>"}, {"Bremse"}},
      {EHypCase::LeadingZeros, {"<LEFT>007</LEFT>"}, {}},
  };
  for (const auto& c : cases) {
    const std::string f = HypCase(c.c);
    // rfind with position 0 tests only the start, so nothing may precede the doctype; its case
    // follows that of the tags.
    EXPECT_EQ(f.rfind(c.c == EHypCase::LowerCaseTags ? "<!doctype hyperlinks>" : "<!DOCTYPE HYPERLINKS>", 0), 0u);
    for (const auto& s : c.contains) EXPECT_NE(f.find(s), std::string::npos) << s << " in\n" << f;
    for (const auto& s : c.absent) EXPECT_EQ(f.find(s), std::string::npos) << s << " in\n" << f;
  }
}

TEST(FixtureCases, PlanFoldersAndWorkingFolders)
{
  CTempDir dir;
  const std::string root = dir.Path().string();
  struct Case {
    EPlanCase c;
    std::vector<std::string> files;
    std::string dat;
    // Tells an empty description file from none at all, as dat is "" in both cases:
    // EmptyDescription has a K101.dat of zero bytes, SinglePlan has no such file.
    bool hasDat;
  };
  const Case cases[] = {
      {EPlanCase::DescribedPlans,
       {"K101.dat", "a.pdf", "b.pdf"},
       "a.pdf:Inspektion 1000 km\r\nb.pdf:Inspektion 10000 km\r\n",
       true},
      {EPlanCase::EmptyDescription, {"K101.dat", "a.pdf"}, "", true},
      {EPlanCase::NoFinalLineEnd,
       {"K101.dat", "a.pdf", "b.pdf"},
       "a.pdf:Inspektion 1000 km\r\nb.pdf:Inspektion 10000 km",
       true},
      {EPlanCase::ColonInDescription, {"K101.dat", "a.pdf"}, "a.pdf:Inspektion: 1000 km\r\n", true},
      {EPlanCase::WithoutDescription, {"C.pdf", "a.pdf", "b.PDF"}, "", false},
      {EPlanCase::SinglePlan, {"K101.pdf"}, "", false},
      {EPlanCase::FolderOnly, {}, "", false},
      {EPlanCase::BadNames, {".pdf", "a.pdf.txt", "liesmich.txt", "pdf", "x.pdf"}, "", false},
  };
  for (const auto& c : cases) {
    // Every case goes to the same folder, so the listing below also proves that the files of the
    // case before are gone: K101.pdf alone has to remain after the three plans of
    // WithoutDescription.
    const std::string folder = WritePlanCase(root, "K101", "01", c.c);
    EXPECT_EQ(fs::path(folder), fs::path(root) / "Datas/Tessid/Qor-Pelvanor/W-PLAN/K101/01");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    // Sorted by byte value, where capitals come before small letters and a dot before both:
    // "C.pdf", "a.pdf", "b.PDF".
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files) << static_cast<int>(c.c);
    if (c.hasDat) {
      EXPECT_EQ(ReadBytes(fs::path(folder) / "K101.dat"), c.dat);
    }
    for (const auto& f : files) {
      // Picks the files that must hold a real PDF header. substr(1) matches names of one letter
      // plus ".pdf", such as "a.pdf"; names like "pdf", ".pdf" and "a.pdf.txt" are passed over.
      if (f == "x.pdf" || (f.size() > 4 && f.substr(1) == ".pdf") || f == "b.PDF" || f == "K101.pdf") {
        EXPECT_EQ(ReadBytes(fs::path(folder) / f).rfind("%PDF-", 0), 0u) << f;
      }
    }
  }

  const std::string tessid = MakeWorkingFolder(root, EWorkingFolderCase::ContainsTessid);
  EXPECT_TRUE(fs::is_directory(tessid));
  // The closing slash demands that Tessid is a whole folder name with something below it.
  EXPECT_NE(tessid.find("/Tessid/"), std::string::npos);
  const std::string umlaut = MakeWorkingFolder(root, EWorkingFolderCase::NonAscii);
  EXPECT_TRUE(fs::is_directory(umlaut));
  // The literal is split because "f" is a hex digit: in one piece, the escape would be read as
  // \xBCf and not as the last byte of "ü" followed by "f".
  EXPECT_NE(umlaut.find("Pr\xC3\xBC"
                        "fstand"),
            std::string::npos);
}
