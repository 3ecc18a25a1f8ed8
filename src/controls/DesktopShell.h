#pragma once
// The real shell: the desktop's default applications through xdg-open, started with an argument list.
#include "controls/ShellSeam.h"

class CDesktopShell : public CShellSeam {
public:
  bool OpenFile(const std::string& path, std::string& error) override;
  bool OpenInBrowser(const std::string& page, std::string& error) override;
};
