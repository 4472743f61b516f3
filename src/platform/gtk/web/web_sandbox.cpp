#include "platform/gtk/web/web_sandbox.h"

#include <cstdio>
#include <system_error>

#include "base/host_settings.h"
#include "platform/gtk/web/ruffle_scheme.h"

namespace gb::platform {
namespace {

// The bubblewrap WebKit's launcher runs (Debian's package puts it here).
constexpr const char* kBubblewrap = "/usr/bin/bwrap";

// bubblewrap runs a command in new mount, process and IPC namespaces, as
// WebKit's launcher will; a failure here means WebKit's would fail too and
// leave every page blank.
bool bubblewrapRuns() {
  const gchar* argv[] = {kBubblewrap, "--unshare-pid", "--unshare-ipc", "--unshare-uts", "--die-with-parent",
                         "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev", "true", nullptr};
  gint status = -1;
  const gboolean ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                                    static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                                    nullptr, nullptr, nullptr, nullptr, &status, nullptr);
  return ran && g_spawn_check_wait_status(status, nullptr);
}

// Asked once per process; the answer does not change while it runs.
bool sandboxAvailable() {
  static const bool available = [] {
    const bool runs = bubblewrapRuns();
    if (!runs)
      std::fprintf(stderr,
                   "gamebox: bubblewrap cannot run here; web pages run without WebKit's sandbox\n");
    return runs;
  }();
  return available;
}

// bubblewrap binds only folders that exist when the web process starts. The
// kept copies reach the page through the player's own scheme, so their
// folder is bound only when it is there already.
void addFolder(WebKitWebContext* context, const std::filesystem::path& folder, bool readOnly, bool create) {
  std::error_code error;
  if (create) std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return;
  webkit_web_context_add_path_to_sandbox(context, std::filesystem::absolute(folder, error).c_str(), readOnly);
}

}  // namespace

void sandboxWebProcesses(WebKitWebContext* context, const std::filesystem::path& websiteData) {
  if (!sandboxAvailable()) return;
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  if (!websiteData.empty()) addFolder(context, websiteData, false, true);
  // The help page's pictures are read from its folder by the page itself.
  addFolder(context, dataPath("Temp/Html"), true, true);
  addFolder(context, dataPath("Temp/Games"), true, false);
  const std::filesystem::path ruffle = ruffleFolder();
  if (!ruffle.empty()) addFolder(context, ruffle, true, false);
}

}  // namespace gb::platform
