// The picture sections of the document the viewer shows, read from the builder's UTF-16 files.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Log.h"
#include "medium/BrokenCases.h"
#include "medium/TextCodec.h"
#include "model/DocEntry.h"
#include "print/PicturePathFromFileName.h"
#include "print/PictureSectionList.h"
#include "support/FifoReader.h"
#include "support/TempDir.h"

namespace {

// Held as UTF-8 like the rest of this file's text, though it names UTF-16. The claim becomes true
// only when WriteUtf16 converts the document.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n";

// The document as the builder writes it: UTF-16LE after FF FE.
std::string WriteUtf16(const CTempDir& dir, const std::string& name, const std::string& utf8)
{
  const std::string path = dir / name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned. Binary mode keeps CR LF and the UTF-16 bytes untranslated. The converted
  // text contains zero bytes, so it has to be inserted as a std::string; a plain char pointer
  // would stop at the first of them.
  std::ofstream(path, std::ios::binary) << "\xFF\xFE" << medium::Utf8ToUtf16Le(utf8);
  return path;
}

// The sections go in as they are, without escaping, so a caller can also hand over markup that is
// deliberately broken.
std::string Document(const std::string& sections)
{
  return kDeclaration + "<TAVEN-OUT DOCTYPE=\"REPSCH\">\r\n" + sections + "</TAVEN-OUT>\r\n";
}

// The list takes the document's path as the first element of a parameter vector. The path may
// carry an anchor behind a '#'.
bool Load(CPictureSectionList& list, const std::string& path)
{
  std::vector<std::string> parameters{path};
  return list.Load(parameters);
}

// Keeps the order of the list, so one comparison checks the count, the titles and their order.
std::vector<std::string> Titles(const CPictureSectionList& list)
{
  std::vector<std::string> titles;
  for (int i = 0; i < list.GetCount(); ++i) titles.push_back(list.GetEntryAt(i)->GetTitle());
  return titles;
}

// One section with something to accept and something to refuse in each group. TABLE cuts the
// paragraphs off before "nicht mehr", the second PIC-TEXT has a style other than "hw", and the
// second NOTE is written in lower case with neither a symbol nor paragraphs of its own.
const char kFullSection[] =
    "<SECT STYLE=\"bildsch\" ANKER=\"B1\"><TITLE>Front <EMPH>wheel</EMPH> hub</TITLE><SECT-CONTENT>"
    "<?bild SECTION.0042.TIF?>"
    "<PARA><REF-PICTURE LINK=\"/medium/BILD/0042.png\">Bild <B>0042</B></REF-PICTURE></PARA>"
    "<PARA>Erster Schritt</PARA><PARA>Zweiter <![CDATA[Schritt]]></PARA><TABLE/><PARA>nicht mehr</PARA>"
    "<PIC-TEXT STYLE=\"hw\"><PIC-LEGEND><TITLE>Legende</TITLE><PICTURE FILENAME=\"BILD/L1.png\"/></PIC-LEGEND>"
    "<PIC-TEXT-CONTENT><TAVEN-TABLE><TABLE-BODY>"
    "<ROW><CELL><PARA>1</PARA></CELL><CELL><PARA>Screw</PARA></CELL></ROW>"
    "<ROW><CELL><PARA>2</PARA></CELL><CELL><PARA>Mutter M8</PARA></CELL></ROW>"
    "</TABLE-BODY></TAVEN-TABLE></PIC-TEXT-CONTENT></PIC-TEXT>"
    "<PIC-TEXT STYLE=\"andere\"><PIC-LEGEND><TITLE>nicht gezählt</TITLE></PIC-LEGEND></PIC-TEXT>"
    "<NOTE><NOTE-HEAD><SYMBOL FILENAME=\"SYMBOL/warn.png\"/><PARA>Achtung</PARA></NOTE-HEAD>"
    "<PARA>Motor heiß</PARA><PARA>Handschuhe</PARA></NOTE>"
    "<NOTE><note-head><para>Hinweis</para></note-head></NOTE>"
    "</SECT-CONTENT></SECT>\r\n";

}  // namespace

