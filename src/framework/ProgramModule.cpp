#include "framework/ProgramModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "framework/Log.h"

std::string CProgramModule::PathOf(const std::string& fileName)
{
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "lib/tessid/" + fileName;
  return (self.parent_path().parent_path() / "lib" / "tessid" / fileName).string();
}

void* CProgramModule::FindEntry(const char* fileName, const char* entryName, const std::string& failure)
{
  const std::string path = PathOf(fileName);
  // Never unloaded: a module's objects live as long as the program, and so may the threads of the
  // library it links (WebKit's). Bound lazily, as the libraries of a program's start are: binding all
  // of WebKit's calls at once costs some 40 ms.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    const char* reason = dlerror();
    LogError(failure + ": its module " + path + " did not load (" + (reason ? reason : "no reason given") + ")");
    return nullptr;
  }
  void* entry = dlsym(module, entryName);
  if (!entry) LogError(failure + ": the module " + path + " has no entry " + entryName);
  return entry;
}

void CProgramModule::ReportNoObject(const char* fileName, const char* entryName, const std::string& failure)
{
  LogError(failure + ": the module " + PathOf(fileName) + " gave nothing through its entry " + entryName);
}
