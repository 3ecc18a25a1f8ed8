#include "webkit/WebKitEngine.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "framework/ThreadHandOff.h"

namespace {

// One request of the scheme while a worker answers it. The answer (a transform above all) may take
// long on a hostile medium: it runs on a thread of GLib's pool, and the request is finished on the UI
// thread when it is done, so that the windows go on answering meanwhile.
struct SPendingAnswer {
  IWebEngine::SchemeAnswerer answerer;  // a copy: the worker needs nothing of the engine
  std::string url;
  CDocSchemeHandler::SAnswer answer;
};

void FinishRequest(WebKitURISchemeRequest* request, CDocSchemeHandler::SAnswer& answer)
{
  if (!answer.found) {
    // WebKit shows the message of a page that failed as the page's body.
    const char* text =
        answer.notFoundText.empty() ? "no such file below the served folders" : answer.notFoundText.c_str();
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, text);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const gint64 length = static_cast<gint64>(answer.bytes.size());
  auto* bytes = new std::string(std::move(answer.bytes));
  GBytes* data_bytes = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data_bytes);
  g_bytes_unref(data_bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  g_object_unref(stream);
  webkit_uri_scheme_response_set_content_type(response, answer.mimeType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

// On the worker thread.
void RunAnswer(GTask* task, gpointer, gpointer taskData, GCancellable*)
{
  auto* pending = static_cast<SPendingAnswer*>(taskData);
  MarkTakenOver(pending);
  pending->answer = pending->answerer(pending->url);
  MarkHandedOff(pending);
  g_task_return_boolean(task, TRUE);
}

// Back on the UI thread. The request keeps itself alive by our reference: a request whose view has
// gone meanwhile is finished all the same, and WebKit drops the answer.
void AnswerDone(GObject*, GAsyncResult* result, gpointer data)
{
  auto* request = static_cast<WebKitURISchemeRequest*>(data);
  auto* pending = static_cast<SPendingAnswer*>(g_task_get_task_data(G_TASK(result)));
  MarkTakenOver(pending);
  FinishRequest(request, pending->answer);
  // The task, and with it the answer, may be freed on the worker, by whichever holder lets go of it last.
  MarkHandedOff(pending);
  g_object_unref(request);
}

void AnswerRequest(WebKitURISchemeRequest* request, gpointer data)
{
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto pending = std::make_unique<SPendingAnswer>();
  pending->answerer = *static_cast<const IWebEngine::SchemeAnswerer*>(data);
  pending->url = uri ? uri : "";
  GTask* task = g_task_new(nullptr, nullptr, AnswerDone, g_object_ref(request));
  MarkHandedOff(pending.get());
  g_task_set_task_data(task, pending.release(), [](gpointer p) {
    MarkTakenOver(p);
    delete static_cast<SPendingAnswer*>(p);
  });
  g_task_run_in_thread(task, RunAnswer);
  g_object_unref(task);
}

// wx makes its WebKit views on WebKit's default context, whose own store (the salts of storage and
// media keys, the HSTS list, the network cache) lives in the user's data and cache folders, made
// there when missing, even when every view keeps its pages' data in memory. Every view is made on a
// context of the program's own instead, whose store lives in the folder the program gives, made once,
// with the first view.
std::string& OwnDataFolder()
{
  static std::string folder;
  return folder;
}

// WebKit lets a process grow to a share of the machine's memory before it gives any back, and never
// ends one: a page's script could hold gigabytes until the program ends. Each process of ours gives
// memory back from a few hundred MB on and is ended at twice the limit (the pages it shows are lost). A script
// that never yields keeps the process from looking: that one is ended once its viewer has closed.
constexpr guint kProcessMemoryLimitMb = 1024;
constexpr double kProcessKillThreshold = 2.0;
// WebKit looks every 30 s: a script allocating a GB a second would be far past the bound by then.
constexpr double kProcessMemoryPollSeconds = 1.0;

WebKitMemoryPressureSettings* BoundedMemory()
{
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, kProcessMemoryLimitMb);
  webkit_memory_pressure_settings_set_kill_threshold(settings, kProcessKillThreshold);
  webkit_memory_pressure_settings_set_poll_interval(settings, kProcessMemoryPollSeconds);
  return settings;
}

WebKitWebContext* OwnContext()
{
  static WebKitWebContext* const context = [] {
    // For the network processes made from now on: taken before the first one starts.
    WebKitMemoryPressureSettings* network = BoundedMemory();
    webkit_website_data_manager_set_memory_pressure_settings(network);
    webkit_memory_pressure_settings_free(network);
    const std::string& folder = OwnDataFolder();
    WebKitWebsiteDataManager* store = nullptr;
    if (folder.empty()) {
      store = webkit_website_data_manager_new_ephemeral();
    } else {
      const std::string data = folder + "/data";
      const std::string cache = folder + "/cache";
      store = webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                              cache.c_str(), nullptr);
    }
    // The context lives as long as the program.
    WebKitMemoryPressureSettings* memory = BoundedMemory();
    auto* made = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", store,
                                                 "memory-pressure-settings", memory, nullptr));
    webkit_memory_pressure_settings_free(memory);
    g_object_unref(store);
    return made;
  }();
  return context;
}

