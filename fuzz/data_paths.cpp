// Feeds arbitrary text to the resolution of paths that arrive in data: the lookup of an existing file
// (ResolveExistingPath, the working folder being the medium), the join below a root (JoinBelowRoot), the
// test of a plain file name (IsPlainFileName) and the answer of the document scheme (CDocSchemeHandler)
// for the text as a URL and as a path. No answer may leave its root. The tree is made once per process
// in a temporary folder: the medium with a link to a folder outside it and one to a file outside it, the
// outside folder, and a folder whose name the medium's is a prefix of. "$ROOT", "$OUT" and "$EVIL" in
// the input stand for these three folders, so that absolute paths into them can be tried.
#include "ScratchFolder.h"
#include "display/DocSchemeHandler.h"
#include "framework/Log.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What no answer may hold: the text of every file outside the medium.
const char kOutside[] = "OUTSIDE-OF-THE-MEDIUM";

struct STree {
  std::string top, root, outside, evil;
};

void Write(const fs::path& path, const std::string& bytes)
{
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

const STree& Tree()
{
  static const STree tree = [] {
    STree s;
    s.top = ScratchFolder();
    s.root = s.top + "/medium";
    s.outside = s.top + "/outside";
    s.evil = s.top + "/medium-evil";
    const fs::path data = fs::path(s.root) / "Datas";
    Write(data / "Tessid/Qor-Pelvanor/BILD/K101.jpg", "inside");
    Write(data / "Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML", "<TAVEN-OUT/>");
    Write(data / "Tessid/Doc.xml", "<TAVEN-OUT><P>inside</P></TAVEN-OUT>");
    Write(data / "Tessid/Texte/Liesmich.txt", "inside");
    Write(fs::path(s.outside) / "secret.txt", kOutside);
    Write(fs::path(s.outside) / "secret.xml", std::string("<TAVEN-OUT>") + kOutside + "</TAVEN-OUT>");
    Write(fs::path(s.outside) / "Qor-Pelvanor/BILD/K101.jpg", kOutside);
    Write(fs::path(s.evil) / "Datas/Tessid/secret.txt", kOutside);
    fs::create_directory_symlink("../../../outside", data / "Tessid/Aussen");
    fs::create_symlink(fs::path(s.outside) / "secret.txt", data / "Tessid/Texte/Geheim.txt");
    fs::create_symlink("../../../outside/secret.xml", data / "Tessid/Geheim.xml");
    if (chdir(s.root.c_str()) != 0) std::abort();
    return s;
  }();
  return tree;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Whether path (absolute, already free of "." and "..") is the folder or lies below it.
bool IsBelow(const fs::path& path, const std::string& folder)
{
  if (folder.empty()) return false;
  const fs::path f(folder);
  auto p = path.begin();
  for (auto part = f.begin(); part != f.end(); ++part, ++p)
    if (p == path.end() || *p != *part) return false;
  return true;
}

[[noreturn]] void Fail(const std::string& what, const std::string& input, const std::string& answer)
{
  std::fprintf(stderr, "%s: [%s] gave [%s]\n", what.c_str(), input.c_str(), answer.c_str());
  // The abort skips the destructors: the tree goes now.
  std::error_code ec;
  fs::remove_all(ScratchFolder(), ec);
  std::abort();
}

}  // namespace

// The lookup takes the working folder for the medium, so the process works in it from the start: the
// folders and files named on the command line (corpus, finds) are taken as absolute paths first.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::string flags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    bool isFlag = false;
    for (const std::string& flag : flags)
      if (arg.compare(0, flag.size(), flag) == 0) {
        isFlag = true;
        if (arg.size() > flag.size()) arg = flag + fs::absolute(arg.substr(flag.size())).string();
      }
    if (i > 0 && !isFlag && !arg.empty() && arg[0] != '-') arg = fs::absolute(arg).string();
    args.push_back(arg);
  }
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();
  Tree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const STree& tree = Tree();
  std::string input(reinterpret_cast<const char*>(data), size);
  ReplaceAll(input, "$ROOT", tree.root);
  ReplaceAll(input, "$OUT", tree.outside);
  ReplaceAll(input, "$EVIL", tree.evil);
  CLogCapture quiet;

  // The existing file, after every link is followed, is in the medium.
  std::string actual;
  if (ResolveExistingPath(input, actual)) {
    std::error_code ec;
    const fs::path real = fs::canonical(fs::absolute(actual), ec);
    if (ec) Fail("ResolveExistingPath found what is not there", input, actual);
    if (!IsBelow(real, tree.root)) Fail("ResolveExistingPath left the medium", input, real.string());
  }

  // A joined path stays below its root as it is written; the links in it are the lookup's business.
  const std::string joinRoot = tree.root + "/Datas/Tessid";
  std::string joined;
  if (JoinBelowRoot(joinRoot, input, joined) && !IsBelow(fs::path(joined).lexically_normal(), joinRoot))
    Fail("JoinBelowRoot left its root", input, joined);

  // A plain file name names an entry of the folder it is put in.
  if (IsPlainFileName(input)) {
    const fs::path inFolder = (fs::path(joinRoot) / input).lexically_normal();
    if (inFolder.parent_path() != fs::path(joinRoot) && inFolder != fs::path(joinRoot) / "")
      Fail("IsPlainFileName took a path", input, inFolder.string());
  }

  // The scheme serves nothing from outside its root, for the text as a URL and as a path.
  const CDocSchemeHandler handler({tree.root + "/Datas"});
  for (const std::string& url : {input, CDocSchemeHandler::PathToUrl(input)}) {
    const CDocSchemeHandler::SAnswer answer = handler.Answer(url);
    if (answer.found && answer.bytes.find(kOutside) != std::string::npos)
      Fail("the scheme served a file outside its root", url, answer.bytes.substr(0, 200));
  }
  return 0;
}
