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
// process is kept cached or prewarmed for it).
WebKitWebContext* newContext(const std::filesystem::path& websiteData) {
  if (websiteData.empty()) return webkit_web_context_new_ephemeral();
  const std::string cache = (websiteData / "Cache").string();
  WebKitWebsiteDataManager* manager = WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(
      WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", websiteData.c_str(), "base-cache-directory",
      cache.c_str(), nullptr));
  WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(manager);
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
