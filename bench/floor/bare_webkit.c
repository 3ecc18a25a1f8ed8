// The floor of opening a document: WebKitGTK alone. Each open makes a window with a web view, loads the
// page at URL, whose HTML is served from memory through the URL's scheme (its pictures and style sheet
// from their files, as the program serves them), waits for the load to finish (the view is put on the
// screen then, as the program's is) and for the page to be painted (a script's promise answered after
// two animation frames), then destroys the window. The
// document benchmark runs it beside the program's viewer and reads its lines.
//
//   bench_bare_webkit related|new|first URL HTML COUNT [WAIT_MS [WARM_URL]]
//   bench_bare_webkit keys URL HTML X,Y,W,H [WARM_URL]
//
// related: every view related to a view kept for the run (one web process); new: an ephemeral view of
// its own each time; first: the kept view made at start, WAIT_MS later one related open. With WARM_URL
// the kept view shows that page in a window off the screen, as the program warms its kept view.
// Writes "open <ms>" per open and "rss <kB after the first> <kB after the last>" (proportional set size of
// this process and its web processes, each after its window has gone).
// keys: the floor of an open through the running program, driven by the same user harness
// (bench_click_open): a window covers the screen; Return opens a window of the screen's size over it
// whose view, related to the kept one (warmed with WARM_URL), fills the page area X,Y,W,H (where the
// program's viewer has its page) and loads the page; Escape closes it. Writes nothing.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static GBytes* page;
static const char* pageUrl;
static WebKitWebView* kept;
static int related = 1;
static int count;
static int done;
static long rssFirst;
static GtkWidget* window;
static GtkWidget* warmWindow;
static double started;

static double NowMs(void)
{
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The process's proportional share of its memory: libraries the processes share are counted once.
static long RssOf(const char* pid)
{
  char path[64];
  snprintf(path, sizeof path, "/proc/%s/smaps_rollup", pid);
  FILE* file = fopen(path, "r");
  if (!file) return 0;
  char line[256];
  long kb = 0;
  while (fgets(line, sizeof line, file))
    if (strncmp(line, "Pss:", 4) == 0) kb = atol(line + 4);
  fclose(file);
  return kb;
}

// This process and every web process it started.
static long SessionRss(void)
{
  long total = RssOf("self");
  DIR* folder = opendir("/proc");
  if (!folder) return total;
  struct dirent* entry;
  while ((entry = readdir(folder))) {
    char path[64], line[512];
    snprintf(path, sizeof path, "/proc/%s/stat", entry->d_name);
    FILE* file = fopen(path, "r");
    if (!file) continue;
    if (fgets(line, sizeof line, file)) {
      const char* close = strrchr(line, ')');
      int parent = close ? atoi(close + 4) : 0;
      if (parent == getpid() && strstr(line, "(WebKit")) total += RssOf(entry->d_name);
    }
    fclose(file);
  }
  closedir(folder);
  return total;
}

static void Answer(WebKitURISchemeRequest* request, gpointer data)
{
  (void)data;
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  GBytes* bytes = NULL;
  const char* type = "text/html";
  gchar* guessed = NULL;
  if (strcmp(uri, pageUrl) == 0) {
    bytes = g_bytes_ref(page);
  } else {
    const char* path = strstr(uri, "://");
    gchar* file = path ? g_uri_unescape_string(path + 3, NULL) : NULL;
    gchar* hash = file ? strchr(file, '#') : NULL;
    if (hash) *hash = 0;
    gchar* text = NULL;
    gsize size = 0;
    if (file && g_file_get_contents(file, &text, &size, NULL)) {
      bytes = g_bytes_new_take(text, size);
      guessed = g_content_type_guess(file, NULL, 0, NULL);
      gchar* mime = guessed ? g_content_type_get_mime_type(guessed) : NULL;
      g_free(guessed);
      guessed = mime;
      if (guessed) type = guessed;
    }
    g_free(file);
  }
  if (!bytes) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  webkit_uri_scheme_request_finish(request, stream, (gint64)g_bytes_get_size(bytes), type);
  g_object_unref(stream);
  g_bytes_unref(bytes);
  g_free(guessed);
}

static void OpenNext(void);

static gboolean Settled(gpointer data)
{
  (void)data;
  if (done == 1) rssFirst = SessionRss();
  if (done == count) {
    printf("rss %ld %ld\n", rssFirst, SessionRss());
    fflush(stdout);
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }
  OpenNext();
  return G_SOURCE_REMOVE;
}

static void Painted(GObject* source, GAsyncResult* result, gpointer data)
{
  (void)data;
  GError* error = NULL;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (!value) {
    fprintf(stderr, "bare_webkit: %s\n", error ? error->message : "no answer");
    exit(1);
  }
  g_object_unref(value);
  gtk_widget_destroy(window);
  window = NULL;
  printf("open %.3f\n", NowMs() - started);
  fflush(stdout);
  ++done;
  // Memory is read where nothing is measured, after the window's view has gone.
  g_timeout_add(done == 1 || done == count ? 300 : 0, Settled, NULL);
}

// Drawn while its page loads, a view without GL holds the window for up to half a second in about one
// open of three (its draw waits for a paint of the web process, whose load waits for this thread's
// answer of the scheme): as in the program, a view is put on the screen once its page has loaded.
static void RevealLoaded(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
  (void)data;
  if (event == WEBKIT_LOAD_FINISHED) gtk_widget_show(GTK_WIDGET(view));
}

static void Loaded(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
  (void)data;
  if (event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || strncmp(uri, pageUrl, strcspn(pageUrl, "#")) != 0) return;
  static const char kTwoFrames[] =
      "await new Promise(function (r) { requestAnimationFrame(function () { requestAnimationFrame(r); }); });"
      "return 1;";
  webkit_web_view_call_async_javascript_function(view, kTwoFrames, -1, NULL, NULL, NULL, NULL, Painted, NULL);
}

static void OpenNext(void)
{
  started = NowMs();
  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1000, 760);
  GtkWidget* view = related ? GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", kept, NULL))
                            : GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "is-ephemeral", TRUE, NULL));
  g_signal_connect(view, "load-changed", G_CALLBACK(RevealLoaded), NULL);
  g_signal_connect(view, "load-changed", G_CALLBACK(Loaded), NULL);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), pageUrl);
}

