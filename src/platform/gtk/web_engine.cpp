// Loading the browser engine's library, and the backend's browser calls,
// which hand over to it.
#include "platform/gtk/web_engine.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace gb::platform {
namespace {
namespace fs = std::filesystem;

// Where the library may be: where the install puts it, relative to the
// program's own folder, so that an installed tree can move; then where the
// build made it, for a program run from the build tree.
std::vector<fs::path> engineCandidates() {
  std::vector<fs::path> candidates;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) candidates.push_back((program.parent_path() / GB_WEB_ENGINE_INSTALLED).lexically_normal());
  candidates.emplace_back(GB_WEB_ENGINE_BUILT);
  return candidates;
}

const WebEngine* loadEngine() {
  const gint64 start = g_get_monotonic_time();
  std::string errors;
  for (const fs::path& candidate : engineCandidates()) {
    std::error_code error;
    if (!fs::exists(candidate, error)) continue;
    void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      errors += std::string("\n  ") + dlerror();
      continue;
    }
    using Entry = const WebEngine* (*)();
    if (auto entry = reinterpret_cast<Entry>(dlsym(library, kWebEngineEntry))) {
      g_log("gamebox", G_LOG_LEVEL_DEBUG, "browser engine %s loaded in %lld ms", candidate.c_str(),
            static_cast<long long>((g_get_monotonic_time() - start) / 1000));
      return entry();
    }
    errors += "\n  " + candidate.string() + ": no " + kWebEngineEntry;
  }
  std::fprintf(stderr, "gamebox: the browser engine (libgamebox-web.so) could not be loaded; games cannot play.%s\n",
               errors.empty() ? " It is not installed." : errors.c_str());
  return nullptr;
}

bool asked = false;
const WebEngine* engine = nullptr;
}  // namespace

const WebEngine* webEngine() {
  if (!asked) {
    asked = true;
    engine = loadEngine();
  }
  return engine;
}

const WebEngine* loadedWebEngine() { return engine; }

// No browser exists before the engine is loaded: the calls on a browser
// answer as they do for a handle that is no browser.
WindowHandle GtkBackend::createBrowser(const BrowserSpec& spec) {
  requireUi("createBrowser");
  const WebEngine* web = webEngine();
  return web ? (this->*web->createBrowser)(spec) : 0;
}

bool GtkBackend::navigate(WindowHandle browser, const std::string& address) {
  requireUi("navigate");
  const WebEngine* web = loadedWebEngine();
  return web && (this->*web->navigate)(browser, address);
}

bool GtkBackend::navigateWithLocalMovie(WindowHandle browser, const std::string& address,
                                        const fs::path& movieFile) {
  requireUi("navigateWithLocalMovie");
  const WebEngine* web = loadedWebEngine();
  return web && (this->*web->navigateWithLocalMovie)(browser, address, movieFile);
}

std::string GtkBackend::browserAddress(WindowHandle browser) const {
  requireUi("browserAddress");
  const WebEngine* web = loadedWebEngine();
  return web ? (this->*web->browserAddress)(browser) : std::string();
}

bool GtkBackend::showFile(WindowHandle browser, const fs::path& file) {
  requireUi("showFile");
  const WebEngine* web = loadedWebEngine();
  return web && (this->*web->showFile)(browser, file);
}

void GtkBackend::redrawBrowser(WindowHandle browser) {
  requireUi("redrawBrowser");
  if (const WebEngine* web = loadedWebEngine()) (this->*web->redrawBrowser)(browser);
}

void GtkBackend::clearBrowser(WindowHandle browser) {
  requireUi("clearBrowser");
  if (const WebEngine* web = loadedWebEngine()) (this->*web->clearBrowser)(browser);
}

OwnedSurface GtkBackend::captureBrowser(WindowHandle browser) {
  requireUi("captureBrowser");
  const WebEngine* web = loadedWebEngine();
  return web ? (this->*web->captureBrowser)(browser) : nullptr;
}

// Preparing a game view is the first use of the engine when it comes
// before any player.
void GtkBackend::prepareFlashBrowser(const fs::path& websiteData, const std::string& origin) {
  requireUi("prepareFlashBrowser");
  if (const WebEngine* web = webEngine()) (this->*web->prepareFlashBrowser)(websiteData, origin);
}

}  // namespace gb::platform
