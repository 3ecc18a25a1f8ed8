#include "controls/DesktopShell.h"

#include <gio/gio.h>
#include <glib.h>
#include <wx/log.h>

#include "controls/MissingFileMessage.h"
#include "framework/Log.h"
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

bool CDesktopShell::Launch(const std::string& uri, const std::string& shown)
{
  // GIO looks up the type's (or scheme's) program in the desktop's records (mimeapps.list, the .desktop
  // files) and starts it itself; xdg-open would answer before it knew, and fail seconds later unseen.
  GError* gerror = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &gerror)) return true;
  const wxString why = gerror ? wxString::FromUTF8(gerror->message) : wxString("no reason given");
  if (gerror) g_error_free(gerror);
  wxLogError("no program could open [%s]: %s", NativePath(shown), why);
  return false;
}

bool CDesktopShell::OpenFile(const std::string& path, std::string& error)
{
  if (path.empty()) {
    LogError("the desktop was asked to open no file");
    error = GetProgramText(kMissingFileText);
    return false;
  }
  // A URI names the file the same way to every program it is handed to; "#" or "?" in a name then stays
  // part of the name.
  const std::string uri = FileUri(path);
  if (!uri.empty() && Launch(uri, path)) return true;
  error = NoProgramMessage(path);
  return false;
}

bool CDesktopShell::OpenInBrowser(const std::string& page, std::string& error)
{
  if (page.empty()) {
    LogError("the desktop was asked to open no page");
    error = GetProgramText(kMissingFileText);
    return false;
  }
  const bool isUrl = page.find("://") != std::string::npos;
  const std::string target = isUrl ? page : FileUri(page);
  // A page of ours is an HTML file: the program recorded for HTML is the desktop's browser.
  if (!target.empty() && Launch(target, page)) return true;
  error = NoProgramMessage(page);
  return false;
}
