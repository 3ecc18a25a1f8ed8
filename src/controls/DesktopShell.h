#pragma once
// The real shell: the program the desktop records for a file's type (or an address's scheme), found and
// started through GIO. Whether a program took the file is known at once: no opener that could still fail
// after it was started.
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

private:
  // Starts the desktop's program for the URI; false, logged with GIO's reason, when none is recorded
  // for its type or scheme or the one recorded cannot be started. shown: the file or page for the log.
  static bool Launch(const std::string& uri, const std::string& shown);
};
