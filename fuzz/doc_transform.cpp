// Feeds arbitrary document XML (UTF-8) through the steps that make the viewer's page of a stored
// document: the working text, the link paths made absolute, the style-sheet instruction, the
// documentation kind's instruction in the filter section, the UTF-16 file, and the transform with the
// demo medium's style sheet. The transform reads a file: it is written to a private folder in memory
// (/dev/shm) beside a copy of the style sheet.
#include "display/WorkingText.h"
#include "display/XmlDocBuilder.h"
#include "display/XslTransform.h"
#include "framework/Log.h"
#include "medium/Resources.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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
    return t;
  }();
  return folder;
}

bool WriteAll(const std::string& path, const std::string& bytes)
{
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return close(fd) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  std::string text = Utf8ToWorkingText(std::string(reinterpret_cast<const char*>(data), size));
  CXmlDocBuilder::RewriteLinkPaths(text, "/medium/Datas/Produktdaten/", "Qor-Pelvanor");
  CXmlDocBuilder::InsertStyleSheetInstruction(text);
  CXmlDocBuilder::InsertFilterInstruction(text, LanguageTextToWorkingText("G\xFCltig f\xFCr Motor M1"));
  const std::string path = Folder() + "/Temp.xml";
  if (!WriteAll(path, "\xFF\xFE" + WorkingTextToUtf16(text))) std::abort();

  static const CXslTransform transform({Folder()});
  std::string html, error;
  if (transform.TransformFile(path, html, error) == CXslTransform::EResult::Error && error.empty()) std::abort();
  return 0;
}
