#pragma once
// The web engine's module (tessid_webkit.so), loaded the first time a web view is wanted.
class IWebEngine;

class CWebEngineModule {
public:
  // The engine; nullptr when its module cannot be loaded (logged once, with the loader's reason).
  static IWebEngine* Get();
};
