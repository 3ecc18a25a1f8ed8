#include "controls/ToolkitStart.h"

#include <glib.h>

void PrepareToolkitStart()
{
  g_setenv("GDK_GL", "disable", FALSE);
  // Scroll bars stand beside what they scroll, as the design's do. GTK's overlay indicators fade in
  // over a list at every move of the pointer and out again a second later, repainting it frame after
  // frame (the main window's model list, a chooser just opened) while nothing in it changed.
  g_setenv("GTK_OVERLAY_SCROLLING", "0", FALSE);
  // Set now, before any thread starts, LANGUAGE is later changed in its place: setting a variable that
  // is not there yet makes the environment anew under every thread that reads it. Empty, it means
  // nothing to gettext and GLib.
  g_setenv("LANGUAGE", "", FALSE);
}
