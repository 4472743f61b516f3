// The headless backend's browser controls and save dialog: they record what
// the program told them, and tests play the page's and the user's part.
#include "platform/headless/headless_backend.h"
#include "platform/web_address.h"

namespace gb::platform {

// The state is filled in completely before it is attached, because browserState dereferences the
// browser part of a record without testing it. Returns 0, with nothing recorded, when the window
// tree hands back no record.
WindowHandle HeadlessBackend::createBrowser(const BrowserSpec& spec) {
  requireUi("createBrowser");
  WindowRecord* added = addBrowserRecord(spec);
  if (!added) return 0;
  auto part = std::make_unique<Recorded>();
  BrowserState state;
  state.info.scripts = spec.scripts;
  state.info.websiteData = spec.websiteData;
  state.info.takePrepared = spec.takePrepared;
  state.events = spec.events;
  part->browser = std::move(state);
  added->native = std::move(part);
  return added->handle;
}

void HeadlessBackend::prepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin) {
  requireUi("prepareFlashBrowser");
  preparations_.push_back({websiteData, origin});
}

// The pointer leads into the window's own record and dies with it, so callers must not use it
// after running a handler that may destroy the browser. Null when the handle is not a live
// browser.
HeadlessBackend::BrowserState* HeadlessBackend::browserState(WindowHandle browser) const {
  const WindowRecord* w = findBrowser(browser);
  return w ? &*recorded(*w).browser : nullptr;
}

bool HeadlessBackend::navigate(WindowHandle browser, const std::string& address) {
  requireUi("navigate");
  BrowserState* state = browserState(browser);
  // Refusal comes before any change, so a rejected address leaves no trace in the records and
  // starts no load.
  if (!state || !isWebAddress(address)) return false;
  state->address = normalisedWebAddress(address);
  // The log keeps the address exactly as the caller gave it, while browserAddress answers with the
  // normalised form.
  state->info.navigations.push_back(address);
  navigationLog_.push_back({browser, address});
  // Drops the movie file of an earlier navigateWithLocalMovie, which would otherwise seem to
  // belong to this navigation.
  state->info.localMovie.reset();
  beginLoad(*state);
  return true;
}

bool HeadlessBackend::navigateWithLocalMovie(WindowHandle browser, const std::string& address,
                                             const std::filesystem::path& movieFile) {
  requireUi("navigateWithLocalMovie");
  BrowserState* state = browserState(browser);
  if (!state || !isWebAddress(address) || !isFlashAddress(address)) return false;
  state->address = normalisedWebAddress(address);
  state->info.navigations.push_back(address);
  navigationLog_.push_back({browser, address});
  state->info.localMovie = movieFile;
  beginLoad(*state);
  return true;
}

std::string HeadlessBackend::browserAddress(WindowHandle browser) const {
  requireUi("browserAddress");
  const BrowserState* state = browserState(browser);
  return state ? state->address : std::string();
}

bool HeadlessBackend::showFile(WindowHandle browser, const std::filesystem::path& file) {
  requireUi("showFile");
  BrowserState* state = browserState(browser);
  if (!state) return false;
  // Stored and logged in the same form, without the web address check that navigate makes.
  state->address = "file://" + file.string();
  state->info.navigations.push_back(state->address);
  navigationLog_.push_back({browser, state->address});
  state->info.localMovie.reset();
  beginLoad(*state);
  return true;
}

void HeadlessBackend::redrawBrowser(WindowHandle browser) {
  requireUi("redrawBrowser");
  if (BrowserState* state = browserState(browser)) ++state->info.redraws;
}

// Recorded as a navigation to "about:blank"; the test fires its end.
void HeadlessBackend::clearBrowser(WindowHandle browser) {
  requireUi("clearBrowser");
  BrowserState* state = browserState(browser);
  if (!state) return;
  state->address = "about:blank";
  state->info.navigations.push_back(state->address);
  navigationLog_.push_back({browser, state->address});
  state->info.localMovie.reset();
  // With no colour left, captures return null until setBrowserContent is called again. Plain
  // navigations keep the colour.
  state->content.reset();
  beginLoad(*state);
}

// The counter is shared by all browsers, so a load number is never used twice. If browser A loads,
// then B, then A again, A ends with lastLoad 3 and 1, 3 waiting in unanswered. Numbers start at 1,
// which leaves 0 to mean that nothing was loaded yet.
void HeadlessBackend::beginLoad(BrowserState& state) {
  state.lastLoad = ++loadCount_;
  state.unanswered.push_back(state.lastLoad);
}

std::uint64_t HeadlessBackend::browserLoad(WindowHandle browser) const {
  requireUi("browserLoad");
  const BrowserState* state = browserState(browser);
  return state ? state->lastLoad : 0;
}

// The loads under way end with the process, unreported.
void HeadlessBackend::endBrowserProcess(WindowHandle browser) {
  requireUi("endBrowserProcess");
  BrowserState* state = browserState(browser);
  if (!state) return;
  ++state->info.processesEnded;
  endedProcesses_.push_back(browser);
  // A later fireDownloadComplete finds nothing waiting and reports under lastLoad, unless a new
  // load has begun by then.
  state->unanswered.clear();
  state->content.reset();
}