TEST(PictureSectionListTest, ASectionGivesItsTitlePictureLegendsParagraphsAndNotes)
{
  CTempDir dir;
  // Built from dir's path and declared after it, so it is destroyed first. Keep this order.
  const CInFolder inMedium(dir.Path());
  // The text section comes first on purpose: if the STYLE were ignored, the count would be 2 and
  // entry 0 would be "Nur Text".
  const std::string path =
      WriteUtf16(dir, "Temp.xml",
                 Document("<SECT STYLE=\"text\" ANKER=\"T1\"><TITLE>Nur Text</TITLE><SECT-CONTENT/></SECT>" +
                          std::string(kFullSection)));
  CPictureSectionList list;
  // The file on disk is called Temp.xml, so loading succeeds only if "#B1" is cut off before the
  // file is opened.
  ASSERT_TRUE(Load(list, path + "#B1")) << "the viewer's path with its anchor";
  ASSERT_EQ(list.GetCount(), 1);
  const CDocEntry& e = *list.GetEntryAt(0);
  EXPECT_EQ(e.GetType(), 2022);
  EXPECT_EQ(e.GetTitle(), "Front wheel hub") << "a nested element's text joins with single blanks";
  EXPECT_EQ(e.GetAnchor(), "B1");
  // The key is the title with the anchor directly behind it, with no separator.
  EXPECT_EQ(e.GetKey(), "Front wheel hubB1");
  EXPECT_EQ(e.GetPicturePath(), "TIF/0042");
  ASSERT_NE(e.GetPictureLink(), nullptr);
  // The name gathers the text of nested elements too: "Bild " and the "0042" inside B. The LINK
  // attribute becomes the target unchanged.
  EXPECT_EQ(e.GetPictureLink()->GetName(), "Bild 0042");
  EXPECT_EQ(e.GetPictureLink()->GetTarget(), "/medium/BILD/0042.png");
  ASSERT_NE(e.GetParagraphs(), nullptr);
  // The paragraph holding REF-PICTURE is not in the list itself; collection starts with the
  // sibling after it. "Zweiter " and the CDATA "Schritt" make one string.
  EXPECT_EQ(*e.GetParagraphs(), (std::vector<std::string>{"Erster Schritt", "Zweiter Schritt"}))
      << "CDATA counts as text; collection stops at the first sibling that is not a PARA";

  ASSERT_NE(e.GetLegendLinks(), nullptr);
  ASSERT_EQ(e.GetLegendLinks()->size(), 1u) << "only the legends of style \"hw\"";
  const CLinkWar& legend = *e.GetLegendLinks()->at(0);
  EXPECT_EQ(legend.GetName(), "Legende");
  EXPECT_EQ(legend.GetTarget(), "BILD/L1.png");
  // One target for each table row: two ROW elements give two targets, while the legend's own
  // target stays the picture's file name.
  ASSERT_EQ(legend.GetTargetCount(), 2);
  EXPECT_EQ(legend.GetTargetAt(0), "1Screw") << "the row's paragraphs joined without a separator";
  EXPECT_EQ(legend.GetTargetAt(1), "2Mutter M8");

  ASSERT_NE(e.GetNoteLinks(), nullptr);
  ASSERT_EQ(e.GetNoteLinks()->size(), 2u);
  // The note's head supplies the link: the SYMBOL's file name is the target and the head's PARA
  // the name. The paragraphs after the head become the target list.
  const CLinkHin& warning = *e.GetNoteLinks()->at(0);
  EXPECT_EQ(warning.GetTarget(), "SYMBOL/warn.png");
  EXPECT_EQ(warning.GetName(), "Achtung");
  ASSERT_EQ(warning.GetTargetCount(), 2);
  // The two UTF-8 bytes of the sharp s in the source arrive as the single byte DF.
  EXPECT_EQ(warning.GetTargetAt(0), "Motor hei\xDF") << "in the current language's code page (Windows-1252)";
  EXPECT_EQ(warning.GetTargetAt(1), "Handschuhe");
  const CLinkHin& hint = *e.GetNoteLinks()->at(1);
  EXPECT_EQ(hint.GetName(), "Hinweis") << "names compared without regard to case";
  EXPECT_EQ(hint.GetTarget(), "");
  // A note without paragraphs after its head has no target list at all, which callers can tell
  // apart through HasTargetList.
  EXPECT_FALSE(hint.HasTargetList());
  EXPECT_EQ(e.GetPrintFlag(), 0);
}