static int area[4];
static GtkWidget* shown;

static gboolean ViewerKey(GtkWidget* widget, GdkEventKey* key, gpointer data)
{
  (void)data;
  if (key->keyval != GDK_KEY_Escape) return FALSE;
  gtk_widget_destroy(widget);
  shown = NULL;
  return TRUE;
}

static gboolean ChooserKey(GtkWidget* widget, GdkEventKey* key, gpointer data)
{
  (void)widget;
  (void)data;
  if (key->keyval != GDK_KEY_Return || shown) return FALSE;
  GdkRectangle screen = {0, 0, 1280, 1024};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
  if (monitor) gdk_monitor_get_workarea(monitor, &screen);
  shown = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_move(GTK_WINDOW(shown), screen.x, screen.y);
  gtk_window_set_default_size(GTK_WINDOW(shown), screen.width, screen.height);
  GtkWidget* fixed = gtk_fixed_new();
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", kept, NULL));
  gtk_widget_set_size_request(view, area[2], area[3]);
  gtk_fixed_put(GTK_FIXED(fixed), view, area[0], area[1]);
  gtk_container_add(GTK_CONTAINER(shown), fixed);
  g_signal_connect(shown, "key-press-event", G_CALLBACK(ViewerKey), NULL);
  g_signal_connect(view, "load-changed", G_CALLBACK(RevealLoaded), NULL);
  gtk_widget_show(fixed);
  gtk_widget_show(shown);
  gtk_window_present(GTK_WINDOW(shown));
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), pageUrl);
  return TRUE;
}

static void ShowChooser(void)
{
  GtkWidget* chooser = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The harness's script waits for this name.
  gtk_window_set_title(GTK_WINDOW(chooser), "bench_bare_webkit");
  gtk_window_move(GTK_WINDOW(chooser), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(chooser), 1280, 1024);
  g_signal_connect(chooser, "key-press-event", G_CALLBACK(ChooserKey), NULL);
  g_signal_connect(chooser, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(chooser);
  gtk_window_present(GTK_WINDOW(chooser));
}

static gboolean Start(gpointer data)
{
  (void)data;
  OpenNext();
  return G_SOURCE_REMOVE;
}

int main(int argc, char** argv)
{
  if (argc < 5) {
    fprintf(stderr,
            "usage: %s related|new|first URL HTML COUNT [WAIT_MS [WARM_URL]] | keys URL HTML X,Y,W,H [WARM_URL]\n",
            argv[0]);
    return 2;
  }
  gtk_init(&argc, &argv);
  gchar* text = NULL;
  gsize size = 0;
  if (!g_file_get_contents(argv[3], &text, &size, NULL)) {
    fprintf(stderr, "bare_webkit: cannot read %s\n", argv[3]);
    return 1;
  }
  page = g_bytes_new_take(text, size);
  pageUrl = argv[2];
  related = strcmp(argv[1], "new") != 0;
  const int keys = strcmp(argv[1], "keys") == 0;
  if (keys && sscanf(argv[4], "%d,%d,%d,%d", &area[0], &area[1], &area[2], &area[3]) != 4) {
    fprintf(stderr, "bare_webkit: the page area is X,Y,W,H, not %s\n", argv[4]);
    return 2;
  }
  count = keys ? 1 : atoi(argv[4]);
  if (count < 1) count = 1;
  gchar* scheme = g_strndup(pageUrl, strcspn(pageUrl, ":"));
  webkit_web_context_register_uri_scheme(webkit_web_context_get_default(), scheme, Answer, NULL, NULL);
  g_free(scheme);
  const char* warm = keys && argc > 5 ? argv[5] : strcmp(argv[1], "first") == 0 && argc > 6 ? argv[6] : NULL;
  if (related) {
    kept = WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "is-ephemeral", TRUE, NULL)));
    if (warm) {
      // Laid out and painted at about a viewer's size, as the program's warm page is.
      warmWindow = gtk_offscreen_window_new();
      gtk_window_set_default_size(GTK_WINDOW(warmWindow), 1000, 700);
      gtk_container_add(GTK_CONTAINER(warmWindow), GTK_WIDGET(kept));
      gtk_widget_show_all(warmWindow);
    }
    webkit_web_view_load_uri(kept, warm ? warm : "about:blank");
  }
  const int wait = strcmp(argv[1], "first") == 0 && argc > 5 ? atoi(argv[5]) : 0;
  if (keys)
    ShowChooser();
  else
    g_timeout_add(wait, Start, NULL);
  gtk_main();
  if (warmWindow) gtk_widget_destroy(warmWindow);
  if (kept) g_object_unref(kept);
  g_bytes_unref(page);
  return 0;
}