// The website data of a context's pages (local storage, IndexedDB, cookies, caches) would be shared
// by every page of every medium and kept after the program. A view made ephemeral keeps all of it in memory: nothing a page of a medium stores
// outlives the program. wx passes the view's construction only its context, so the view's class makes
// every view ephemeral. An ephemeral view of its own gets a data store and so a web process of its
// own, whose start is most of the time a viewer takes to its page: the views of one medium are made
// related to one view kept for the medium instead, and share its process and its store.
struct SViewConstruction {
  GObject* (*base)(GType, guint, GObjectConstructParam*) = nullptr;
  GParamSpec* ephemeral = nullptr;
  GParamSpec* related = nullptr;
  GParamSpec* context = nullptr;
  // Set only while a view of the program is made.
  WebKitWebView* relateTo = nullptr;
};

SViewConstruction& ViewConstruction()
{
  static SViewConstruction construction;
  return construction;
}

GObject* ConstructEphemeralView(GType type, guint count, GObjectConstructParam* params)
{
  const SViewConstruction& construction = ViewConstruction();
  std::vector<GObjectConstructParam> own(params, params + count);
  GValue yes = G_VALUE_INIT;
  g_value_init(&yes, G_TYPE_BOOLEAN);
  g_value_set_boolean(&yes, TRUE);
  GValue related = G_VALUE_INIT;
  g_value_init(&related, WEBKIT_TYPE_WEB_VIEW);
  g_value_set_object(&related, construction.relateTo);
  // A related view takes its store, ephemeral as it is, from the view it is related to; WebKit
  // refuses to be told so as well.
  const bool relate = construction.relateTo != nullptr;
  // A related view takes its context from the view it is related to, which is on ours.
  GValue context = G_VALUE_INIT;
  g_value_init(&context, WEBKIT_TYPE_WEB_CONTEXT);
  g_value_set_object(&context, OwnContext());
  for (GObjectConstructParam& param : own) {
    if (param.pspec == construction.ephemeral && !relate) param.value = &yes;
    if (param.pspec == construction.related && relate && !g_value_get_object(param.value)) param.value = &related;
    if (param.pspec == construction.context && !relate) param.value = &context;
  }
  GObject* view = construction.base(type, count, own.data());
  g_value_unset(&context);
  g_value_unset(&related);
  g_value_unset(&yes);
  return view;
}

bool MakeEveryViewEphemeral()
{
  static const bool installed = [] {
    // The class stays referenced for the life of the program.
    auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    SViewConstruction& construction = ViewConstruction();
    construction.ephemeral = g_object_class_find_property(viewClass, "is-ephemeral");
    construction.related = g_object_class_find_property(viewClass, "related-view");
    construction.context = g_object_class_find_property(viewClass, "web-context");
    if (!construction.ephemeral || !construction.related || !construction.context) return false;
    construction.base = viewClass->constructor;
    viewClass->constructor = ConstructEphemeralView;
    return true;
  }();
  return installed;
}

// Views made while it lives are related to the view given.
class CRelatedViews {
public:
  explicit CRelatedViews(WebKitWebView* view) { ViewConstruction().relateTo = view; }
  ~CRelatedViews() { ViewConstruction().relateTo = nullptr; }
  CRelatedViews(const CRelatedViews&) = delete;
  CRelatedViews& operator=(const CRelatedViews&) = delete;
};

