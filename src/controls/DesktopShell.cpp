#include "controls/DesktopShell.h"

#include <glib.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "storage/Language.h"
#include "storage/TextStore.h"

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

std::string CDesktopShell::FileUri(const std::string& path)
{
  GError* gerror = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &gerror);
  if (!uri) {
    wxLogError("cannot make a file URI of [%s]: %s", NativePath(path), wxString::FromUTF8(gerror->message));
    g_error_free(gerror);
    return std::string();
  }
  std::string result(uri);
  g_free(uri);
  return result;
}

std::string CDesktopShell::NoProgramMessage(const std::string& path)
{
  return GetProgramText(kNoProgramText) + "\r\n" + Utf8ToLanguageText(path, GetCurrentLanguage());
}

bool CDesktopShell::OpenFile(const std::string& path, std::string& error)
{
  if (path.empty()) {
    error = "no file";
    return false;
  }
  // A bare path would do for xdg-open, but a URI names the file the same way to every opener it hands
  // it to; "#" or "?" in a name then stays part of the name.
  const std::string uri = FileUri(path);
  if (!uri.empty()) {
    if (wxLaunchDefaultApplication(NativePath(uri))) return true;
    wxLogError("no program could open [%s] (is xdg-open installed?)", NativePath(path));
  }
  error = NoProgramMessage(path);
  return false;
}

bool CDesktopShell::OpenInBrowser(const std::string& page, std::string& error)
{
  if (page.empty()) {
    error = "no page";
    return false;
  }
  const bool isUrl = page.find("://") != std::string::npos;
  const std::string target = isUrl ? page : FileUri(page);
  if (!target.empty()) {
    if (wxLaunchDefaultBrowser(NativePath(target))) return true;
    wxLogError("no web browser could open [%s] (is xdg-open installed?)", NativePath(page));
  }
  error = NoProgramMessage(page);
  return false;
}
