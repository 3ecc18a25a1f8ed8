#include "display/WebEngineModule.h"

#include "display/WebEngine.h"
#include "framework/ProgramModule.h"
#include "storage/TempFolder.h"

IWebEngine* CWebEngineModule::Get()
{
  static IWebEngine* const engine = [] {
    IWebEngine* loaded =
        CProgramModule::Load<IWebEngine>(kWebEngineModule, kWebEngineEntry, "The web view cannot be made");
    // Inside the private temporary folder, which goes at the end (without one, in memory), under a
    // hidden name, which no file of a medium may take there.
    if (loaded) {
      const std::string folder = GetPrivateTempFolder();
      loaded->SetOwnDataFolder(folder.empty() ? folder : folder + "/.webkit");
    }
    return loaded;
  }();
  return engine;
}