using KeyHook = std::function<bool(const wxKeyEvent&)>;

// wx's code of a key as its key events carry it: the key's character in capitals for the keys that
// type one, WXK_ codes for the others the program acts on.
int WxKeyCode(guint keyval)
{
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return WXK_F1 + static_cast<int>(keyval - GDK_KEY_F1);
  switch (keyval) {
    case GDK_KEY_Left: return WXK_LEFT;
    case GDK_KEY_Right: return WXK_RIGHT;
    case GDK_KEY_Up: return WXK_UP;
    case GDK_KEY_Down: return WXK_DOWN;
    case GDK_KEY_KP_Left: return WXK_NUMPAD_LEFT;
    case GDK_KEY_KP_Right: return WXK_NUMPAD_RIGHT;
    case GDK_KEY_KP_Up: return WXK_NUMPAD_UP;
    case GDK_KEY_KP_Down: return WXK_NUMPAD_DOWN;
    case GDK_KEY_Home: return WXK_HOME;
    case GDK_KEY_End: return WXK_END;
    case GDK_KEY_Page_Up: return WXK_PAGEUP;
    case GDK_KEY_Page_Down: return WXK_PAGEDOWN;
    case GDK_KEY_Escape: return WXK_ESCAPE;
    case GDK_KEY_Return: return WXK_RETURN;
    case GDK_KEY_KP_Enter: return WXK_NUMPAD_ENTER;
    case GDK_KEY_BackSpace: return WXK_BACK;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return WXK_TAB;
    case GDK_KEY_Delete: return WXK_DELETE;
    case GDK_KEY_Insert: return WXK_INSERT;
    case GDK_KEY_space: return WXK_SPACE;
    default: break;
  }
  const guint32 character = gdk_keyval_to_unicode(gdk_keyval_to_upper(keyval));
  return character > 0x20 && character < 0x7F ? static_cast<int>(character) : WXK_NONE;
}

gboolean OnKeyBeforePage(GtkWidget*, GdkEventKey* key, gpointer data)
{
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = WxKeyCode(key->keyval);
  event.m_uniChar = gdk_keyval_to_unicode(key->keyval);
  event.m_rawCode = key->keyval;
  event.m_rawFlags = key->hardware_keycode;
  event.SetControlDown((key->state & GDK_CONTROL_MASK) != 0);
  event.SetShiftDown((key->state & GDK_SHIFT_MASK) != 0);
  event.SetAltDown((key->state & GDK_MOD1_MASK) != 0);
  event.SetMetaDown((key->state & GDK_META_MASK) != 0);
  return (*static_cast<const KeyHook*>(data))(event) ? TRUE : FALSE;
}

// Keys reach the view's widget before its own handling, which runs after every handler connected.
void HookKeys(WebKitWebView* native, KeyHook hook)
{
  g_signal_connect_data(
      native, "key-press-event", G_CALLBACK(OnKeyBeforePage), new KeyHook(std::move(hook)),
      [](gpointer data, GClosure*) { delete static_cast<KeyHook*>(data); }, GConnectFlags(0));
}

using LinkTextHook = std::function<void(const std::string&)>;

void OnLinkText(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
{
  JSCValue* value = result ? webkit_javascript_result_get_js_value(result) : nullptr;
  if (!value || !jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  if (!text) return;
  const std::string written(text);
  g_free(text);
  (*static_cast<const LinkTextHook*>(data))(written);
}

// What the view's pages post to the handler kLinkTextHandler goes to the hook. The view's content
// manager is its own and could outlive the view: the hook goes with the view. Not wx's message handler:
// it runs a script in the new view, after which wx got no answer to the pages' scripts.
void HookLinkText(WebKitWebView* native, LinkTextHook hook)
{
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(native);
  if (!content || !webkit_user_content_manager_register_script_message_handler(content, kLinkTextHandler)) return;
  auto* data = new LinkTextHook(std::move(hook));
  const std::string signal = std::string("script-message-received::") + kLinkTextHandler;
  g_signal_connect_data(
      content, signal.c_str(), G_CALLBACK(OnLinkText), data,
      [](gpointer p, GClosure*) { delete static_cast<LinkTextHook*>(p); }, GConnectFlags(0));
  g_signal_connect(native, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer hookData) {
                     WebKitUserContentManager* manager =
                         webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(widget));
                     if (manager) g_signal_handlers_disconnect_by_data(manager, hookData);
                     g_signal_handlers_disconnect_by_data(widget, hookData);
                   }),
                   data);
}

