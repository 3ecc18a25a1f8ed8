// A click in the running program and the screen watched until it is still, as a user meets it: the
// point is clicked through XTest and every change of the screen is taken from the X server's damage
// reports on the root window; each damaged area is read back and compared with what the screen
// showed before, so that a repaint with the same pixels counts apart from a change. The program is
// started beforehand (scripts/bench-screen-still).
//
//   bench_screen_still model PID COUNT X Y OTHER_X OTHER_Y PX PY PW PH
//     A model selection: OTHER_X OTHER_Y (another model's line) is clicked and the screen left to
//     settle, then X Y (the model's line); the picture counts as shown when the area PX PY PW PH
//     shows what it showed once settled after the first selection.
//   bench_screen_still chooser PID COUNT X Y
//     A document-type button: X Y is clicked, the chooser's window maps, the screen settles, Escape
//     closes the chooser.
//
// One line per selection or open: "shown <ms to the picture> (model) or map <ms to the chooser's
// window> (chooser), still <ms to the last repaint> changed <ms to the last change of a pixel>
// repaints <damage reports> cpu <ms of the program's CPU>". TESSID_SCREEN_TRACE=1 adds a line per damage
// report: its time, its rectangle and whether it changed a pixel.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include "HarnessTime.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The screen counts as still once nothing was repainted for this long.
enum { kQuietMs = 1000, kSettleMs = 3000, kTimeoutMs = 20000 };

typedef struct {
  Display* display;
  Window root;
  int damageEvent;
  Damage damage;
  XImage* shadow;  // the screen as last read back
  int trace;
  double start;
  Window mapped;  // the last top-level window mapped, None before
  Window unmapped;
} SWatch;

