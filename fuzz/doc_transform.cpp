// Feeds arbitrary document XML (UTF-8) through the steps that make the viewer's page of a stored
// document: the builder's check that refuses a document declaring entities (on the working text as it
// is written), the working text, the link paths made absolute, the style-sheet
// instruction, the documentation kind's instruction in the filter section, the UTF-16 bytes, and the
// transform with the demo medium's style sheet. The document goes to the transform in memory; the folder
// (in /dev/shm), made once, holds a copy of the style sheet and the file the document stands for.
#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "display/XslTransform.h"
#include "framework/Log.h"
#include "medium/Resources.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& Folder()
{
  static const std::string folder = [] {
    std::string t = "/dev/shm/tessid-fuzz-XXXXXX";
    if (access("/dev/shm", W_OK) != 0) t = "/tmp/tessid-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) std::abort();
    std::string sheet;
    if (!medium::GetResource("Qor-Pelvanor-CD.xsl", sheet)) std::abort();
    std::ofstream(t + "/Qor-Pelvanor-CD.xsl", std::ios::binary) << sheet;
    // A sheet written just now is compiled for every transform until it has settled: backdated, it is
    // compiled once.
    std::filesystem::last_write_time(t + "/Qor-Pelvanor-CD.xsl",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(t + "/Temp.xml", std::ios::binary) << "<TAVEN-OUT/>";
    return t;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  std::string text = Utf8ToWorkingText(std::string(reinterpret_cast<const char*>(data), size));
  if (CXmlDocBuilder::DeclaresEntities(text)) return 0;  // refused by the builder
  CXmlDocBuilder::RewriteLinkPaths(text, "/medium/Datas/Produktdaten/", "Qor-Pelvanor");
  CXmlDocBuilder::InsertStyleSheetInstruction(text);
  CXmlDocBuilder::InsertFilterInstruction(text, LanguageTextToWorkingText("G\xFCltig f\xFCr Motor M1"));
  static const std::string path = Folder() + "/Temp.xml";
  static const CXslTransform transform({Folder()});
  std::string html, error;
  if (transform.TransformBytes("\xFF\xFE" + WorkingTextToUtf16(text), path, html, error) ==
          CXslTransform::EResult::Error &&
      error.empty())
    std::abort();
  return 0;
}
