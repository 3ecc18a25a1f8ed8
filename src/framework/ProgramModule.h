#pragma once
// The program's own modules, loaded the first time they are wanted from the folder lib/tessid beside
// the program's folder (build/<x>/src/tessid and build/<x>/lib/tessid; bin/tessid and lib/tessid when
// installed). A module links a heavy library (WebKit, poppler, CUPS) that a start need not load; it
// exports one extern "C" entry without arguments that returns its object, which lives as long as the
// program. Callers keep the object in a static, so each module is loaded, and a failure logged, once.
#include <string>

class CProgramModule {
public:
  // The object of the module fileName from its entry; nullptr when the module does not load or gives
  // nothing, logged as "<failure>: ..." with the loader's reason.
  template <class T>
  static T* Load(const char* fileName, const char* entryName, const std::string& failure)
  {
    void* entry = FindEntry(fileName, entryName, failure);
    T* object = entry ? reinterpret_cast<T* (*)()>(entry)() : nullptr;
    if (entry && !object) ReportNoObject(fileName, entryName, failure);
    return object;
  }

  // Where the module fileName is looked for.
  static std::string PathOf(const std::string& fileName);

private:
  static void* FindEntry(const char* fileName, const char* entryName, const std::string& failure);
  static void ReportNoObject(const char* fileName, const char* entryName, const std::string& failure);
};
