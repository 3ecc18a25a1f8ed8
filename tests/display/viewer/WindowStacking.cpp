// The order of the root window's children, bottom first; with a window manager, of the frames it put
// the windows into. Xlib's names stay in this file.
#include "display/viewer/WindowStacking.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/window.h>

namespace {

// The child of the root window that holds the wx top-level window; 0 when it has none on the screen.
Window RootChildOf(const wxWindow* window)
{
  GtkWidget* widget = window ? window->GetHandle() : nullptr;
  GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return 0;
  Display* display = GDK_WINDOW_XDISPLAY(gdk);
  Window current = gdk_x11_window_get_xid(gdk);
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, current, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return current;
    current = parent;
  }
}

}  // namespace

bool windowtest::IsStackedAbove(const wxWindow* upper, const wxWindow* lower)
{
  const Window top = RootChildOf(upper);
  const Window bottom = RootChildOf(lower);
  if (!top || !bottom) return false;
  Display* display = gdk_x11_get_default_xdisplay();
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
  int topAt = -1, bottomAt = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == top) topAt = static_cast<int>(i);
    if (children[i] == bottom) bottomAt = static_cast<int>(i);
  }
  if (children) XFree(children);
  return topAt >= 0 && bottomAt >= 0 && topAt > bottomAt;
}

void windowtest::RaiseOnScreen(const wxWindow* window)
{
  if (const Window x = RootChildOf(window)) {
    Display* display = gdk_x11_get_default_xdisplay();
    XRaiseWindow(display, x);
    XSync(display, False);
  }
}
