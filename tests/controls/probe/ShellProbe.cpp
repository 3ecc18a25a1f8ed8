// Opens one file or page through the real desktop shell, in the desktop its environment names, and
// writes what the shell answered on standard output: "opened", or "refused" and, on the next line,
// the message the user would read. The program's log goes to standard error.
//   tessid_shell_probe file|page PATH LANGUAGE TEXT-4010
#include <iostream>
#include <string>

#include "controls/DesktopShell.h"
#include "controls/WxLogTarget.h"
#include "storage/Language.h"
#include "storage/TextStore.h"

int main(int argc, char** argv)
{
  if (argc != 5) {
    std::cerr << "usage: tessid_shell_probe file|page PATH LANGUAGE TEXT-4010\n";
    return 2;
  }
  const std::string how = argv[1];
  const std::string path = argv[2];
  const std::string language = argv[3];
  CWxLogTarget::Install();
  SetCurrentLanguage(language);
  CTextStore& store = CTextStore::Instance();
  store.SetCurrentLanguage(language);
  store.Replace({{std::to_string(CDesktopShell::kNoProgramText), argv[4]}});

  CDesktopShell shell;
  std::string error;
  const bool opened = how == "page" ? shell.OpenInBrowser(path, error) : shell.OpenFile(path, error);
  std::cout << (opened ? "opened" : "refused") << "\n" << error;
  return 0;
}
