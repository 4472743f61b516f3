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

constexpr const char* kEngineFile = "libgamebox-web.so";

// Where the library may be, both relative to the program's own folder: where
// the install puts it, so that an installed tree can move; then beside the
// program, as the build makes it. Never elsewhere: the program and its
// library come from one build.
std::vector<fs::path> engineCandidates() {
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return {};
  return {(folder / GB_WEB_ENGINE_INSTALLED).lexically_normal(), folder / kEngineFile};
}

using Entry = const WebEngine* (*)();

// A program that links the library (a test reaching into it) has it already.
const WebEngine* linkedEngine() {
  void* library = dlopen(kEngineFile, RTLD_NOW | RTLD_NOLOAD);
  auto entry = library ? reinterpret_cast<Entry>(dlsym(library, kWebEngineEntry)) : nullptr;
  return entry ? entry() : nullptr;
}

const WebEngine* loadEngine() {
  if (const WebEngine* linked = linkedEngine()) return linked;
  const gint64 start = g_get_monotonic_time();
  std::string errors;
  for (const fs::path& candidate : engineCandidates()) {
    std::error_code error;
    if (!fs::exists(candidate, error)) {
      errors += "\n  " + candidate.string() + ": no such file";
      continue;
    }
    void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      errors += std::string("\n  ") + dlerror();
      continue;
    }
    if (auto entry = reinterpret_cast<Entry>(dlsym(library, kWebEngineEntry))) {
      g_log("gamebox", G_LOG_LEVEL_DEBUG, "browser engine %s loaded in %lld ms", candidate.c_str(),
            static_cast<long long>((g_get_monotonic_time() - start) / 1000));
      return entry();
    }
    errors += "\n  " + candidate.string() + ": no " + kWebEngineEntry;
  }
  std::fprintf(stderr, "gamebox: the browser engine could not be loaded, so games cannot play:%s\n", errors.c_str());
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

std::uint64_t GtkBackend::browserLoad(WindowHandle browser) const {
  requireUi("browserLoad");
  const WebEngine* web = loadedWebEngine();
  return web ? (this->*web->browserLoad)(browser) : 0;
}

void GtkBackend::endBrowserProcess(WindowHandle browser) {
  requireUi("endBrowserProcess");
  if (const WebEngine* web = loadedWebEngine()) (this->*web->endBrowserProcess)(browser);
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