TEST(PictureSectionListTest, EdgesOfTheDocument)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  CPictureSectionList list;
  // True means that the document was read, not that it held a picture section.
  EXPECT_TRUE(
      Load(list, WriteUtf16(dir, "none.xml", Document("<SECT STYLE=\"text\" ANKER=\"T\"><TITLE>T</TITLE></SECT>"))));
  EXPECT_EQ(list.GetCount(), 0) << "no picture sections, no entries";

  // Five sections for four entries: the two with anchor A share title and anchor. C has its title
  // behind a paragraph, D has a comment before it, and E has a paragraph but no picture.
  const std::string twice = Document(
      "<SECT STYLE=\"bildsch\" ANKER=\"A\"><TITLE>Rad</TITLE><SECT-CONTENT><PARA>erste</PARA></SECT-CONTENT></SECT>"
      "<SECT STYLE=\"bildsch\" ANKER=\"A\"><TITLE>Rad</TITLE><SECT-CONTENT><PARA>zweite</PARA></SECT-CONTENT></SECT>"
      "<SECT STYLE=\"bildsch\" ANKER=\"C\"><PARA>davor</PARA><TITLE>Spät</TITLE><SECT-CONTENT/></SECT>"
      "<SECT STYLE=\"bildsch\" ANKER=\"D\"><!-- Notiz --><TITLE>Nach Kommentar</TITLE></SECT>"
      "<SECT STYLE=\"bildsch\" ANKER=\"E\"><TITLE>Ohne Bild</TITLE><SECT-CONTENT><PARA>x</PARA></SECT-CONTENT>"
      "</SECT>");
  ASSERT_TRUE(Load(list, WriteUtf16(dir, "twice.xml", twice)));
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Rad", "Sp\xE4t", "Nach Kommentar", "Ohne Bild"}))
      << "the same title and anchor once (the first); a title after other children is found";
  const CDocEntry& first = *list.GetEntryAt(0);
  // Dereferenced without a null check, which relies on the link existing even for a section
  // without REF-PICTURE.
  EXPECT_EQ(first.GetPictureLink()->GetTarget(), "") << "a picture link is always made";
  EXPECT_EQ(first.GetParagraphs(), nullptr) << "no picture paragraph, no paragraph list";
  EXPECT_EQ(first.GetPicturePath(), "");
  // Absent legends give an empty list, whereas absent paragraphs give a null pointer. Code that
  // reads an entry must handle both forms.
  ASSERT_NE(first.GetLegendLinks(), nullptr);
  EXPECT_TRUE(first.GetLegendLinks()->empty());

  // Appended to what the list holds; a file that does not load leaves it as it was.
  ASSERT_TRUE(Load(list, WriteUtf16(dir, "more.xml", Document(kFullSection))));
  // Four entries from before and one from kFullSection.
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_FALSE(Load(list, dir / "missing.xml"));
  // TITLE is never closed, so the XML is not well-formed. The count below shows that nothing of it
  // was added.
  EXPECT_FALSE(Load(list, WriteUtf16(dir, "broken.xml", Document("<SECT STYLE=\"bildsch\"><TITLE>x</SECT>"))));
  EXPECT_EQ(list.GetCount(), 5);
  std::vector<std::string> noParameters;
  EXPECT_FALSE(list.Load(noParameters));
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

// The caption is the section's own TITLE child wherever it stands; a TITLE further down is not.
TEST(PictureSectionListTest, TheTitleIsTheSectionsTitleChildWhereverItStands)
{
  struct SCase {
    const char* children;
    const char* title;
  };
  // Lower-case "title" matches, NO-TITLE does not, and the first of two titles wins. Titles inside
  // a legend or a paragraph lie too deep and leave the caption empty, yet the section still
  // becomes an entry.
  const SCase cases[] = {
      {"<TITLE>Zuerst</TITLE><SECT-CONTENT/>", "Zuerst"},
      {"<PARA>Bild 0045</PARA><TITLE>Nach Absatz</TITLE><SECT-CONTENT/>", "Nach Absatz"},
      {"<SECT-CONTENT><PARA>x</PARA></SECT-CONTENT><title>Am Ende</title>", "Am Ende"},
      {"<NO-TITLE/><TITLE>Erster</TITLE><TITLE>Zweiter</TITLE>", "Erster"},
      {"<SECT-CONTENT><PIC-TEXT STYLE=\"hw\"><PIC-LEGEND><TITLE>Legende</TITLE></PIC-LEGEND></PIC-TEXT>"
       "</SECT-CONTENT>",
       ""},
      {"<PARA><TITLE>Im Absatz</TITLE></PARA>", ""},
      {"<TITLE/><SECT-CONTENT/>", ""},
  };
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  int n = 0;
  for (const SCase& c : cases) {
    // A new list for each case, because Load appends and the count of 1 below would otherwise fail
    // from the second case on.
    CPictureSectionList list;
    const std::string path =
        WriteUtf16(dir, std::to_string(++n) + ".xml",
                   Document(std::string("<SECT STYLE=\"bildsch\" ANKER=\"B\">") + c.children + "</SECT>"));
    ASSERT_TRUE(Load(list, path)) << c.children;
    ASSERT_EQ(list.GetCount(), 1) << c.children;
    EXPECT_EQ(list.GetEntryAt(0)->GetTitle(), c.title) << c.children;
  }
}

