#pragma once
// Hands files and web pages to the desktop's programs. One seam for the whole program, so that tests can
// put a recorder in its place and nothing is started for real.
#include <string>

class CShellSeam {
public:
  virtual ~CShellSeam() = default;

  // Opens a file (a PDF, say) with the application the desktop associates with it, without waiting for
  // it; false when nothing could be started, with what the user is to read (in the current language's
  // code page). The path is native (UTF-8).
  virtual bool OpenFile(const std::string& path, std::string& error) = 0;
  // Opens a page (a file path or a URL) in the default web browser, without waiting for it.
  virtual bool OpenInBrowser(const std::string& page, std::string& error) = 0;

  // The seam in force: the desktop unless a test installed its own.
  static CShellSeam& Get();
  // Installs a replacement (not owned); nullptr goes back to the desktop.
  static void Set(CShellSeam* seam);
};
