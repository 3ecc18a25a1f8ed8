/*
 * Writes small databases that differ from a plain one by the rows of a single case. Each writer
 * opens a CMediumDb on the path, lets Base add the shared rows, adds the rows of the chosen case
 * in a switch and closes the database. Doc returns the address id of a new document, and position
 * texts, validity nodes and links are attached through that id. Pos and Entry build the addresses,
 * so a node and the entry it names agree as long as both use the same kind and anchor.
 */
#include "medium/DatabaseCases.h"

#include "medium/ContentForm.h"
#include "medium/DocXml.h"

#include <stdexcept>

namespace medium {
namespace {

// The parent id of a validity group that has no group above it.
const char* const kTop = "0000000000";

// The title is escaped because it carries address parts, and the Quotes case puts an apostrophe
// into the anchor. The body is a fixed text that needs no escaping.
std::string Xml(const std::string& type, const std::string& title)
{
  CDocXml doc(type);
  doc.AddSection("text", "S1", CDocXml::Esc(title), CDocXml::Para("Schraube l\xC3\xB6sen."));
  return StoreDocumentXml(doc.Text(), EContentForm::Pak);
}

std::string Doc(CMediumDb& db, const SAddress& a)
{
  return db.AddDocument(a, a.type + ".XML", Xml(a.type, a.type + " " + a.hardware + " " + a.anchor));
}

// Adds what the cases have in common. The root KG names "Qor" as its parent, for which no tree row
// is written; the cases hang their main groups below KG.
void Base(CMediumDb& db)
{
  db.AddApp("Tessid Fixture", "05/2024", "1.0");
  db.AddModel("01", "MODELLE", "ALLE", "Alle Modelle", "");
  db.AddLeadType("MODELLE", "ALLE");
  db.AddModel("01", "K101", "K1", "K 1000 R", "");
  db.AddLeadType("K101", "K101");
  db.AddTreeNode("KG", "Qor", "ALLE", "0", "Gesamtfahrzeug");
  db.AddProgramText("01", "0153", "Tessid Dokumentation");
}

SAddress Pos(const std::string& hw, const std::string& anchor = "0001")
{
  return SAddress{"POS", hw, "K101", "01", anchor};
}

SAddress Entry(const std::string& kind, const std::string& anchor)
{
  return SAddress{kind, "GUL", "K101", "01", anchor};
}

// The address comes first, because the text row is keyed by the id it returns. from and to are
// year and month as text: 200801 to 200912 is January 2008 to December 2009, and 999999 leaves the
// end open.
void AddEntry(CMediumDb& db, const std::string& kind, const std::string& anchor, const std::string& title,
              const std::string& from, const std::string& to)
{
  const std::string id = db.AddAddress(Entry(kind, anchor));
  db.AddValidityText(id, title, "", from, to, "", kind, "");
}

}  // namespace

void WriteTreeCase(const std::string& path, ETreeCase c)
{
  CMediumDb db(path);
  Base(db);
  switch (c) {
    // Compared as text, "10" comes before "9", so 21 precedes 11; compared as numbers, 11 comes
    // first.
    case ETreeCase::SortNineAndTen:
      db.AddTreeNode("11", "KG", "HG", "9", "Motor");
      db.AddTreeNode("21", "KG", "HG", "10", "Kupplung");
      Doc(db, Pos("11"));
      Doc(db, Pos("21"));
      break;
    case ETreeCase::ChildSortsBeforeParent:
      db.AddTreeNode("11", "KG", "HG", "500", "Motor");
      db.AddTreeNode("1110", "11", "UG", "101", "Zylinderkopf");
      Doc(db, Pos("11"));
      Doc(db, Pos("1110"));
      break;
    // The chain runs KG, 11, 1110, 99, 9901. Documents sit on 1110 and on 9901, so one lies above
    // the odd node and one below it.
    case ETreeCase::OverflowLevel:
      db.AddTreeNode("11", "KG", "HG", "100", "Motor");
      db.AddTreeNode("1110", "11", "UG", "101", "Zylinderkopf");
      db.AddTreeNode("99", "1110", "HG", "102", "Zu tief");
      db.AddTreeNode("9901", "99", "UG", "103", "Darunter");
      Doc(db, Pos("1110"));
      Doc(db, Pos("9901"));
      break;
    // Sort "001" puts 7710 ahead of 11 with "100", which makes the row without a fetchable parent
    // the first one. The sound branch 11 has a document too.
    case ETreeCase::UnfetchableAncestors:
      db.AddTreeNode("7710", "77", "UG", "001", "Ohne Eltern");
      db.AddTreeNode("11", "KG", "HG", "100", "Motor");
      Doc(db, Pos("7710"));
      Doc(db, Pos("11"));
      break;
    // Neither A1 nor B1 leads to KG. From A110 the parents are A1, B1, A1 and so on, so a walk up
    // cannot end by reaching a root.
    case ETreeCase::LoopingParents:
      db.AddTreeNode("A1", "B1", "HG", "100", "Schleife A");
      db.AddTreeNode("B1", "A1", "HG", "200", "Schleife B");
      db.AddTreeNode("A110", "A1", "UG", "300", "Unter A");
      Doc(db, Pos("A110"));
      break;
  }
  db.Close();
}

// Shared by the writer and its callers, so that both mean the same address.
SAddress ValidityCaseDocument() { return Pos("1110"); }

void WriteValidityCase(const std::string& path, EValidityCase c)
{
  CMediumDb db(path);
  Base(db);
  db.AddTreeNode("11", "KG", "HG", "100", "Motor");
  db.AddTreeNode("1110", "11", "UG", "101", "Zylinderkopf");
  AddEntry(db, "BST", "B1", "Baustand bis 12/2009", "200801", "200912");
  AddEntry(db, "BST", "B2", "Baustand 01/2010-06/2011", "201001", "201106");
  const std::string doc = Doc(db, ValidityCaseDocument());
  db.AddPosText(doc, "Zylinderkopf ausbauen", "", "");
  // Every case starts with a resolvable build state, as the first row must.
  db.AddValidityNode(doc, Entry("BST", "B1"), kTop, "0000000001", "1", "", "0");
  switch (c) {
    // No group with id 0000000005 is written, and as text that parent sorts after the group's own
    // id 0000000002.
    case EValidityCase::ParentSortsAfterOwn:
      db.AddValidityNode(doc, Entry("BST", "B2"), "0000000005", "0000000002", "1", "", "0");
      break;
    // Both texts hang from the one address of anchor B9, despite the variable's name. B1 keeps its
    // single text, so the first row stays resolvable.
    case EValidityCase::EntryWithTwoTexts: {
      const std::string b1 = db.AddAddress(Entry("BST", "B9"));
      db.AddValidityText(b1, "Baustand B9 erste", "", "201201", "201212", "", "BST", "");
      db.AddValidityText(b1, "Baustand B9 zweite", "", "201301", "201312", "", "BST", "");
      db.AddValidityNode(doc, Entry("BST", "B9"), kTop, "0000000001", "2", "", "0");
      break;
    }
    // The kind is spelled "sa" in the address, the text row and the node alike, so the three still
    // belong together and the case of the letters is the one oddity.
    case EValidityCase::LowerCaseKind:
      AddEntry(db, "sa", "S507", "ABS", "000000", "999999");
      db.AddValidityNode(doc, Entry("sa", "S507"), kTop, "0000000001", "2", "", "0");
      break;
    case EValidityCase::KindWithTrailingBlank:
      AddEntry(db, "BST ", "B3", "Baustand ab 07/2011", "201107", "999999");
      db.AddValidityNode(doc, Entry("BST ", "B3"), kTop, "0000000001", "2", "", "0");
      break;
    // Writes just the node: no text row exists for anchor "x".
    case EValidityCase::LowerCaseOpenAnchor:
      db.AddValidityNode(doc, Entry("BST", "x"), kTop, "0000000001", "2", "", "0");
      break;
    case EValidityCase::LongerUpdateKind:
      AddEntry(db, "BST-UPDATE2", "R02", "Nachruestung 2", "201101", "999999");
      db.AddValidityNode(doc, Entry("BST-UPDATE2", "R02"), kTop, "0000000001", "2", "", "0");
      break;
    // Program text 3159 and the entry's anchor have to hold the same word, otherwise the entry is
    // an ordinary one.
    case EValidityCase::DefaultEntryRefused:
      db.AddProgramText("01", "3159", "Serienstand");
      AddEntry(db, "BST", "Serienstand", "Serienstand", "197001", "200912");
      db.AddValidityNode(doc, Entry("BST", "Serienstand"), kTop, "0000000001", "2", "", "0");
      break;
  }
  db.Close();
}

void WriteDataCase(const std::string& path, EDataCase c)
{
  CMediumDb db(path);
  Base(db);
  db.AddTreeNode("11", "KG", "HG", "100", "Motor");
  db.AddTreeNode("1110", "11", "UG", "101", "Zylinderkopf");
  db.AddTreeNode("21", "KG", "HG", "300", "Kupplung");
  switch (c) {
    // pos belongs to app_id 1, yet some of the later rows hang from it under app_id 2. A reader
    // that filters the document but not its texts, nodes or links would show "ignoriert" below a
    // valid position.
    case EDataCase::IgnoredAppId: {
      const std::string pos = Doc(db, Pos("1110"));
      db.AddPosText(pos, "Zylinderkopf ausbauen", "", "");
      // The same kinds of rows again under app_id 2: every table but the full-text one has the column.
      db.SetAppId(2);
      db.AddApp("ignoriert", "ignoriert", "ignoriert");
      db.AddModel("01", "K999", "K9", "ignoriert", "ignoriert.jpg");
      db.AddLeadType("K999", "K999");
      db.AddModelPicture("ignoriert.jpg", "ignoriert");
      db.AddTreeNode("1120", "11", "UG", "102", "ignoriert");
      db.AddNodeText("1110", "01", "ignoriert");
      const std::string other = db.AddDocument(Pos("1120"), "POS.XML", Xml("POS", "ignoriert"));
      db.AddPosText(other, "ignoriert", "", "");
      db.AddPosText(pos, "ignoriert", "", "");
      // The same address as the B1 entry, but written while app_id 2 is set.
      const std::string entry = db.AddAddress(Entry("BST", "B1"));
      db.AddValidityText(entry, "ignoriert", "", "200801", "200912", "", "BST", "");
      db.AddValidityNode(pos, Entry("BST", "B1"), kTop, "0000000001", "1", "", "0");
      db.AddLink(pos, {"SPEZW", "11", "ALLE", "01", "T001"});
      const std::string tool = db.AddAddress({"SPEZW", "11", "ALLE", "01", "T001"});
      db.AddTool(tool, "83 30 0 413 123", "ignoriert", "83300413123", "", "");
      db.AddToolPicture(tool, "ignoriert.jpg");
      db.AddHtml("01", "HINWEIS", "<html><body>ignoriert</body></html>");
      db.AddHtmlImage("ignoriert.png", "ignoriert");
      db.AddProgramText("01", "0153", "ignoriert");
      db.AddLicence("01", "ignoriert");
      db.SetAppId(1);
      break;
    }
    // The apostrophes sit in values that serve as lookup keys (type key, anchor) and in displayed
    // and searched texts. A statement built by pasting such a value between quotes would break on
    // it.
    case EDataCase::Quotes: {
      db.AddModel("01", "K'01", "K'", "K 1000 R 'Sport'", "");
      db.AddLeadType("K'01", "K'01");
      const std::string pos = Doc(db, Pos("1110", "00'1"));
      db.AddPosText(pos, "Dichtring 'O' wechseln", "", "");
      Doc(db, {"TD", "11", "K'01", "01", ""});
      db.AddSearchRow("O'Ring pruefen", "POS", "1110", "K101", "00'1", "POS.XML", "Dichtring 'O' wechseln");
      break;
    }
    case EDataCase::ToolLinks: {
      Doc(db, {"SW", "11", "K101", "01", ""});  // no links at all
      const std::string sw = Doc(db, {"SW", "21", "K101", "01", ""});
      const SAddress t001{"SPEZW", "11", "ALLE", "01", "T001"};
      const std::string tool = db.AddAddress(t001);
      db.AddTool(tool, "83 30 0 413 123", "Abzieher", "83300413123", "Tafel 3", "");
      // The same link is written twice on purpose of the case: two rows lead to one tool.
      db.AddLink(sw, t001);
      db.AddLink(sw, t001);
      db.AddLink(sw, {"XYZ", "11", "ALLE", "01", "T001"});
      break;
    }
  }
  db.Close();
}

}  // namespace medium