TEST(PictureSectionListTest, TheFileIsReadByItsBytesNotByWhatItDeclares)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  CPictureSectionList list;
  const std::string section = "<SECT STYLE=\"bildsch\" ANKER=\"Ü\"><TITLE>Kühler</TITLE><SECT-CONTENT/></SECT>";
  // UTF-16 that declares another encoding, and plain UTF-8.
  const std::string lying = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><TAVEN-OUT>" + section + "</TAVEN-OUT>";
  // The bytes are UTF-16 behind FF FE while the declaration says ISO-8859-1; the bytes decide.
  ASSERT_TRUE(Load(list, WriteUtf16(dir, "lying.xml", lying)));
  {
    // The inner block closes the stream, so everything is on disk before Load opens the file.
    std::ofstream(dir / "plain.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TAVEN-OUT>" + section + "<SECT STYLE=\"bildsch\" ANKER=\"2\">"
        << "<TITLE>Zwei</TITLE></SECT></TAVEN-OUT>";
  }
  ASSERT_TRUE(Load(list, dir / "plain.xml"));
  // The UTF-8 file repeats the section of the UTF-16 one. Two titles instead of three show that
  // both encodings decode to the same title and anchor, so the repeat is dropped.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"K\xFChler", "Zwei"}));
  EXPECT_EQ(list.GetEntryAt(0)->GetAnchor(), "\xDC");

  // Blanks and line breaks between the elements, as documents of the medium have them.
  ASSERT_TRUE(Load(list, WriteUtf16(dir, "blanks.xml", medium::XmlCase(medium::EXmlCase::WhitespaceInBildsch))));
  // Two entries were there already, so the new one is at index 2.
  ASSERT_EQ(list.GetCount(), 3);
  const CDocEntry& spaced = *list.GetEntryAt(2);
  EXPECT_EQ(spaced.GetTitle(), "Mit Leerraum");
  EXPECT_EQ(spaced.GetPicturePath(), "TIF/0042");
  EXPECT_EQ(spaced.GetPictureLink()->GetTarget(), "Qor-Pelvanor/BILD/0042.jpg");
  ASSERT_NE(spaced.GetParagraphs(), nullptr);
  // The blank text between elements neither ends the collection of paragraphs nor gets into the
  // values.
  EXPECT_EQ(*spaced.GetParagraphs(), std::vector<std::string>{"Hinweistext"});
  ASSERT_EQ(spaced.GetNoteLinks()->size(), 1u);
  EXPECT_EQ(spaced.GetNoteLinks()->at(0)->GetName(), "Achtung");
  EXPECT_EQ(spaced.GetNoteLinks()->at(0)->GetTarget(), "Qor-Pelvanor/SYMBOL/warn.png");
}

TEST(PictureSectionListTest, EntitiesAreNeitherExpandedNorFetched)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  std::ofstream(dir / "secret.txt") << "GEHEIM";
  const std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE TAVEN-OUT [<!ENTITY secret SYSTEM \"file://" +
                          (dir / "secret.txt") +
                          "\">]><TAVEN-OUT><SECT STYLE=\"bildsch\" ANKER=\"X\"><TITLE>A&secret;B</TITLE></SECT>"
                          "</TAVEN-OUT>";
  std::ofstream(dir / "entity.xml", std::ios::binary) << doc;
  CPictureSectionList list;
  // The external entity does not make the load fail; the reference is merely left out of the text.
  ASSERT_TRUE(Load(list, dir / "entity.xml"));
  ASSERT_EQ(list.GetCount(), 1);
  // "A" and "B" are separate pieces of text around the reference and join with one blank. Nothing
  // of the file's "GEHEIM" appears.
  EXPECT_EQ(list.GetEntryAt(0)->GetTitle(), "A B");
}

TEST(PictureSectionListTest, PicturePathFromTheInstructionsFileName)
{
  // The name is split at its dots. With three or more parts the result is the last part, a slash
  // and the part before it: "a.b.c.d" gives "d/c". With two parts it is the first, which for
  // ".tif" is empty. Only a name without a dot falls back to the second argument.
  const std::pair<const char*, const char*> cases[] = {
      {"SECTION.0042.TIF", "TIF/0042"},
      {"picture.tif", "picture"},
      {"plain", "2024-05"},
      {"", "2024-05"},
      {"a.b.c.d", "d/c"},
      {".tif", ""},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(PicturePathFromFileName(name, "2024-05"), path) << name;
}

// A FIFO in place of the document (a medium's file named in a link) is refused at once, with one line.
TEST(PictureSectionListTest, AFifoIsRefusedWithoutWaiting)
{
  CTempDir dir;
  const CInFolder inMedium(dir.Path());
  const std::string fifo = dir / "REPSCH.xml";
  ASSERT_TRUE(MakeFifo(fifo));
  // Has to exist before the load, since the test counts the lines written during it.
  CLogCapture log;
  // Starts as true, so a load that never finishes cannot pass for a refusal.
  bool loaded = true;
  ASSERT_TRUE(EndsWithoutAWriter(fifo, [&] {
    CPictureSectionList list;
    loaded = Load(list, fifo + "#B1");
  })) << "the read waited for a writer";
  EXPECT_FALSE(loaded);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(fifo), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("not a regular file"), std::string::npos) << log.Lines()[0];
}
