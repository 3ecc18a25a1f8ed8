#pragma once
// Loads the web engine's module the first time a web view is wanted, from the folder lib/tessid beside
// the program's own folder (build/<x>/src/tessid and build/<x>/lib/tessid; bin/tessid and
// lib/tessid when installed).
#include <string>

class IWebEngine;

class CWebEngineModule {
public:
  // The engine; nullptr when its module cannot be loaded (logged once, with the loader's reason).
  static IWebEngine* Get();
  // Where the module is looked for.
  static std::string ModulePath();
};