WebKitWebView* NativeView(wxWebView* view)
{
  return view ? static_cast<WebKitWebView*>(view->GetNativeBackend()) : nullptr;
}

// Pages of a medium are outside input: beside the scheme's content policy, none of them may read
// files, reach another origin or open windows and devices by itself.
void LockDownSettings(WebKitWebView* view)
{
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_top_navigation_to_data_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  // A medium's page stores nothing: the stores in the network process that a page could fill without
  // bound, and which outlive its viewer, are off (local storage has WebKit's small quota).
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string name = webkit_feature_get_identifier(feature);
    if (name == "IndexedDBAPI" || name == "CacheAPI") webkit_settings_set_feature_enabled(settings, feature, FALSE);
  }
  webkit_feature_list_unref(features);
}

class CHistoryWatch : public IWebWatch {
public:
  CHistoryWatch(WebKitBackForwardList* history, std::function<void()> changed)
      : m_history(history), m_changed(std::move(changed))
  {
    g_signal_connect(m_history, "changed",
                     G_CALLBACK(+[](WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer self) {
                       static_cast<CHistoryWatch*>(self)->m_changed();
                     }),
                     this);
  }
  ~CHistoryWatch() override { g_signal_handlers_disconnect_by_data(m_history, this); }

private:
  WebKitBackForwardList* m_history;  // the web view's
  std::function<void()> m_changed;
};

// Shared by the waiting call and WebKit's answer: a call given up on must not leave the answer a
// dead stack object to write into.
struct SScriptCall {
  bool done = false;
  bool ok = false;
  bool timedOut = false;
  std::string value;
};
using SharedCall = std::shared_ptr<SScriptCall>;

void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data)
{
  const std::unique_ptr<SharedCall> holder(static_cast<SharedCall*>(data));
  SScriptCall& call = **holder;
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value) {
    char* text = jsc_value_to_string(value);
    call.value = text ? text : "";
    call.ok = true;
    g_free(text);
    g_object_unref(value);
  } else {
    call.value = error && error->message ? error->message : "no answer";
  }
  if (error) g_error_free(error);
  call.done = true;
}

gboolean OnAnswerTimeout(gpointer data)
{
  (*static_cast<SharedCall*>(data))->timedOut = true;
  return G_SOURCE_REMOVE;
}

void DeleteHolder(gpointer data) { delete static_cast<SharedCall*>(data); }

std::string FileUri(const std::string& path)
{
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (!uri) {
    if (error) g_error_free(error);
    return std::string();
  }
  std::string result(uri);
  g_free(uri);
  return result;
}

struct SOperationState {
  bool done = false;
  bool failed = false;
  std::string error;
};

void OnFinished(WebKitPrintOperation*, gpointer data) { static_cast<SOperationState*>(data)->done = true; }

void OnFailed(WebKitPrintOperation*, GError* error, gpointer data)
{
  auto* state = static_cast<SOperationState*>(data);
  state->failed = true;
  if (error && error->message) state->error = error->message;
}

// Runs the event loop without user input until the condition holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs)
{
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  while (!condition()) {
    if (wxGetLocalTimeMillis() > end) return false;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
      loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
    else
      g_main_context_iteration(nullptr, FALSE);
    wxMilliSleep(2);
  }
  return true;
}

bool PrintToFile(WebKitWebView* view, const SWebPrintSetup& setup, const std::string& file, std::string& error)
{
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  GtkPageSetup* pageSetup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(pageSetup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(pageSetup, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_left_margin(pageSetup, setup.marginLeft, GTK_UNIT_INCH);
  gtk_page_setup_set_right_margin(pageSetup, setup.marginRight, GTK_UNIT_INCH);
  gtk_page_setup_set_top_margin(pageSetup, setup.marginTop, GTK_UNIT_INCH);
  gtk_page_setup_set_bottom_margin(pageSetup, setup.marginBottom, GTK_UNIT_INCH);
  webkit_print_operation_set_page_setup(operation, pageSetup);
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_paper_size(settings, gtk_page_setup_get_paper_size(pageSetup));
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, FileUri(file).c_str());
  webkit_print_operation_set_print_settings(operation, settings);

  SOperationState state;
  g_signal_connect(operation, "finished", G_CALLBACK(OnFinished), &state);
  g_signal_connect(operation, "failed", G_CALLBACK(OnFailed), &state);
  webkit_print_operation_print(operation);
  // The web process renders the pages after the call has returned.
  if (!WaitFor([&] { return state.done || state.failed; }, 120000)) {
    state.failed = true;
    state.error = "the print did not finish";
  }
  if (state.failed) error = state.error.empty() ? "the page could not be printed" : state.error;
  g_signal_handlers_disconnect_by_data(operation, &state);
  g_object_unref(settings);
  g_object_unref(pageSetup);
  g_object_unref(operation);
  return !state.failed;
}

}  // namespace

