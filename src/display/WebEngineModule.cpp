#include "display/WebEngineModule.h"

#include "display/WebEngine.h"
#include "framework/ProgramModule.h"

IWebEngine* CWebEngineModule::Get()
{
  static IWebEngine* const engine =
      CProgramModule::Load<IWebEngine>(kWebEngineModule, kWebEngineEntry, "The web view cannot be made");
  return engine;
}
