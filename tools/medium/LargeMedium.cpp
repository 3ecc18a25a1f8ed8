/*
 * Builds the whole large medium in the working folder from one set of sizes. BuildLargeMedium
 * clears the old folders, draws the shared pictures, fills the language databases on threads, and
 * after that writes the loose files, design pictures and static pages on the calling thread. The
 * shared pictures must be complete before a thread starts, because the databases hold them by
 * const reference. Noise pictures and filler lines come from fixed seeds and counters, so they
 * repeat from run to run.
 */
#include "medium/LargeMedium.h"

#include "medium/DemoMedium.h"
#include "medium/LargeDatabase.h"
#include "medium/MediumFile.h"
#include "medium/PakWriter.h"
#include "medium/Pdf.h"
#include "medium/SettingsFiles.h"
#include "medium/StaticFiles.h"
#include "medium/TextCodec.h"
#include "medium/pictures/Canvas.h"
#include "medium/pictures/ImageEncoder.h"
#include "medium/pictures/Motifs.h"
#include "medium/pictures/Pictures.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

namespace medium {
namespace {

// A square picture of about the given byte count (3 bytes a pixel), noise the encoders cannot shrink.
wxImage NoiseImage(uint32_t bytes, uint32_t seed)
{
  // Rounded down, so the pixels stay just under the request: 3000 bytes give a side of 31 and 31 *
  // 31 * 3 = 2883 bytes.
  const int side = std::max(2, static_cast<int>(std::sqrt(bytes / 3.0)));
  wxImage image(side, side, false);
  unsigned char* p = image.GetData();
  uint32_t s = seed * 2654435761u + 1;
  for (long i = 0; i < 3L * side * side; ++i) {
    s = s * 1103515245u + 12345u;
    // Bits 16 to 23 are taken because the low bits of a generator modulo 2^32 repeat quickly; the
    // lowest one merely alternates.
    p[i] = static_cast<unsigned char>((s >> 16) & 0xFF);
  }
  return image;
}

// An uncompressed TIFF of a drawn motif, about bytes in size.
std::string LargeTiff(uint32_t bytes)
{
  // 12 KB give a side of exactly 64, since 64 * 64 * 3 = 12288. The floor of 8 keeps a tiny
  // request drawable.
  const int side = std::max(8, static_cast<int>(std::sqrt(bytes / 3.0)));
  CCanvas canvas(side, side);
  if (!canvas.IsOk()) throw std::runtime_error("cannot draw the large TIFF");
  canvas.Fill(Rgb(0xFFFFFF));
  DrawMotif(canvas, "motorcycle", 0, 0, side, side);
  wxImage image;
  canvas.ToImage(image);
  EnsureImageHandlers();
  image.SetOption(wxIMAGE_OPTION_COMPRESSION, 1);  // none
  wxMemoryOutputStream stream;
  if (!image.SaveFile(stream, wxBITMAP_TYPE_TIFF)) throw std::runtime_error("cannot encode the large TIFF");
  std::string out(static_cast<size_t>(stream.GetLength()), '\0');
  stream.CopyTo(out.data(), out.size());
  return out;
}

SLargePictures DrawPictures(const SLargeSize& size)
{
  SLargePictures p;
  p.modelPicture = MakePicture("motorcycle", size.modelPictureWidth, size.modelPictureHeight, EPictureFormat::Jpeg,
                               "L " + std::to_string(1005) + " R");
  if (p.modelPicture.empty()) throw std::runtime_error("cannot draw the large model picture");
  p.smallModelPicture = MakePicture("motorcycle", 320, 200, EPictureFormat::Jpeg);
  p.logo = MakePicture("logo", 160, 48, EPictureFormat::Png);
  p.hint = MakePicture("symbol-info", 32, 32, EPictureFormat::Png);
  for (int i = 0; i < size.htmlImages; ++i) {
    std::string bmp;
    // Seeds start at 1 and differ per picture, so the pages do not all show the same noise.
    if (!EncodeImage(NoiseImage(size.htmlImageBytes, static_cast<uint32_t>(i + 1)), EPictureFormat::Bmp, bmp))
      throw std::runtime_error("cannot encode a page picture");
    p.htmlImages.push_back(std::move(bmp));
  }
  return p;
}

// Prgtxt01.dat: the German texts plus filler lines on unused numbers up to the size, block-packed.
std::string LargeProgramTextFile(uint32_t bytes)
{
  const std::string real = ProgramTextFile("01");
  // The first four characters of a line are its text number. Collecting them keeps the fillers
  // from defining a number twice.
  std::set<std::string> used;
  for (size_t at = 0; at < real.size();) {
    used.insert(real.substr(at, 4));
    const size_t end = real.find("\r\n", at);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  const size_t fillers = 10000 - used.size();
  // Spreads the missing bytes evenly over the free numbers. With 97,152 real bytes, 1,000 used
  // numbers and a target of 2 MB, 2,000,000 / 9,000 gives lines of 222 bytes. The comparison keeps
  // the unsigned subtraction from wrapping when the real texts already reach the target.
  const size_t lineLength = bytes > real.size() ? (bytes - real.size()) / std::max<size_t>(1, fillers) : 0;
  std::string out = Utf8ToCodePageReplacing(real, 0);
  for (int id = 0; id <= 9999 && out.size() < bytes; ++id) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d", id);
    if (used.count(key)) continue;
    std::string line = std::string(key) + "Fuelltext " + key;  // ASCII: the size holds in CP1252
    while (line.size() + 2 < lineLength) line += " Schraube";
    // The length includes the line end, hence the 2. Lines never fall below 16 bytes, which leaves
    // the number and "Fuelltext "; with that floor the size test of the loop stops before all
    // numbers are used.
    out += line.substr(0, std::max<size_t>(lineLength, 16) - 2) + "\r\n";
  }
  return out;
}

void WriteFiles(const std::string& root, const SLargeSize& size)
{
  const std::string brand = "Datas/Tessid/Qor-Pelvanor/";
  for (const char* name : {"0042.jpg", "0043.jpg"})
    WriteMediumFile(root, brand + "BILD/" + name,
                    MakePicture("part", 694, 520, EPictureFormat::Jpeg, std::string(name).substr(0, 4)));
  WriteMediumFile(root, brand + "SYMBOL/warn.png", MakePicture("symbol-warn", 32, 32, EPictureFormat::Png));
  WriteMediumFile(root, brand + "SYMBOL/info.png", MakePicture("symbol-info", 32, 32, EPictureFormat::Png));
  WriteMediumFile(root, "Datas/Mod_Bild/" + LargeModelKey(2) + ".tif", LargeTiff(size.tiffBytes));

  // One maintenance-plan folder with many plans and a description line each.
  const std::string largest = LargeModelKey(1);
  const std::string plans = brand + "W-PLAN/" + largest + "/01/";
  std::string dat;
  for (int i = 1; i <= size.planPdfs; ++i) {
    // Holds any positive int: "P", ten digits, ".pdf" and the terminator are 16 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "P%04d.pdf", i);
    WriteMediumFile(root, plans + name, MakePdf(largest + " plan " + std::to_string(i)));
    dat += std::string(name) + ":Inspektion " + std::to_string(i * 1000) + " km\r\n";
  }
  WriteMediumFile(root, plans + largest + ".dat", dat);

  std::filesystem::create_directories(root + "/Datas/Fennox");
  if (!WritePakFile(root + "/Datas/Fennox/Prgtxt01.dat", LargeProgramTextFile(size.programTextFileBytes), 16384))
    throw std::runtime_error("cannot write Prgtxt01.dat");
  WriteMediumFile(root, "Datas/Fennox/Prgtxt02.dat", "\xFF\xFE" + Utf8ToUtf16Le(ProgramTextFile("02")));
  if (!WritePakFile(root + "/Datas/Fennox/Prgtxt16.dat", "\xFF\xFE" + Utf8ToUtf16Le(ProgramTextFile("16")), 1024))
    throw std::runtime_error("cannot write Prgtxt16.dat");

  WriteMediumFile(root, "Settings/TessidDB.ini", LargeSettingsFile(size.iniSections));
}

}  // namespace

SLargeSize SLargeSize::Tiny()
{
  // Fields not set here keep their full-size defaults, namely undocumentedMainPercent and
  // treeEvery, which are ratios and fit any scale. A new absolute size needs a small value here,
  // or the small medium grows with it. Two huge documents are the least that cover both the search
  // hits of the first and the picture sections of the second.
  SLargeSize s;
  s.languages = {"01", "02"};
  s.models = 14;
  s.documentedModels = 3;
  s.mainGroups = 5;
  s.subGroups = 4;
  s.level4Nodes = 3;
  s.positions = 24;
  s.plusTexts = 4;
  s.inspections = 8;
  s.perType = 6;
  s.workshop = 3;
  s.notes = 3;
  s.sectionsPerDocument = 2;
  s.paragraphsPerSection = 2;
  s.entriesPerModel = 20;
  s.heavyGroups = 9;
  s.heavyClauses = 3;
  s.toolSets = 3;
  s.setMembers = 2;
  s.singleTools = 4;
  s.hugeDocuments = {24u << 10, 40u << 10};
  s.hugeHits = 60;
  s.hugePictureSections = 5;
  s.modelPictureWidth = 80;
  s.modelPictureHeight = 60;
  s.tiffBytes = 12u << 10;
  s.htmlImages = 3;
  s.htmlImageBytes = 3000;
  s.programTextFileBytes = 40u << 10;
  s.programTexts = 300;
  s.planPdfs = 5;
  s.iniSections = 12;
  return s;
}

std::string LargeModelKey(int i)
{
  char buf[16];
  std::snprintf(buf, sizeof buf, "L%03d", i);
  return buf;
}

std::vector<std::string> LargeDocumentedModels(const SLargeSize& size)
{
  // Spread over the list: every step-th model, the first (the largest) included.
  std::vector<std::string> out;
  // 14 models with 3 documented give step 4 and L001, L005, L009; 250 with 40 give step 6 and end
  // at L235. The inner maximum avoids a division by zero, the outer one a step of 0 when more
  // documented models are asked for than exist; the loop then stops at the last model.
  const int step = std::max(1, size.models / std::max(1, size.documentedModels));
  for (int k = 0; k < size.documentedModels && 1 + k * step <= size.models; ++k)
    out.push_back(LargeModelKey(1 + k * step));
  return out;
}

void BuildLargeMedium(const std::string& root, const SLargeSize& size, bool indexes)
{
  std::error_code ec;
  for (const char* dir : {"Datas", "Help", "Settings"})
    std::filesystem::remove_all(std::filesystem::path(root) / dir, ec);
  std::filesystem::create_directories(root);
  const SLargePictures pictures = DrawPictures(size);

  // The language databases are independent files: two at a time.
  std::vector<std::exception_ptr> errors(size.languages.size());
  for (size_t i = 0; i < size.languages.size(); i += 2) {
    std::vector<std::thread> threads;
    for (size_t j = i; j < std::min(i + 2, size.languages.size()); ++j)
      threads.emplace_back([&, j] {
        // An exception that leaves a thread function ends the program, so it is parked in the slot
        // of its language. Each thread writes only its own slot of the presized vector, which
        // needs no lock. j is captured by value because the loop goes on changing it.
        try {
          CLargeDatabase(root, size.languages[j], size, indexes, pictures).Build();
        } catch (...) {
          errors[j] = std::current_exception();
        }
      });
    // Joining inside the loop limits the work to two databases at once and keeps the captured
    // references alive.
    for (auto& t : threads) t.join();
  }
  for (const auto& e : errors)
    if (e) std::rethrow_exception(e);

  WriteFiles(root, size);
  if (!WriteDesignPictures(root)) throw std::runtime_error("cannot write the design pictures");
  SStaticFileOptions files;
  files.helpLanguages = {"01", "02"};
  if (!WriteStaticFiles(root, files)) throw std::runtime_error("cannot write the style sheet and pages");
}

}  // namespace medium