struct CWebKitEngine::SKeptView {
  struct SUnref {
    void operator()(WebKitWebView* view) const { g_object_unref(view); }
  };
  // The window off the screen goes first: it holds a reference of the view of its own.
  ~SKeptView()
  {
    if (window) gtk_widget_destroy(window);
  }
  std::unique_ptr<WebKitWebView, SUnref> view;
  GtkWidget* window = nullptr;  // the window off the screen the warm page is shown in; GTK owns it
  std::string medium;
  int liveViews = 0;
  int madeViews = 0;
};

namespace {

// The pages a shared web process shows before it is renewed: its memory grows with the pages it has
// shown, by some MB each, until WebKit sees pressure, which on a large machine it never does.
constexpr int kViewsPerProcess = 8;

// How long the kept process may take to answer once its last viewer has closed before it is taken
// for one held by a page's script, ended and replaced. A process that is only slow costs a new start.
constexpr guint kProbeMs = 2000;

// The warm page is laid out and painted at about a viewer's size.
constexpr int kWarmWidth = 1000;
constexpr int kWarmHeight = 700;

struct SViewGone {
  CWebKitEngine* engine;
  unsigned generation;
};

}  // namespace

CWebKitEngine::CWebKitEngine() = default;
CWebKitEngine::~CWebKitEngine() = default;

void CWebKitEngine::SetOwnDataFolder(const std::string& folder) { OwnDataFolder() = folder; }

CWebKitEngine::SKeptView& CWebKitEngine::KeptViewFor(const std::string& medium)
{
  if (m_kept && m_kept->view && m_kept->medium == medium) return *m_kept;
  // The views of the medium before keep the old one's process and store for as long as they live;
  // no view made from now on shares them.
  auto kept = std::make_unique<SKeptView>();
  kept->medium = medium;
  ++m_generation;
  if (MakeEveryViewEphemeral()) {
    auto* view = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new()));
    if (webkit_web_view_is_ephemeral(view)) {
      LockDownSettings(view);
      kept->view.reset(view);
      // Starts the web process the related views will share.
      if (m_warmPage.empty())
        webkit_web_view_load_uri(view, "about:blank");
      else
        ShowWarmPage(*kept);
    } else {
      g_object_unref(view);
    }
  }
  m_kept = std::move(kept);
  return *m_kept;
}

void CWebKitEngine::ViewGone(unsigned generation)
{
  if (!m_kept || generation != m_generation || --m_kept->liveViews > 0) return;
  if (m_kept->madeViews < kViewsPerProcess) {
    ProbeKeptProcess(generation);
    return;
  }
  g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer data) {
        const auto* gone = static_cast<SViewGone*>(data);
        gone->engine->Renew(gone->generation);
        return G_SOURCE_REMOVE;
      },
      new SViewGone{this, generation}, [](gpointer data) { delete static_cast<SViewGone*>(data); });
}

void CWebKitEngine::Renew(unsigned generation)
{
  // A view made meanwhile keeps the process it shares.
  if (!m_kept || generation != m_generation || m_kept->liveViews > 0) return;
  const std::string medium = m_kept->medium;
  // Ended, not only left: a process whose main loop a page's script holds never sees that its last
  // page has gone.
  if (m_kept->view) webkit_web_view_terminate_web_process(m_kept->view.get());
  m_kept.reset();
  KeptViewFor(medium);
}

