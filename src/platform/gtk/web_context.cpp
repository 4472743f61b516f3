#include "platform/gtk/web_context.h"

#include "platform/gtk/ruffle_scheme.h"

namespace gb::platform {

// Without WebAssembly SIMD, Ruffle picks its plain WebAssembly build, which
// JavaScriptCore starts and runs faster than the build with the extensions:
// a one-frame movie under Xvfb showed its first frame after 4.4-4.6 s
// against 5.4-7.0 s, playing at 22 % of a core against 24-25 %. A value
// the user set stays.
void prepareWebProcessEnvironment() { g_setenv("JSC_useWasmSIMD", "0", FALSE); }

WebKitWebContext* sharedWebContext() {
  static WebKitWebContext* context = [] {
    WebKitWebContext* made = webkit_web_context_new();
    // Ruffle fails to start when the web process reports only the C locale.
    const gchar* languages[] = {"zh-CN", "en-US", nullptr};
    webkit_web_context_set_preferred_languages(made, languages);
    // The program decides what is fetched and when; WebKit keeps no disk
    // cache of its own beyond what showing a page needs.
    webkit_web_context_set_cache_model(made, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    registerRuffleScheme(made);
    return made;
  }();
  return context;
}

}  // namespace gb::platform
