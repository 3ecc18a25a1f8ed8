/*
 * Writes the demo medium's working folder: it clears the old output, builds one database per
 * language, then adds the files shared by the languages and the static pages. BuildDemoMedium sets
 * that order. The packed program texts, the design pictures and the static pages report failure by
 * return value, which is turned into an exception here.
 */
#include "medium/DemoMedium.h"

#include "medium/DemoDatabase.h"
#include "medium/MediumFile.h"
#include "medium/PakWriter.h"
#include "medium/Pdf.h"
#include "medium/Resources.h"
#include "medium/TextCodec.h"
#include "medium/pictures/Pictures.h"

#include "medium/StaticFiles.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace medium {

std::string ProgramTextFile(const std::string& lang)
{
  std::string res;
  if (!GetResource("texts/prgtext-" + lang + ".txt", res)) throw std::runtime_error("no program texts for " + lang);
  std::istringstream in(res);
  std::string line, out;
  // A kept line needs a four-byte key, one separator byte and then the text: "0012=Motor" would
  // become "0012Motor" plus CRLF. Five bytes exactly give a key with empty text; a shorter line
  // makes substr throw std::out_of_range.
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out += line.substr(0, 4) + line.substr(5) + "\r\n";
  return out;
}

std::string LicenceBytes(const std::string& lang, int codePage)
{
  std::string text;
  if (!GetResource("texts/licence-" + lang + ".txt", text)) throw std::runtime_error("no licence terms for " + lang);
  // Japanese returns before the line-end step, so its text keeps the resource's line ends and
  // codePage plays no part.
  if (lang == "08") return "\xFF\xFE" + Utf8ToUtf16Le(text);
  std::string crlf;
  // Going byte by byte works because no byte of a multi-byte UTF-8 character equals LF. The
  // resource must hold bare LF: an existing CR LF would turn into CR CR LF.
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return Utf8ToCodePageReplacing(crlf, codePage);
}