void CWebKitEngine::ProbeKeptProcess(unsigned generation)
{
  if (!m_kept || !m_kept->view) return;
  // The process answers the kept view's script only after it has closed the pages gone before; a page
  // whose script never ends keeps it from both.
  struct SProbe {
    CWebKitEngine* engine;
    unsigned generation;
    bool answered = false;
  };
  auto* probe = new std::shared_ptr<SProbe>(std::make_shared<SProbe>(SProbe{this, generation}));
  webkit_web_view_evaluate_javascript(
      m_kept->view.get(), "0", -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::shared_ptr<SProbe>> holder(static_cast<std::shared_ptr<SProbe>*>(data));
        GError* error = nullptr;
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error)) {
          (*holder)->answered = true;
          g_object_unref(value);
        }
        if (error) g_error_free(error);
      },
      new std::shared_ptr<SProbe>(*probe));
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, kProbeMs,
      [](gpointer data) {
        const SProbe& probe = **static_cast<std::shared_ptr<SProbe>*>(data);
        if (!probe.answered) probe.engine->Renew(probe.generation);
        return G_SOURCE_REMOVE;
      },
      probe, [](gpointer data) { delete static_cast<std::shared_ptr<SProbe>*>(data); });
}

bool CWebKitEngine::Prewarm(const std::string& scheme, const SchemeAnswerer& answerer, const std::string& medium,
                            const std::string& warmPage)
{
  SKeptView& kept = KeptViewFor(medium);
  if (!kept.view) return false;
  ServeSchemeOnce(kept.view.get(), scheme, answerer);
  m_warmPage = warmPage;
  // A kept view made before (by a viewer opened first) shows the warm page now.
  if (!m_warmPage.empty() && !kept.window) ShowWarmPage(kept);
  return true;
}

std::string CWebKitEngine::KeptViewPage() const
{
  WebKitWebView* view = m_kept ? m_kept->view.get() : nullptr;
  if (!view || webkit_web_view_is_loading(view)) return std::string();
  const gchar* uri = webkit_web_view_get_uri(view);
  return uri ? uri : "";
}

void CWebKitEngine::ShowWarmPage(SKeptView& kept)
{
  // Mapped in a window of its own, the view's page gets a drawing area and is painted: a view never
  // put on the screen has its page only loaded.
  kept.window = gtk_offscreen_window_new();
  gtk_window_set_default_size(GTK_WINDOW(kept.window), kWarmWidth, kWarmHeight);
  gtk_container_add(GTK_CONTAINER(kept.window), GTK_WIDGET(kept.view.get()));
  gtk_widget_show_all(kept.window);
  webkit_web_view_load_uri(kept.view.get(), m_warmPage.c_str());
}

wxWebView* CWebKitEngine::CreateView(wxWindow* parent, const wxSize& size, SViewHooks hooks, const std::string& scheme,
                                     const SchemeAnswerer& answerer, const std::string& medium)
{
  // Without the class's hook no view could be sure to be ephemeral: none is made.
  if (!MakeEveryViewEphemeral()) return nullptr;
  WebKitWebView* kept = KeptViewFor(medium).view.get();
  wxWebView* view = nullptr;
  {
    // A view of its own when no view could be kept: slower, as safe.
    const CRelatedViews related(kept);
    view = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition, size, wxWebViewBackendDefault);
  }
  if (!view) return nullptr;
  WebKitWebView* native = NativeView(view);
  // A view whose pages could keep data on disk is not made.
  if (!native || !webkit_web_view_is_ephemeral(native)) {
    view->Destroy();
    return nullptr;
  }
  LockDownSettings(native);
  ServeSchemeOnce(native, scheme, answerer);
  if (kept) {
    ++m_kept->liveViews;
    ++m_kept->madeViews;
    g_signal_connect_data(
        native, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer data) {
          // Told once, however often the widget is disposed.
          const SViewGone gone = *static_cast<SViewGone*>(data);
          g_signal_handlers_disconnect_by_data(widget, data);
          gone.engine->ViewGone(gone.generation);
        }),
        new SViewGone{this, m_generation}, [](gpointer data, GClosure*) { delete static_cast<SViewGone*>(data); },
        GConnectFlags(0));
  }
  if (hooks.navigating) view->Bind(wxEVT_WEBVIEW_NAVIGATING, hooks.navigating);
  if (hooks.loaded) view->Bind(wxEVT_WEBVIEW_LOADED, hooks.loaded);
  if (hooks.error) view->Bind(wxEVT_WEBVIEW_ERROR, hooks.error);
  if (hooks.newWindow) view->Bind(wxEVT_WEBVIEW_NEWWINDOW, hooks.newWindow);
  if (hooks.keyDown) HookKeys(native, std::move(hooks.keyDown));
  if (hooks.linkText) HookLinkText(native, std::move(hooks.linkText));
  return view;
}

