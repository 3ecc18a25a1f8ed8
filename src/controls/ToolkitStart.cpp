#include "controls/ToolkitStart.h"

#include <glib.h>

void PrepareToolkitStart()
{
  g_setenv("GDK_GL", "disable", FALSE);
  // Set now, before any thread starts, LANGUAGE is later changed in its place: setting a variable that
  // is not there yet makes the environment anew under every thread that reads it. Empty, it means
  // nothing to gettext and GLib.
  g_setenv("LANGUAGE", "", FALSE);
}