namespace {

// A hot-spot file for a picture of the given size: the frame and two links.
std::string HyperlinkFile(const std::string& image, int w, int h)
{
  auto coords = [](int l, int t, int r, int b) {
    return "<COORDS><LEFT>" + std::to_string(l) + "</LEFT><TOP>" + std::to_string(t) + "</TOP><RIGHT>" +
           std::to_string(r) + "</RIGHT><BOTTOM>" + std::to_string(b) + "</BOTTOM></COORDS>";
  };
  // Integer division sets the link areas: for 480 x 320 the first spans 120,106 to 240,213 and the
  // second 240,160 to 360,320, so they touch at x = 240 without overlapping.
  return "<!DOCTYPE HYPERLINKS><HYPERLINKS><IMAGE>" + image + "</IMAGE>" + coords(0, 0, w, h) +
         "<LINK><ID>1</ID><UNIQUE>-1</UNIQUE><TEXT>Motor</TEXT>" + coords(w / 4, h / 3, w / 2, 2 * h / 3) +
         "<CHILDREN><BTNR>11</BTNR></CHILDREN></LINK>"
         "<LINK><ID>2</ID><UNIQUE>7</UNIQUE><TEXT>Bremse</TEXT>" +
         coords(w / 2, h / 2, 3 * w / 4, h) + "</LINK></HYPERLINKS>\r\n";
}

void WriteFiles(const std::string& root)
{
  const std::string data = "Datas/Tessid/Qor-Pelvanor/";
  // Model pictures not in the database, and the hot spots of K101 (looked up here for a database picture too).
  WriteMediumFile(root, "Datas/Mod_Bild/k201.jpg",
                  MakePicture("motorcycle", 480, 320, EPictureFormat::Jpeg, "K 1200 GT"));
  WriteMediumFile(root, "Datas/Mod_Bild/K301.tif",
                  MakePicture("motorcycle", 480, 320, EPictureFormat::Tiff, "K 800 USA"));
  WriteMediumFile(root, "Datas/Mod_Bild/K101.hyp", HyperlinkFile("K101.jpg", 480, 320));
  // Document pictures and symbols.
  for (const char* name :
       {"0042.jpg", "0043.jpg", "0044.png", "0045.png", "0046.jpg", "0047.jpg", "0048.png", "0049.jpg"}) {
    const std::string n = name;
    // The size test comes first so that size() - 4 cannot wrap around. The case-sensitive ending
    // picks the encoder, which keeps content and name in step.
    const bool png = n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0;
    WriteMediumFile(root, data + "BILD/" + n,
                    MakePicture("part", 694, 520, png ? EPictureFormat::Png : EPictureFormat::Jpeg, n.substr(0, 4)));
  }
  WriteMediumFile(root, data + "SYMBOL/warn.png", MakePicture("symbol-warn", 32, 32, EPictureFormat::Png));
  WriteMediumFile(root, data + "SYMBOL/info.png", MakePicture("symbol-info", 32, 32, EPictureFormat::Png));
  // Tool pictures: T005.jpg is named in the database but missing on purpose.
  WriteMediumFile(root, data + "BILD-SW/T001.jpg", MakePicture("tool", 694, 520, EPictureFormat::Jpeg, "T001"));
  WriteMediumFile(root, data + "BILD-SW/T004.jpg", MakePicture("tool", 694, 520, EPictureFormat::Jpeg, "T004"));

  // Maintenance plans: K101 with a description file, K102 a single plan, K201 three plans without one.
  const std::string plan = data + "W-PLAN/";
  // The description names a.pdf and b.pdf; c.pdf is written next to them without a line here.
  WriteMediumFile(root, plan + "K101/01/K101.dat", "a.pdf:Inspektion 1000 km\r\nb.pdf:Inspektion 10000 km\r\n");
  for (const char* f : {"a.pdf", "b.pdf", "c.pdf"})
    WriteMediumFile(root, plan + "K101/01/" + f, MakePdf(std::string("K101 plan ") + f));
  WriteMediumFile(root, plan + "K102/01/K102.pdf", MakePdf("K102 maintenance plan"));
  // The mixed case makes the order depend on the comparison: by bytes C.pdf, a.pdf, b.PDF;
  // ignoring case a.pdf, b.PDF, C.pdf.
  for (const char* f : {"C.pdf", "a.pdf", "b.PDF"})
    WriteMediumFile(root, plan + "K201/01/" + f, MakePdf(std::string("K201 plan ") + f));

  // Program-text files: plain CP1252, UTF-16LE, PAK with UTF-16; none for 08 (falls back to 01).
  WriteMediumFile(root, "Datas/Fennox/Prgtxt01.dat", Utf8ToCodePageReplacing(ProgramTextFile("01"), 0));
  WriteMediumFile(root, "Datas/Fennox/Prgtxt02.dat", "\xFF\xFE" + Utf8ToUtf16Le(ProgramTextFile("02")));
  if (!WritePakFile(root + "/Datas/Fennox/Prgtxt16.dat", "\xFF\xFE" + Utf8ToUtf16Le(ProgramTextFile("16")), 1024))
    throw std::runtime_error("cannot write Prgtxt16.dat");
}

}  // namespace

void BuildDemoMedium(const std::string& root, const SMediumOptions& options)
{
  if (options.large) return BuildLargeMedium(root, options.largeSize, options.indexes);
  // With an error_code remove_all does not throw, and a folder that does not exist yet is no
  // error. Other content of root stays.
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(root) / "Datas", ec);
  std::filesystem::remove_all(std::filesystem::path(root) / "Help", ec);
  std::filesystem::create_directories(root);
  for (const char* lang : {"01", "02", "08", "16"}) CDemoDatabase(root, lang, options.indexes).Build();
  WriteFiles(root);
  if (!WriteDesignPictures(root)) throw std::runtime_error("cannot write the design pictures");
  // Help for 01 and 02 only (08 and 16 fall back to 01); 02 lacks one page for the missing-page message.
  SStaticFileOptions files;
  files.helpLanguages = {"01", "02"};
  files.omittedHelpPages = {"02/tesd_TD.htm"};
  if (!WriteStaticFiles(root, files)) throw std::runtime_error("cannot write the style sheet and pages");
}

}  // namespace medium
