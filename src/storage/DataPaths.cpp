/*
 * Builds folder and document paths as plain strings and takes them apart again. Apart from asking
 * for the current folder nothing here touches the disk, so a returned path need not exist. The
 * data paths follow each change of the working folder, and when that cannot be read they become
 * relative, starting at "Datas/".
 */
#include "storage/DataPaths.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "framework/AsciiCase.h"
#include "framework/TrimText.h"

std::string GetWorkingFolder()
{
  char buffer[PATH_MAX + 1];
  if (!getcwd(buffer, sizeof buffer)) return std::string();
  std::string folder(buffer);
  // At the file system root getcwd already gives "/", and a second one would make "//Datas/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string GetDataPath() { return GetWorkingFolder() + "Datas/"; }

std::string GetProductDataPath() { return GetDataPath() + "Tessid/"; }

bool IsPlainFileName(const std::string& name)
{
  // The length 3 is needed to get the NUL into the set, as the literal would otherwise end before
  // it. ".." is refused anywhere, so "a..b" fails too.
  return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::string ToForwardSlashes(std::string path)
{
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string BuildDocumentFolderPath(const std::string& base, const std::string& infoType, const std::string& hardware,
                                    const std::string& variant, const std::string& language, const std::string& anchor,
                                    const std::string& fileName)
{
  const bool shortHardware = infoType == "TD" || infoType == "AD";
  const bool noAnchor = anchor.empty() || infoType == "WSATZ" || infoType == "SPEZW";
  // Hardware "4711" under "TD" goes to the folder "47"; a shorter one is kept whole.
  std::string path = base + '/' + infoType + '/' + (shortHardware ? hardware.substr(0, 2) : hardware) + '/' + variant +
                     '/' + language + '/';
  if (!noAnchor) path += anchor + '/';
  path += fileName;
  return ToForwardSlashes(std::move(path));
}

void SplitPath(const std::string& path, std::string* drive, std::string* dir, std::string* name, std::string* ext)
{
  const size_t slash = path.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  // A dot in a folder name starts no extension: "v1.2/readme" has none, while "a.tar.gz" splits
  // into "a.tar" and ".gz".
  if (dot == std::string::npos || dot < nameStart) dot = path.size();
  if (drive) drive->clear();
  if (dir) *dir = path.substr(0, nameStart);
  if (name) *name = path.substr(nameStart, dot - nameStart);
  if (ext) *ext = path.substr(dot);
}

std::string GetExtensionKind(const std::string& path)
{
  std::string ext;
  SplitPath(path, nullptr, nullptr, nullptr, &ext);
  ext = UpperAscii(TrimmedRight(ext));
  if (ext == ".HTM" || ext == ".HTML") return "HTML";
  if (ext == ".PDF") return "PDF";
  if (ext == ".XML") return "XML";
  return std::string();
}

std::string GetWorkStepCode(int index)
{
  // A list shorter than the count would end in null pointers, from which no std::string may be
  // made.
  static const char* const kCodes[kWorkStepCodeCount] = {
      "AUF", "AUS",  "BS",   "EIN",  "EINST", "ENT",     "FUELL",    "GRUPPE-BS", "INB", "INST", "LAG",  "LEER",
      "MES", "PRUE", "REIN", "SCHM", "STIL",  "TEILAUS", "TEILEEIN", "TEILEIN",   "WAU", "WECH", "ZERL", "ZUBAU"};
  if (index < 0 || index >= kWorkStepCodeCount) return std::string();
  return kCodes[index];
}

std::string PadRight(std::string& text, int width)
{
  // The sign is tested first because a negative width would become a huge size in the cast. Longer
  // text is never cut.
  if (width > 0 && text.size() < static_cast<size_t>(width)) text.resize(width, ' ');
  return text;
}
