/*
 * Produces small test inputs, each with one peculiarity. HypCase only returns bytes, put together
 * from shared pieces so that a variant differs from its neighbours in one place. WritePlanCase and
 * MakeWorkingFolder work on the disk and return the path they made; the first empties its folder
 * beforehand, the second keeps what is there. Failures to create a folder or open a file surface
 * as exceptions.
 */
#include "medium/FileCases.h"

#include "medium/Pdf.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace medium {
namespace {

namespace fs = std::filesystem;

std::string Coords(const std::string& l, const std::string& t, const std::string& r, const std::string& b)
{
  return "<COORDS><LEFT>" + l + "</LEFT><TOP>" + t + "</TOP><RIGHT>" + r + "</RIGHT><BOTTOM>" + b +
         "</BOTTOM></COORDS>";
}

// Tracks whether it is between angle brackets: TEXT in a tag becomes text, while the content Motor
// keeps its capital. The DOCTYPE declaration also stands in angle brackets and is lowered with the
// tags.
std::string Lower(const std::string& s)
{
  // Lower-cases the tags only; texts between them stay as they are.
  std::string out = s;
  bool tag = false;
  for (char& c : out) {
    if (c == '<')
      tag = true;
    else if (c == '>')
      tag = false;
    else if (tag && c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void Write(const fs::path& p, const std::string& bytes)
{
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace

std::string HypCase(EHypCase c)
{
  const std::string head = "<!DOCTYPE HYPERLINKS><HYPERLINKS><IMAGE>K101.jpg</IMAGE>";
  const std::string frame = Coords("0", "0", "480", "320");
  const std::string link2 =
      "<LINK><ID>2</ID><UNIQUE>7</UNIQUE><TEXT>Bremse</TEXT>" + Coords("240", "160", "360", "320") + "</LINK>";
  const std::string end = "</HYPERLINKS>\r\n";
  // The closing tag is a parameter so that the misspelt case can share everything else of link 1
  // with the correct ones.
  auto link1 = [](const std::string& close, const std::string& children) {
    return "<LINK><ID>1</ID><UNIQUE>-1</UNIQUE><TEXT>Motor</TEXT>" + Coords("120", "106", "240", "213") + children +
           close;
  };
  const std::string complete =
      head +
      "<BROTHERS><BROTHER>K102.jpg</BROTHER><BROTHER>K201.jpg</BROTHER></BROTHERS><FATHER>ALLE.jpg</FATHER>"
      "<FATHER-EXT>Gesamt.jpg</FATHER-EXT>" +
      frame +
      link1(
          "</LINK>",
          "<CHILDREN><BTNR>11</BTNR><BTNR>13</BTNR></CHILDREN><CHILDREN-EXT><BTNR-EXT>1110</BTNR-EXT></CHILDREN-EXT>") +
      link2 + end;
  switch (c) {
    case EHypCase::Complete: return complete;
    case EHypCase::LowerCaseTags: return Lower(complete);
    case EHypCase::NoOptionalParts: return head + frame + link1("</LINK>", "") + link2 + end;
    case EHypCase::MisspeltClosing: return head + frame + link1("</LINKX>", "") + link2 + end;
    case EHypCase::MissingText:
      return head + frame + link1("</LINK>", "") + "<LINK><ID>2</ID><UNIQUE>7</UNIQUE>" +
             Coords("240", "160", "360", "320") + "</LINK>" + end;
    case EHypCase::LeadingZeros:
      return head + frame + "<LINK><ID>1</ID><UNIQUE>-1</UNIQUE><TEXT>Motor</TEXT>" +
             Coords("007", "106", "240", "213") + "</LINK>" + link2 + end;
  }
  throw std::invalid_argument("unknown hyperlink case");
}

std::string WritePlanCase(const std::string& root, const std::string& typschl, const std::string& lang, EPlanCase c)
{
  const fs::path dir = fs::path(root) / "Datas/Tessid/Qor-Pelvanor/W-PLAN" / typschl / lang;
  std::error_code ec;
  // Files of an earlier case must go first: SinglePlan written over DescribedPlans would otherwise
  // leave three PDFs instead of one. The error code keeps a removal failure from throwing.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  auto pdf = [&](const std::string& name) { Write(dir / name, MakePdf(typschl + " plan " + name)); };
  const fs::path dat = dir / (typschl + ".dat");
  switch (c) {
    case EPlanCase::DescribedPlans:
      pdf("a.pdf");
      pdf("b.pdf");
      Write(dat, "a.pdf:Inspektion 1000 km\r\nb.pdf:Inspektion 10000 km\r\n");
      break;
    case EPlanCase::EmptyDescription:
      pdf("a.pdf");
      Write(dat, "");
      break;
    // Same as DescribedPlans except for the missing CRLF after the second line.
    case EPlanCase::NoFinalLineEnd:
      pdf("a.pdf");
      pdf("b.pdf");
      Write(dat, "a.pdf:Inspektion 1000 km\r\nb.pdf:Inspektion 10000 km");
      break;
    case EPlanCase::ColonInDescription:
      pdf("a.pdf");
      Write(dat, "a.pdf:Inspektion: 1000 km\r\n");
      break;
    // The names are listed in byte order already: capital C (0x43) sorts before a (0x61), which an
    // order without regard to case would put first.
    case EPlanCase::WithoutDescription:
      for (const char* n : {"C.pdf", "a.pdf", "b.PDF"}) pdf(n);
      break;
    case EPlanCase::SinglePlan: pdf(typschl + ".pdf"); break;
    // The folder itself was created above, so nothing is left to do.
    case EPlanCase::FolderOnly: break;
    case EPlanCase::BadNames:
      for (const char* n : {"a.pdf.txt", "pdf", ".pdf", "liesmich.txt"}) Write(dir / n, "no plan\r\n");
      pdf("x.pdf");
      break;
  }
  return dir.string();
}

std::string MakeWorkingFolder(const std::string& base, EWorkingFolderCase c)
{
  // The literal is split after \xBC because the following f is a hex digit and would be read as
  // part of the escape.
  const fs::path p = fs::path(base) / (c == EWorkingFolderCase::ContainsTessid ? "Tessid/Werkstatt"
                                                                               : "Pr\xC3\xBC"
                                                                                 "fstand");
  fs::create_directories(p);
  return p.string();
}

}  // namespace medium