OwnedSurface HeadlessBackend::captureBrowser(WindowHandle browser) {
  requireUi("captureBrowser");
  if (captureHook_) {
    // The copy keeps the running function alive even if the hook replaces itself through
    // setCaptureHook.
    const auto hook = captureHook_;
    hook();
  }
  // Looked up only after the hook has run, since the hook may destroy the browser, resize it or
  // change its colour.
  const WindowRecord* w = findBrowser(browser);
  if (!w || capturesFail_ || !recorded(*w).browser->content || w->rect.width <= 0 || w->rect.height <= 0)
    return nullptr;
  OwnedSurface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w->rect.width, w->rect.height));
  const std::uint32_t colour = *recorded(*w).browser->content;
  cairo_t* cr = cairo_create(picture.get());
  // Each byte of 0x00RRGGBB becomes a fraction of 1: 0x336699 gives 51/255 = 0.2 red, 0.4 green
  // and 0.6 blue.
  cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Finishes pending drawing so that code reading the pixels directly sees the colour.
  cairo_surface_flush(picture.get());
  return picture;
}

std::optional<std::filesystem::path> HeadlessBackend::saveFileDialog(WindowHandle, const SaveDialogSpec& spec) {
  requireUi("saveFileDialog");
  saveDialogs_.push_back(spec);
  // The answer is not used up: later dialogs get it too, until the test sets another.
  return saveAnswer_;
}

// --- Test hooks ---------------------------------------------------------------------

bool HeadlessBackend::isBrowser(WindowHandle window) const { return findBrowser(window) != nullptr; }

std::optional<HeadlessBackend::BrowserInfo> HeadlessBackend::browserInfo(WindowHandle browser) const {
  const BrowserState* state = browserState(browser);
  if (!state) return std::nullopt;
  return state->info;
}

// Each event calls a copy of its handler: the handler may destroy the browser.
bool HeadlessBackend::fireAboutToNavigate(WindowHandle browser, const std::string& address, bool mainFrame,
                                          bool programLoad) {
  requireUi("fireAboutToNavigate");
  const BrowserState* state = browserState(browser);
  if (!state || !state->events.aboutToNavigate) return false;
  auto handler = state->events.aboutToNavigate;
  bool cancel = false;
  // Only the question is put to the handler. Even when it does not cancel, no navigation is
  // recorded and no load begins.
  handler(NavigationRequest{normalisedWebAddress(address), mainFrame, programLoad}, cancel);
  return cancel;
}

bool HeadlessBackend::fireNewWindow(WindowHandle browser, const std::string& address) {
  requireUi("fireNewWindow");
  const BrowserState* state = browserState(browser);
  // An unknown browser counts as cancelled, so nothing is opened.
  if (!state) return true;
  bool cancel = false;
  if (state->events.newWindow) {
    auto handler = state->events.newWindow;
    handler(address, cancel);
  }
  // Reached without a handler too, since cancel then stays false. It uses no browser state, which
  // the handler may have destroyed.
  if (!cancel) openAddress(address);
  return cancel;
}

void HeadlessBackend::fireDownloadComplete(WindowHandle browser, LoadEnd end) {
  requireUi("fireDownloadComplete");
  BrowserState* state = browserState(browser);
  if (!state) return;
  LoadReport report{state->lastLoad, end};
  // With loads 4 and 7 waiting, the first call reports 4, the second 7, and a third 7 again as the
  // page's own reload. The number is taken off the queue even when no handler is set, so the order
  // stays right.
  if (!state->unanswered.empty()) {
    report.load = state->unanswered.front();
    state->unanswered.pop_front();
  }
  if (!state->events.downloadComplete) return;
  auto handler = state->events.downloadComplete;
  handler(report);
}

void HeadlessBackend::fireProcessEnded(WindowHandle browser) {
  requireUi("fireProcessEnded");
  BrowserState* state = browserState(browser);
  if (!state) return;
  // Cleared before the handler runs, so that a load the handler starts stays waiting for its own
  // answer.
  state->unanswered.clear();
  state->content.reset();
  if (!state->events.downloadComplete) return;
  auto handler = state->events.downloadComplete;
  handler(LoadReport{state->lastLoad, LoadEnd::ProcessEnded});
}

void HeadlessBackend::fireProcessResponsive(WindowHandle browser, bool responsive) {
  requireUi("fireProcessResponsive");
  const BrowserState* state = browserState(browser);
  if (!state || !state->events.processResponsive) return;
  auto handler = state->events.processResponsive;
  handler(responsive);
}

bool HeadlessBackend::fireContextMenu(WindowHandle browser) {
  requireUi("fireContextMenu");
  const BrowserState* state = browserState(browser);
  // Without a handler a live browser allows the menu; an unknown browser gives false.
  if (!state || !state->events.contextMenu) return state != nullptr;
  auto handler = state->events.contextMenu;
  return handler();
}

void HeadlessBackend::setBrowserContent(WindowHandle browser, std::uint32_t colour) {
  if (BrowserState* state = browserState(browser)) state->content = colour;
}

// --- Accessibility ----------------------------------------------------------------

std::optional<AccessibleDescription> HeadlessBackend::accessibleDescription(WindowHandle handle) const {
  requireUi("accessibleDescription");
  const WindowRecord* window = find(handle);
  if (!window || !window->accessible.describe) return std::nullopt;
  // Built anew at each call, so it shows the window's present state.
  return window->accessible.describe();
}

bool HeadlessBackend::activateAccessible(WindowHandle handle, const std::string& id) {
  requireUi("activateAccessible");
  const WindowRecord* window = find(handle);
  if (!window || !window->accessible.activate) return false;
  const std::function<void(const std::string&)> activate = window->accessible.activate;  // may destroy the window
  activate(id);
  // True means that a handler ran, not that it knew the id.
  return true;
}

std::string HeadlessBackend::accessibleName(WindowHandle browser) const {
  requireUi("accessibleName");
  // Uses the general lookup, so a window of another kind answers with its stored name as well.
  const WindowRecord* window = find(browser);
  return window ? window->accessibleName : std::string();
}

}  // namespace gb::platform
