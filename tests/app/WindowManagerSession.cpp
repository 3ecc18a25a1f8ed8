/*
 * Runs openbox as a child process on the tests' X display and talks to it and to the windows
 * through Xlib on GDK's connection. Queries read window manager properties from the root window or
 * from single windows, and each call asks the server afresh, so two calls in a row may see
 * different states. Actions are sent either as XTest input or as client messages to the root
 * window. They return before they have taken effect, so callers poll the queries for the result.
 */
#include "WindowManagerSession.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "support/WindowTest.h"

extern char** environ;

namespace wmtest {

namespace {

Display* XDisplay() { return gdk_x11_get_default_xdisplay(); }

// The 32-bit items (window ids, atoms, numbers) of a property of the given window, at most length of them;
// none when the window has no such property of that item type.
std::vector<unsigned long> PropertyItems(Window window, const char* property, Atom itemType, long length)
{
  // Stays empty for a missing property or a different item type, so callers need not tell the two
  // apart.
  std::vector<unsigned long> items;
  Display* display = XDisplay();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, property, False);
  if (XGetWindowProperty(display, window, name, 0, length, False, itemType, &type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return items;
  if (format == 32) {
    // Xlib hands out format 32 items as an array of long, 8 bytes each on 64-bit Linux, so the
    // pointer is to unsigned long and not to a 32-bit type.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  XFree(data);
  return items;
}

// The window ids of a window property of the given window (a list or a single window).
std::vector<unsigned long> WindowsOf(Window window, const char* property)
{
  return PropertyItems(window, property, XA_WINDOW, 4096);
}

Window Root() { return DefaultRootWindow(XDisplay()); }

}  // namespace

CWindowManager::CWindowManager()
{
  // Its configuration and cache go to a folder of the test's, not to the user's.
  std::vector<std::string> entries;
  // The rest of the environment is passed on, DISPLAY included, which leads openbox to the same X
  // server. The four folder variables are dropped first so that none appears twice.
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("XDG_CACHE_HOME=", 0) != 0 &&
        text.rfind("XDG_DATA_HOME=", 0) != 0 && text.rfind("HOME=", 0) != 0)
      entries.push_back(text);
  }
  for (const char* name : {"XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME=", "HOME="})
    entries.push_back(name + m_home.Path().string());
  std::vector<char*> envp;
  // The pointers lead into the strings of entries, which must not grow or change from here until
  // the spawn.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>("openbox"), const_cast<char*>("--sm-disable"), nullptr};
  if (posix_spawnp(&m_pid, "openbox", nullptr, nullptr, argv, envp.data()) != 0) {
    // After a failed spawn the pid has no defined value; 0 marks "no process" for the other
    // methods.
    m_pid = 0;
    m_error = "openbox could not be started (scripts/setup installs it)";
  }
}

CWindowManager::~CWindowManager()
{
  // The guard matters: kill with pid 0 would signal the test's own process group.
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  // Waits for the real end, so openbox is gone before m_home is destroyed after this body.
  waitpid(m_pid, &status, 0);
}

bool CWindowManager::WaitUntilRunning(int timeoutMs)
{
  if (m_pid <= 0) return false;
  const bool running = windowtest::RunUntil(
      [this] {
        int status = 0;
        // An early end is reaped here and answers true merely to stop the waiting; the cleared
        // m_pid turns the final result into false and keeps the destructor from signalling a
        // reaped pid.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
          m_pid = 0;
          m_error = "openbox ended at once";
          return true;
        }
        // A window manager that follows the EWMH hints sets this root property once it manages the
        // screen.
        return !WindowsOf(Root(), "_NET_SUPPORTING_WM_CHECK").empty();
      },
      timeoutMs);
  if (!running && m_error.empty()) m_error = "openbox did not take the display";
  return running && m_pid > 0;
}

std::vector<unsigned long> WindowsOfProcess(pid_t pid)
{
  std::vector<unsigned long> windows;
  for (unsigned long window : StackingOrder()) {
    // A window may vanish between the listing and this query. Without the trap the BadWindow error
    // would reach GDK's default handler, which ends the test program.
    gdk_x11_display_error_trap_push(gdk_display_get_default());
    const std::vector<unsigned long> pids = PropertyItems(window, "_NET_WM_PID", XA_CARDINAL, 1);
    // Windows that carry no pid are left out; the others keep their bottom to top order.
    if (pids.size() == 1 && static_cast<pid_t>(pids[0]) == pid) windows.push_back(window);
    gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  }
  return windows;
}

