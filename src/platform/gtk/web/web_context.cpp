#include "platform/gtk/web/web_context.h"

#include <map>
#include <string>

#include "platform/gtk/web/page_scheme.h"
#include "platform/gtk/web/ruffle_scheme.h"
#include "platform/gtk/web/web_sandbox.h"

namespace gb::platform {
namespace {

// A folder's own data manager keeps everything WebKit would otherwise put
// under the user's XDG folders (named after the program) inside the folder:
// the storage under it, the caches in its "Cache" folder.
//
// A web process serves one store of website data, so the player's game
// browser and its advertisement and help browsers (which keep nothing) run in
// two web processes. With a game playing under Xvfb the process tree's PSS
// rose from about 285 MB (one process for all three) to about 310 MB (medians
// of 6 runs each, 245-306 against 289-326 MB). Sharing one process would mean
// sharing the games' cookies and storage with the vendor's pages. The second
// process lives only while an advertisement or help browser does: once the
// last view of a context is destroyed, WebKit ends its web process (no
// process is kept cached or prewarmed for it). Each view has a web process
// of its own (prepared_view.cpp).
// A runaway movie (one that allocates without end) must end its own web
// process, not the user's machine. A game playing takes 320-400 MB (PSS of
// the whole tree) and the catalogue's movies are small; a web process of ours
// past 1 GB is releasing what it can (caches from 512 MB, everything it can
// spare from 768 MB) and one past 1.5 GB is ended by WebKit: about four times
// what any game needs, and reached in a second or two by a game that
// allocates without end. The memory is looked at twice a second: a page that
// allocated 320 MB every 50 ms was ended at 1.9 GB (2.6 GB with a one-second look)
// (WebKit: "Unable to shrink memory footprint ... below the kill threshold").
constexpr guint kWebProcessMemoryLimitMb = 1024;
constexpr double kReleaseCachesAt = 0.5, kReleaseAllAt = 0.75, kEndProcessAt = 1.5;

WebKitMemoryPressureSettings* webProcessMemory() {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, kWebProcessMemoryLimitMb);
  // Each threshold is checked against the others as it is set: the highest first.
  webkit_memory_pressure_settings_set_kill_threshold(settings, kEndProcessAt);
  webkit_memory_pressure_settings_set_strict_threshold(settings, kReleaseAllAt);
  webkit_memory_pressure_settings_set_conservative_threshold(settings, kReleaseCachesAt);
  webkit_memory_pressure_settings_set_poll_interval(settings, 0.5);
  return settings;
}

WebKitWebContext* newContext(const std::filesystem::path& websiteData) {
  WebKitWebsiteDataManager* manager;
  if (websiteData.empty()) {
    manager = webkit_website_data_manager_new_ephemeral();
  } else {
    const std::string cache = (websiteData / "Cache").string();
    manager = WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory",
                                                       websiteData.c_str(), "base-cache-directory", cache.c_str(),
                                                       nullptr));
  }
  WebKitMemoryPressureSettings* memory = webProcessMemory();
  auto* made = WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager, "memory-pressure-settings", memory, nullptr));
  webkit_memory_pressure_settings_free(memory);
  g_object_unref(manager);
  return made;
}

}  // namespace

WebKitWebContext* webContextFor(const std::filesystem::path& websiteData) {
  static std::map<std::filesystem::path, WebKitWebContext*> contexts;
  WebKitWebContext*& context = contexts[websiteData];
  if (context) return context;
  context = newContext(websiteData);
  sandboxWebProcesses(context, websiteData);
  // Ruffle fails to start when the web process reports only the C locale.
  const gchar* languages[] = {"zh-CN", "en-US", nullptr};
  webkit_web_context_set_preferred_languages(context, languages);
  // The program decides what is fetched and when; WebKit keeps no disk
  // cache of its own beyond what showing a page needs.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  registerRuffleScheme(context);
  registerPageScheme(context);
  return context;
}

}  // namespace gb::platform
