// The waits of the window tests that ask GTK and the X server: what has been delivered, mapped and painted.
#include "support/WindowTest.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <wx/app.h>

// X11's macros (None, Status) come after every wx header.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace windowtest {

namespace {

using Clock = std::chrono::steady_clock;

// Whether GLib (the X connection, timers due, idle callbacks) or wx still have something to do.
bool Pending() { return g_main_context_pending(nullptr) || (wxTheApp && wxTheApp->HasPendingEvents()); }

// The GDK window of the top-level GTK window the wx window sits in; null before it is realised.
GdkWindow* TopGdkWindow(wxWindow* window)
{
  GtkWidget* widget = window ? window->GetHandle() : nullptr;
  if (!widget) return nullptr;
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  return top ? gtk_widget_get_window(top) : nullptr;
}

// True when the X server shows the window: it and every window it sits in are mapped.
bool Viewable(GdkWindow* window)
{
  if (!window || !GDK_IS_X11_WINDOW(window)) return false;
  XWindowAttributes attributes{};
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(window));
  return XGetWindowAttributes(display, GDK_WINDOW_XID(window), &attributes) && attributes.map_state == IsViewable;
}

// A frame asked of a window's frame clock, done once the clock has painted it.
class CFrame {
public:
  explicit CFrame(GdkWindow* window) : m_clock(window ? gdk_window_get_frame_clock(window) : nullptr)
  {
    if (!m_clock) return;
    g_object_ref(m_clock);
    m_handler = g_signal_connect(m_clock, "after-paint", G_CALLBACK(&CFrame::OnAfterPaint), &m_painted);
    gdk_frame_clock_request_phase(m_clock, GDK_FRAME_CLOCK_PHASE_PAINT);
  }
  ~CFrame()
  {
    if (!m_clock) return;
    g_signal_handler_disconnect(m_clock, m_handler);
    g_object_unref(m_clock);
  }
  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  bool Painted() const { return !m_clock || m_painted; }

private:
  static void OnAfterPaint(GdkFrameClock*, gpointer painted) { *static_cast<bool*>(painted) = true; }

  GdkFrameClock* m_clock;
  gulong m_handler = 0;
  bool m_painted = false;
};

}  // namespace

void SyncWithServer()
{
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
}

bool Settle(int timeoutMs)
{
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    SyncWithServer();
    Yield();
    if (!Pending()) {
      // What handling the events made the server send (focus, configure, expose) counts too.
      SyncWithServer();
      if (!Pending()) return true;
    }
    if (GuardFired() || Clock::now() >= end) return false;
  }
}

bool PointerAt(const wxPoint& screenPoint)
{
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return false;
  int x = -1, y = -1;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return wxPoint(x, y) == screenPoint;
}

bool WaitShown(wxWindow* window, int timeoutMs)
{
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  auto left = [&end] {
    return std::max(
        0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
  };
  if (!RunUntil([window] { return Viewable(TopGdkWindow(window)); }, timeoutMs)) return false;
  // The map's expose is read before the frame is asked for: the frame paints what it uncovered.
  Settle(std::min(left(), 300));
  CFrame frame(TopGdkWindow(window));
  const bool painted = RunUntil([&frame] { return frame.Painted(); }, left());
  // What the map started (the focus given to a window on its map) is handled too.
  Settle(std::min(left(), 300));
  return painted;
}

bool WaitPainted(int timeoutMs)
{
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Settle(timeoutMs);
  std::vector<std::unique_ptr<CFrame>> frames;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    GdkWindow* window = gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    if (window) frames.push_back(std::make_unique<CFrame>(window));
  }
  g_list_free(toplevels);
  const int left =
      std::max(0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
  const bool painted = RunUntil(
      [&frames] { return std::all_of(frames.begin(), frames.end(), [](const auto& f) { return f->Painted(); }); },
      left);
  // The drawing is done by the server before anything reads the screen.
  SyncWithServer();
  return painted;
}

bool SaveScreen(const std::string& file)
{
  GdkWindow* root = gdk_get_default_root_window();
  if (!root) return false;
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
  if (!shot) return false;
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(shot, file.c_str(), "png", &error, nullptr);
  if (error) {
    std::fprintf(stderr, "screenshot %s not saved: %s\n", file.c_str(), error->message);
    g_error_free(error);
  }
  g_object_unref(shot);
  return saved;
}

}  // namespace windowtest
