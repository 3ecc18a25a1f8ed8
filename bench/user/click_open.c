// Opening a document through the running program, as a user does: in the document chooser of the
// main window the chosen row is opened with Return (synthesised through XTest), the viewer's window
// appears, and the open counts as done when the page area on the screen shows the document as it
// settles (the same pixels as the first open showed after a pause); Escape closes the viewer and the
// next open follows after a short pause. The program is started beforehand (scripts/bench-click).
//
//   bench_click_open PID COUNT [X Y]        # CLICK_REFERENCE=FILE: the reference kept in a file
//
// PID: the program's process (its CPU and its web processes' are read around each open); X Y: a point
// of the screen clicked first, which opens the chooser (a document type's button of the main window),
// whose first row is then the document opened. Writes one
// line per open: "open <ms to the page> map <ms to the viewer's window> cpu <ms of CPU of the
// program's processes>".
// With CLICK_REFERENCE naming a file that does not exist yet, the first open's page is written there;
// naming one that exists, it is the reference, and the first open of the run (the first after the
// program's start) is timed as well, on a line of its own: "first <ms> map <ms> cpu <ms>". COUNT 0 then
// times that open alone.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "HarnessTime.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The part of the maximised viewer's page area that is compared: below the toolbar, left of the middle.
enum { kCropX = 40, kCropY = 80, kCropWidth = 560, kCropHeight = 320 };
enum { kSettleMs = 3000, kPauseMs = 300, kTimeoutMs = 20000 };

// The program and every process it started (its web processes).
static double SessionCpu(int program)
{
  double total = ProcessCpu(program);
  DIR* folder = opendir("/proc");
  if (!folder) return total;
  struct dirent* entry;
  while ((entry = readdir(folder))) {
    int parent = 0;
    const double ms = CpuOf(entry->d_name, &parent);
    if (parent == program) total += ms;
  }
  closedir(folder);
  return total;
}

static XImage* Crop(Display* display)
{
  return XGetImage(display, DefaultRootWindow(display), kCropX, kCropY, kCropWidth, kCropHeight, AllPlanes, ZPixmap);
}

static int SameImage(const XImage* a, const XImage* b)
{
  return a && b && a->bytes_per_line == b->bytes_per_line &&
         memcmp(a->data, b->data, (size_t)a->bytes_per_line * a->height) == 0;
}

// The reference page kept between runs: its line length, its height, then its bytes.
static int SaveImage(const XImage* image, const char* path)
{
  FILE* file = fopen(path, "wb");
  if (!file) return 0;
  const int head[2] = {image->bytes_per_line, image->height};
  const size_t size = (size_t)image->bytes_per_line * image->height;
  const int ok = fwrite(head, sizeof head, 1, file) == 1 && fwrite(image->data, 1, size, file) == size;
  return fclose(file) == 0 && ok;
}

static XImage* LoadImage(Display* display, const char* path)
{
  FILE* file = fopen(path, "rb");
  if (!file) return NULL;
  int head[2] = {0, 0};
  XImage* image = NULL;
  if (fread(head, sizeof head, 1, file) == 1 && head[0] > 0 && head[1] == kCropHeight) {
    const size_t size = (size_t)head[0] * head[1];
    char* data = malloc(size);
    if (data && fread(data, 1, size, file) == size) {
      image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)),
                           DefaultDepth(display, DefaultScreen(display)), ZPixmap, 0, data, kCropWidth, kCropHeight, 32,
                           head[0]);
      if (image && image->bytes_per_line != head[0]) {
        XDestroyImage(image);
        image = NULL;
      }
    } else {
      free(data);
    }
  }
  fclose(file);
  return image;
}

static void Key(Display* display, KeySym symbol)
{
  const KeyCode code = XKeysymToKeycode(display, symbol);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Waits for a top-level window to be mapped (mapped = 1) or to go (0); its id, or None at the timeout.
static Window WaitForTopLevel(Display* display, int mapped, Window which, double until)
{
  while (NowMs() < until) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (mapped && event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) return event.xmap.window;
      if (!mapped && (event.type == UnmapNotify || event.type == DestroyNotify) &&
          (event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window) == which)
        return which;
    }
    SleepMs(1);
  }
  return None;
}

int main(int argc, char** argv)
{
  if (argc < 3) {
    fprintf(stderr, "usage: %s PID COUNT\n", argv[0]);
    return 2;
  }
  const int program = atoi(argv[1]);
  const int count = atoi(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "click_open: no display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  if (argc > 4) {
    XTestFakeMotionEvent(display, -1, atoi(argv[3]), atoi(argv[4]), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    if (WaitForTopLevel(display, 1, None, NowMs() + kTimeoutMs) == None) {
      fprintf(stderr, "click_open: the chooser did not come up\n");
      return 1;
    }
    SleepMs(kSettleMs);
  }
  const char* kept = getenv("CLICK_REFERENCE");
  XImage* reference = kept && *kept ? LoadImage(display, kept) : NULL;
  const int firstTimed = reference != NULL;
  for (int i = 0; i <= count; ++i) {
    XSync(display, True);
    const double cpuBefore = SessionCpu(program);
    const double start = NowMs();
    Key(display, XK_Return);
    const Window viewer = WaitForTopLevel(display, 1, None, start + kTimeoutMs);
    const double mapped = NowMs();
    if (viewer == None) {
      fprintf(stderr, "click_open: no viewer came up\n");
      return 1;
    }
    double painted = 0;
    if (!reference) {
      // The first open is the reference: the page as it shows once everything has settled.
      SleepMs(kSettleMs);
      reference = Crop(display);
      if (kept && *kept && reference && !SaveImage(reference, kept)) {
        fprintf(stderr, "click_open: the reference cannot be written to %s\n", kept);
        return 1;
      }
    } else {
      for (;;) {
        XImage* now = Crop(display);
        const int same = SameImage(now, reference);
        if (now) XDestroyImage(now);
        if (same) {
          painted = NowMs();
          break;
        }
        if (NowMs() > start + kTimeoutMs) {
          fprintf(stderr, "click_open: the page never showed as the first time\n");
          return 1;
        }
      }
    }
    const double cpu = SessionCpu(program) - cpuBefore;
    Key(display, XK_Escape);
    if (WaitForTopLevel(display, 0, viewer, NowMs() + kTimeoutMs) == None) {
      fprintf(stderr, "click_open: the viewer did not close\n");
      return 1;
    }
    if (i > 0 || firstTimed) {
      printf("%s %.1f map %.1f cpu %.0f\n", i == 0 ? "first" : "open", painted - start, mapped - start, cpu);
      fflush(stdout);
    }
    SleepMs(kPauseMs);
  }
  if (reference) XDestroyImage(reference);
  XCloseDisplay(display);
  return 0;
}
