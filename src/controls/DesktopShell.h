#pragma once
// The real shell: the desktop's default applications through xdg-open, handed a file URI.
#include "controls/ShellSeam.h"

class CDesktopShell : public CShellSeam {
public:
  // Program text shown when no program could open a file (followed by the file's path).
  static constexpr int kNoProgramText = 4010;

  bool OpenFile(const std::string& path, std::string& error) override;
  bool OpenInBrowser(const std::string& page, std::string& error) override;

  // The file URI of a native path, every character that a URI reserves escaped ("#" as %23, "%" as
  // %25, "?" as %3F); empty when GLib refuses the path (a relative one).
  static std::string FileUri(const std::string& path);
  // What the user reads when no program could open the file: program text 4010 and the path, in the
  // current language's code page.
  static std::string NoProgramMessage(const std::string& path);
};