// Reads a damaged area back into the shadow; 1 when a pixel differs from what was there.
static int ReadBack(SWatch* w, int x, int y, int width, int height)
{
  if (x < 0) width += x, x = 0;
  if (y < 0) height += y, y = 0;
  if (x + width > w->shadow->width) width = w->shadow->width - x;
  if (y + height > w->shadow->height) height = w->shadow->height - y;
  if (width <= 0 || height <= 0) return 0;
  XImage* now = XGetImage(w->display, w->root, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
  if (!now) return 0;
  int changed = 0;
  const int bytes = width * (w->shadow->bits_per_pixel / 8);
  for (int row = 0; row < height; ++row) {
    char* old =
        w->shadow->data + (size_t)(y + row) * w->shadow->bytes_per_line + (size_t)x * (w->shadow->bits_per_pixel / 8);
    const char* fresh = now->data + (size_t)row * now->bytes_per_line;
    if (memcmp(old, fresh, (size_t)bytes) != 0) {
      changed = 1;
      memcpy(old, fresh, (size_t)bytes);
    }
  }
  XDestroyImage(now);
  return changed;
}

typedef struct {
  double lastDamage;  // ms since the start, -1 for none
  double lastChange;
  int reports;
} SActivity;

// Handles the events that came in; answers 1 when any did.
static int Drain(SWatch* w, SActivity* a)
{
  int any = 0;
  while (XPending(w->display)) {
    XEvent event;
    XNextEvent(w->display, &event);
    any = 1;
    if (event.type == MapNotify && event.xmap.event == w->root) {
      w->mapped = event.xmap.window;
    } else if (event.type == UnmapNotify && event.xunmap.event == w->root) {
      w->unmapped = event.xunmap.window;
    } else if (event.type == w->damageEvent + XDamageNotify) {
      const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&event;
      const double at = NowMs() - w->start;
      const int changed = ReadBack(w, d->area.x, d->area.y, d->area.width, d->area.height);
      if (a) {
        a->lastDamage = at;
        if (changed) a->lastChange = at;
        ++a->reports;
      }
      if (w->trace)
        printf("  damage %8.1f %4d,%4d %4dx%-4d %s\n", at, d->area.x, d->area.y, d->area.width, d->area.height,
               changed ? "changed" : "same");
    }
  }
  return any;
}

// Waits for events up to the time (ms since the start).
static void WaitEvents(SWatch* w, double until)
{
  XFlush(w->display);
  if (XPending(w->display)) return;
  const double left = until - (NowMs() - w->start);
  if (left <= 0) return;
  fd_set set;
  FD_ZERO(&set);
  FD_SET(ConnectionNumber(w->display), &set);
  struct timeval timeout = {(time_t)(left / 1000), (suseconds_t)((long)left % 1000) * 1000};
  select(ConnectionNumber(w->display) + 1, &set, NULL, NULL, &timeout);
}

// Runs until nothing was repainted for the quiet time; 0 at the timeout.
static int UntilStill(SWatch* w, SActivity* a, int (*done)(SWatch*, SActivity*, void*), void* context)
{
  for (;;) {
    Drain(w, a);
    const double now = NowMs() - w->start;
    const double last = a->lastDamage < 0 ? 0 : a->lastDamage;
    if ((!done || done(w, a, context)) && now - last >= kQuietMs) return 1;
    if (now > kTimeoutMs) return 0;
    WaitEvents(w, last + kQuietMs > now + 5 ? last + kQuietMs : now + 5);
  }
}

static void Click(Display* display, int x, int y)
{
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

static void Key(Display* display, KeySym symbol)
{
  const KeyCode code = XKeysymToKeycode(display, symbol);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

static void Begin(SWatch* w, SActivity* a)
{
  XSync(w->display, False);
  Drain(w, NULL);
  w->start = NowMs();
  a->lastDamage = a->lastChange = -1;
  a->reports = 0;
}

// The settle between runs: the screen still, whatever it shows.
static int Settle(SWatch* w)
{
  SActivity a;
  Begin(w, &a);
  return UntilStill(w, &a, NULL, NULL);
}

typedef struct {
  int x, y, width, height;
  XImage* reference;  // the area once settled
  double shown;       // ms since the start, -1 until it shows
} SPictureArea;

static int SameArea(const SWatch* w, const SPictureArea* p)
{
  const int pixel = w->shadow->bits_per_pixel / 8;
  for (int row = 0; row < p->height; ++row) {
    const char* now = w->shadow->data + (size_t)(p->y + row) * w->shadow->bytes_per_line + (size_t)p->x * pixel;
    if (memcmp(now, p->reference->data + (size_t)row * p->reference->bytes_per_line, (size_t)p->width * pixel))
      return 0;
  }
  return 1;
}

static int PictureShown(SWatch* w, SActivity* a, void* context)
{
  SPictureArea* p = context;
  if (p->shown < 0 && a->lastChange >= 0 && SameArea(w, p)) p->shown = a->lastChange;
  return p->shown >= 0;
}

static int ChooserMapped(SWatch* w, SActivity* a, void* context)
{
  (void)a;
  double* mapped = context;
  if (*mapped < 0 && w->mapped != None) *mapped = NowMs() - w->start;
  return *mapped >= 0;
}

int main(int argc, char** argv)
{
  const int model = argc > 1 && strcmp(argv[1], "model") == 0;
  if (argc < 6 || (model && argc < 12)) {
    fprintf(stderr, "usage: %s model PID COUNT X Y OTHER_X OTHER_Y PX PY PW PH | chooser PID COUNT X Y\n", argv[0]);
    return 2;
  }
  const int program = atoi(argv[2]);
  const int count = atoi(argv[3]);
  const int x = atoi(argv[4]), y = atoi(argv[5]);
  SWatch w = {0};
  w.display = XOpenDisplay(NULL);
  if (!w.display) {
    fprintf(stderr, "screen_still: no display\n");
    return 1;
  }
  int damageError = 0;
  if (!XDamageQueryExtension(w.display, &w.damageEvent, &damageError)) {
    fprintf(stderr, "screen_still: the X server has no damage extension\n");
    return 1;
  }
  w.root = DefaultRootWindow(w.display);
  w.start = NowMs();
  w.trace = getenv("TESSID_SCREEN_TRACE") && *getenv("TESSID_SCREEN_TRACE") == '1';
  XSelectInput(w.display, w.root, SubstructureNotifyMask);
  XWindowAttributes root;
  XGetWindowAttributes(w.display, w.root, &root);
  w.shadow = XGetImage(w.display, w.root, 0, 0, (unsigned)root.width, (unsigned)root.height, AllPlanes, ZPixmap);
  w.damage = XDamageCreate(w.display, w.root, XDamageReportRawRectangles);
  if (!w.shadow) return 1;

  if (model) {
    const int otherX = atoi(argv[6]), otherY = atoi(argv[7]);
    SPictureArea picture = {atoi(argv[8]), atoi(argv[9]), atoi(argv[10]), atoi(argv[11]), NULL, -1};
    for (int i = 0; i <= count; ++i) {
      Click(w.display, otherX, otherY);
      if (!Settle(&w)) {
        fprintf(stderr, "screen_still: the screen never settled after the other model\n");
        return 1;
      }
      SActivity a;
      const double cpu = ProcessCpu(program);
      Begin(&w, &a);
      Click(w.display, x, y);
      if (!picture.reference) {
        // The first selection is the reference: the picture as it shows once everything has settled.
        UntilStill(&w, &a, NULL, NULL);
        SleepMs(kSettleMs);
        Drain(&w, NULL);
        picture.reference =
            XSubImage(w.shadow, picture.x, picture.y, (unsigned)picture.width, (unsigned)picture.height);
        continue;
      }
      picture.shown = -1;
      if (!UntilStill(&w, &a, PictureShown, &picture)) {
        fprintf(stderr, "screen_still: the picture never showed as the first time\n");
        return 1;
      }
      printf("shown %.1f still %.1f changed %.1f repaints %d cpu %.0f\n", picture.shown, a.lastDamage, a.lastChange,
             a.reports, ProcessCpu(program) - cpu);
      fflush(stdout);
    }
  } else {
    for (int i = 0; i <= count; ++i) {
      if (!Settle(&w)) {
        fprintf(stderr, "screen_still: the screen never settled\n");
        return 1;
      }
      SActivity a;
      const double cpu = ProcessCpu(program);
      Begin(&w, &a);
      w.mapped = None;
      double mapped = -1;
      Click(w.display, x, y);
      if (!UntilStill(&w, &a, ChooserMapped, &mapped)) {
        fprintf(stderr, "screen_still: no chooser came up\n");
        return 1;
      }
      // The first open makes what every later open finds made: it is told apart.
      printf("%s %.1f still %.1f changed %.1f repaints %d cpu %.0f\n", i == 0 ? "first-map" : "map", mapped,
             a.lastDamage, a.lastChange, a.reports, ProcessCpu(program) - cpu);
      fflush(stdout);
      const Window chooser = w.mapped;
      w.unmapped = None;
      Key(w.display, XK_Escape);
      const double until = NowMs() + kTimeoutMs;
      while (w.unmapped != chooser && NowMs() < until) {
        Drain(&w, NULL);
        if (w.unmapped != chooser) SleepMs(1);
      }
      if (w.unmapped != chooser) {
        fprintf(stderr, "screen_still: the chooser did not close\n");
        return 1;
      }
    }
  }
  XDamageDestroy(w.display, w.damage);
  XCloseDisplay(w.display);
  return 0;
}
