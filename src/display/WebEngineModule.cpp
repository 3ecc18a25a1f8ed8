#include "display/WebEngineModule.h"

#include <dlfcn.h>

#include <filesystem>

#include "display/WebEngine.h"
#include "framework/Log.h"

namespace {

constexpr const char kModuleName[] = "tessid_webkit.so";

IWebEngine* Load()
{
  const std::string path = CWebEngineModule::ModulePath();
  // Never unloaded: the engine's views and WebKit's threads live as long as the program. Bound lazily,
  // as the libraries of a program's start are: binding all of WebKit's calls at once costs some 40 ms.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    const char* reason = dlerror();
    LogError("The web view cannot be made: its module " + path + " did not load (" +
             (reason ? reason : "no reason given") + ")");
    return nullptr;
  }
  auto entry = reinterpret_cast<WebEngineEntry>(dlsym(module, kWebEngineEntry));
  IWebEngine* engine = entry ? entry() : nullptr;
  if (!engine) LogError("The web view cannot be made: the module " + path + " holds no web engine");
  return engine;
}

}  // namespace

IWebEngine* CWebEngineModule::Get()
{
  static IWebEngine* const engine = Load();
  return engine;
}

std::string CWebEngineModule::ModulePath()
{
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string("lib/tessid/") + kModuleName;
  return (self.parent_path().parent_path() / "lib" / "tessid" / kModuleName).string();
}
