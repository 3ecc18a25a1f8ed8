#include "controls/DesktopShell.h"

#include <wx/utils.h>

namespace {
CShellSeam* g_installed = nullptr;

wxString NativePath(const std::string& path) { return wxString::FromUTF8(path.c_str()); }
}  // namespace

CShellSeam& CShellSeam::Get()
{
  static CDesktopShell desktop;
  return g_installed ? *g_installed : desktop;
}

void CShellSeam::Set(CShellSeam* seam) { g_installed = seam; }

bool CDesktopShell::OpenFile(const std::string& path, std::string& error)
{
  if (path.empty()) {
    error = "no file";
    return false;
  }
  // wx hands the name to the desktop as one argument: blanks and quotes in it need no quoting.
  if (wxLaunchDefaultApplication(NativePath(path))) return true;
  error = "the desktop could not open [" + path + "]";
  return false;
}

bool CDesktopShell::OpenInBrowser(const std::string& page, std::string& error)
{
  if (page.empty()) {
    error = "no page";
    return false;
  }
  const bool isUrl = page.find("://") != std::string::npos;
  const wxString target = isUrl ? NativePath(page) : wxString("file://") + NativePath(page);
  if (wxLaunchDefaultBrowser(target)) return true;
  error = "no web browser could be started [" + page + "]";
  return false;
}
