/*
 * Runs a function body in a throwaway web view and turns WebKit's callbacks into one blocking
 * result. The load signals and the script's answer report into a Run on the caller's stack, and
 * the waits end when its flags change. Since the callbacks hold a bare pointer to that Run, a late
 * script is cancelled and the signal handlers are disconnected before the function returns.
 */
#include "platform/gtk/web/origin_script.h"

#include <webkit2/webkit2.h>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/web/web_context.h"

namespace gb::platform {
namespace {

// Each wait gets this limit anew: the load, the answer, and the answer after a cancel.
constexpr int kWaitMs = 10000;

// Answered is kept apart from strings because a failed script also answers, with no strings.
struct Run {
  bool loaded = false;
  bool failed = false;
  bool answered = false;
  std::optional<std::vector<std::string>> strings;
};

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_FINISHED) static_cast<Run*>(data)->loaded = true;
}

// TRUE keeps WebKit from showing its own error page. A failed load still reports FINISHED
// afterwards, so loaded alone does not mean success.
gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer data) {
  static_cast<Run*>(data)->failed = true;
  return TRUE;
}

// All or nothing: ["a", 1] gives nullopt, while an empty array gives an empty vector.
std::optional<std::vector<std::string>> stringsOf(JSCValue* value) {
  if (!value || !jsc_value_is_array(value)) return std::nullopt;
  JSCValue* lengthValue = jsc_value_object_get_property(value, "length");
  const auto length = static_cast<guint>(jsc_value_to_int32(lengthValue));
  g_object_unref(lengthValue);
  std::vector<std::string> strings;
  for (guint i = 0; i < length; ++i) {
    JSCValue* item = jsc_value_object_get_property_at_index(value, i);
    const bool text = jsc_value_is_string(item);
    if (text) {
      gchar* utf8 = jsc_value_to_string(item);
      strings.emplace_back(utf8);
      g_free(utf8);
    }
    // Released before the test, so the early return leaks nothing.
    g_object_unref(item);
    if (!text) return std::nullopt;
  }
  return strings;
}

void onAnswer(GObject* view, GAsyncResult* result, gpointer data) {
  Run* run = static_cast<Run*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (error) {
    g_printerr("gamebox: a storage script failed: %s\n", error->message);
    g_error_free(error);
  }
  // After an error value is null, which stringsOf turns into nullopt.
  run->strings = stringsOf(value);
  if (value) g_object_unref(value);
  run->answered = true;
}

}  // namespace

std::optional<std::vector<std::string>> runOriginScript(GtkBackend* backend, const std::filesystem::path& websiteData,
                                                        const std::string& origin, const std::string& body,
                                                        GVariant* arguments) {
  // Owning the floating arguments keeps them alive through the load wait and frees them even when
  // the script is not called.
  g_variant_ref_sink(arguments);
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, TRUE);
  GtkWidget* view = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContextFor(websiteData), "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_ref_sink(view);
  Run run;
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), &run);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), &run);
  // An empty page that takes the origin's address: its scripts see the
  // origin's storage; nothing is fetched.
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!DOCTYPE html><title></title>", (origin + "/").c_str());
  backend->waitDispatching([&run] { return run.loaded || run.failed; }, kWaitMs);
  GCancellable* cancel = g_cancellable_new();
  if (run.loaded && !run.failed) {
    webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), body.c_str(), static_cast<gssize>(body.size()),
                                                   arguments, nullptr, nullptr, cancel, onAnswer, &run);
    if (!backend->waitDispatching([&run] { return run.answered; }, kWaitMs)) {
      // The answer must not reach a run that has gone.
      g_cancellable_cancel(cancel);
      // Cancelling still ends in a call of onAnswer, which writes to run, so run has to stay until
      // then.
      backend->waitDispatching([&run] { return run.answered; }, kWaitMs);
    }
  }
  g_object_unref(cancel);
  // Done before the destroy, so that signals sent while the view goes down do not touch run.
  g_signal_handlers_disconnect_by_data(view, &run);
  gtk_widget_destroy(view);
  g_object_unref(view);
  g_variant_unref(arguments);
  if (!run.answered) return std::nullopt;
  return run.strings;
}

}  // namespace gb::platform