void CWebKitEngine::ServeSchemeOnce(WebKitWebView* native, const std::string& scheme, const SchemeAnswerer& answerer)
{
  if (m_answerer || !native || !answerer) return;
  m_answerer = std::make_unique<SchemeAnswerer>(answerer);
  webkit_web_context_register_uri_scheme(webkit_web_view_get_context(native), scheme.c_str(), AnswerRequest,
                                         m_answerer.get(), nullptr);
}

std::unique_ptr<IWebWatch> CWebKitEngine::WatchHistory(wxWebView* view, std::function<void()> changed)
{
  WebKitWebView* native = NativeView(view);
  if (!native) return nullptr;
  return std::make_unique<CHistoryWatch>(webkit_web_view_get_back_forward_list(native), std::move(changed));
}

bool CWebKitEngine::CanGoBackToPage(wxWebView* view)
{
  WebKitWebView* native = NativeView(view);
  if (!native) return false;
  WebKitBackForwardList* history = webkit_web_view_get_back_forward_list(native);
  // The items behind the current one, nearest first, up to the first step that has none.
  const gint length = static_cast<gint>(webkit_back_forward_list_get_length(history));
  for (gint step = 1; step <= length; ++step) {
    WebKitBackForwardListItem* item = webkit_back_forward_list_get_nth_item(history, -step);
    if (!item) break;
    const gchar* uri = webkit_back_forward_list_item_get_uri(item);
    if (uri && std::string_view(uri) != "about:blank") return true;
  }
  return false;
}

std::string CWebKitEngine::HistoryUrl(wxWebView* view, int steps)
{
  WebKitWebView* native = NativeView(view);
  if (!native || steps == 0) return std::string();
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_nth_item(webkit_web_view_get_back_forward_list(native), steps);
  const gchar* uri = item ? webkit_back_forward_list_item_get_uri(item) : nullptr;
  return uri ? std::string(uri) : std::string();
}

IWebEngine::SScriptAnswer CWebKitEngine::RunScript(wxWebView* view, const std::string& script, int timeoutMs)
{
  SScriptAnswer result;
  WebKitWebView* native = NativeView(view);
  if (!native) {
    result.value = "no web view";
    return result;
  }
  const auto answer = std::make_shared<SScriptCall>();
  webkit_web_view_evaluate_javascript(native, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, OnScriptDone, new SharedCall(answer));
  const guint timer = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(timeoutMs), OnAnswerTimeout,
                                         new SharedCall(answer), DeleteHolder);
  while (!answer->done && !answer->timedOut) g_main_context_iteration(nullptr, TRUE);
  if (!answer->timedOut) g_source_remove(timer);
  if (!answer->done) {
    result.kind = SScriptAnswer::EKind::TimedOut;
  } else {
    result.kind = answer->ok ? SScriptAnswer::EKind::Answered : SScriptAnswer::EKind::Failed;
    result.value = answer->value;
  }
  return result;
}

bool CWebKitEngine::PrintToPdf(wxWebView* view, const SWebPrintSetup& setup, const std::string& file,
                               std::string& error)
{
  WebKitWebView* native = NativeView(view);
  if (!native) {
    error = "no web view";
    return false;
  }
  WebKitSettings* webSettings = webkit_web_view_get_settings(native);
  std::string oldFont;
  if (!setup.fontFamily.empty()) {
    if (const gchar* family = webkit_settings_get_default_font_family(webSettings)) oldFont = family;
    webkit_settings_set_default_font_family(webSettings, setup.fontFamily.c_str());
  }
  const bool printed = PrintToFile(native, setup, file, error);
  if (!setup.fontFamily.empty()) webkit_settings_set_default_font_family(webSettings, oldFont.c_str());
  return printed;
}

extern "C" __attribute__((visibility("default"))) IWebEngine* TessidWebEngine()
{
  static CWebKitEngine engine;
  return &engine;
}