bool HasState(unsigned long window, const char* state)
{
  // False creates an unknown atom instead of returning None, so a misspelt state simply matches
  // nothing.
  const Atom wanted = XInternAtom(XDisplay(), state, False);
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  const std::vector<unsigned long> states = PropertyItems(window, "_NET_WM_STATE", XA_ATOM, 32);
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  return std::find(states.begin(), states.end(), wanted) != states.end();
}

void CentreOf(unsigned long window, int& x, int& y)
{
  Display* display = XDisplay();
  // A window that is gone leaves 0, 0.
  x = y = 0;
  XWindowAttributes attributes{};
  Window child = 0;
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  // The middle is taken in the window's own coordinates, then moved to the root's: a window of 800
  // x 600 at 100, 50 gives 400, 300 and so 500, 350.
  if (XGetWindowAttributes(display, window, &attributes))
    XTranslateCoordinates(display, window, Root(), attributes.width / 2, attributes.height / 2, &x, &y, &child);
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
}

void SizeOf(unsigned long window, int& width, int& height)
{
  width = height = 0;
  XWindowAttributes attributes{};
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  if (XGetWindowAttributes(XDisplay(), window, &attributes)) {
    width = attributes.width;
    height = attributes.height;
  }
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
}

void ScreenSize(int& width, int& height)
{
  width = DisplayWidth(XDisplay(), DefaultScreen(XDisplay()));
  height = DisplayHeight(XDisplay(), DefaultScreen(XDisplay()));
}

void ClickAt(int x, int y)
{
  Display* display = XDisplay();
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  // Sends the buffered requests now, since the caller may only sleep and poll next.
  XFlush(display);
}

void PressKey(const char* keyName)
{
  Display* display = XDisplay();
  // Takes a keysym name such as "Return". No modifier is held, so a name that needs Shift types
  // the key's unshifted symbol.
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

namespace {

// A request to the window manager about one window, as a pager or a tool sends it.
void AskWindowManager(unsigned long window, const char* message, std::initializer_list<long> data)
{
  Display* display = XDisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  int i = 0;
  // The message has room for five values; those not given stay 0.
  for (long value : data) event.xclient.data.l[i++] = value;
  // Sent to the root with the masks under which a window manager listens there, not to the window
  // itself.
  XSendEvent(display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

}  // namespace

void CloseWindow(unsigned long window)
{
  // Source 2, from a pager or a tool: the window manager does not question it.
  AskWindowManager(window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void SetMaximised(unsigned long window, bool maximised)
{
  Display* display = XDisplay();
  // Both directions travel in one message, so they change together; the closing 2 is again the
  // source.
  AskWindowManager(window, "_NET_WM_STATE",
                   {maximised ? 1 : 0,  // add or remove
                    static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                    static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2});
}

// Empty while no window manager keeps the list.
std::vector<unsigned long> StackingOrder() { return WindowsOf(Root(), "_NET_CLIENT_LIST_STACKING"); }

unsigned long ActiveWindow()
{
  const std::vector<unsigned long> active = WindowsOf(Root(), "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

unsigned long TransientFor(unsigned long window)
{
  Window owner = 0;
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  // Window 0 is never sent to the server, so callers may pass an id they have not found yet.
  const bool has = window && XGetTransientForHint(XDisplay(), window, &owner);
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  return has ? owner : 0;
}

std::string WindowType(unsigned long window)
{
  std::string result;
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  const std::vector<unsigned long> types =
      window ? PropertyItems(window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16) : std::vector<unsigned long>();
  // A window may list several types in order of preference; the first one counts.
  if (!types.empty())
    if (char* name = XGetAtomName(XDisplay(), types[0])) {
      result = name;
      XFree(name);
    }
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  return result;
}

std::string Describe(unsigned long main, unsigned long notice)
{
  std::ostringstream s;
  // The hex setting stays in force for every id written below.
  s << std::hex << "stacking (bottom to top):";
  for (unsigned long window : StackingOrder()) s << " 0x" << window;
  s << "; active 0x" << ActiveWindow() << "; main window 0x" << main << " (" << WindowType(main) << "), notice 0x"
    << notice << " (" << WindowType(notice) << ", transient for 0x" << TransientFor(notice) << ")";
  return s.str();
}

}  // namespace wmtest
