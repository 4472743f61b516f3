// The headless backend's edit children, timers, recorded shell services and
// the hooks through which tests drive and inspect it.
#include <algorithm>
#include <system_error>

#include "platform/headless/headless_backend.h"
#include "platform/web_address.h"

namespace gb::platform {

// --- Mouse and the window system -------------------------------------------------

void HeadlessBackend::setCursor(WindowHandle window, CursorShape shape) {
  std::lock_guard lock(mutex_);
  if (Window* w = find(window)) w->cursor = shape;
}

void HeadlessBackend::beginSystemDrag(WindowHandle window, int hitTestCode) {
  std::lock_guard lock(mutex_);
  if (find(window)) drags_.push_back({window, hitTestCode});
}

Rect HeadlessBackend::workArea() const { return kWorkArea; }

Rect HeadlessBackend::screenRect() const { return kScreen; }

// --- Edit children -----------------------------------------------------------------

WindowHandle HeadlessBackend::createEdit(const EditSpec& spec) {
  WindowSpec windowSpec;
  windowSpec.caption = spec.text;
  windowSpec.rect = spec.rect;
  windowSpec.parent = spec.parent;
  if (spec.parent == 0) return 0;  // an edit lives inside a window
  WindowHandle handle = createWindow(windowSpec);
  std::lock_guard lock(mutex_);
  Window* w = find(handle);
  if (!w) return 0;
  EditState state;
  state.info.kind = spec.kind;
  state.info.readOnly = spec.readOnly;
  state.info.centred = spec.centred;
  state.info.fontFace = spec.fontFace;
  state.info.fontSize = spec.fontSize;
  state.info.bold = spec.bold;
  state.info.textColour = spec.textColour;
  state.info.backgroundColour = spec.backgroundColour;
  w->edit = std::move(state);
  return handle;
}

std::string HeadlessBackend::editText(WindowHandle edit) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(edit);
  return w && w->edit ? w->caption : std::string();
}

void HeadlessBackend::setEditText(WindowHandle edit, const std::string& text) {
  std::lock_guard lock(mutex_);
  Window* w = find(edit);
  if (!w || !w->edit) return;
  w->caption = text;
  w->edit->selectionStart = w->edit->selectionEnd = 0;
}

std::pair<int, int> HeadlessBackend::editSelection(WindowHandle edit) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(edit);
  if (!w || !w->edit) return {0, 0};
  return {w->edit->selectionStart, w->edit->selectionEnd};
}

// A negative end means the end of the text; a negative start means no
// selection (the caret at the end); the two are ordered and kept in the text.
void HeadlessBackend::setEditSelection(WindowHandle edit, int start, int end) {
  std::lock_guard lock(mutex_);
  Window* w = find(edit);
  if (!w || !w->edit) return;
  const int length = static_cast<int>(w->caption.size());
  if (end < 0 || end > length) end = length;
  if (start < 0) start = end;
  start = std::min(start, length);
  w->edit->selectionStart = std::min(start, end);
  w->edit->selectionEnd = std::max(start, end);
}

void HeadlessBackend::setEditReadOnly(WindowHandle edit, bool readOnly) {
  std::lock_guard lock(mutex_);
  Window* w = find(edit);
  if (w && w->edit) w->edit->info.readOnly = readOnly;
}

void HeadlessBackend::setEditFont(WindowHandle edit, const std::string& face, int size, bool bold, bool italic,
                                  bool underline, bool strikeOut) {
  std::lock_guard lock(mutex_);
  Window* w = find(edit);
  if (!w || !w->edit) return;
  EditInfo& info = w->edit->info;
  info.fontFace = face;
  info.fontSize = size;
  info.bold = bold;
  info.italic = italic;
  info.underline = underline;
  info.strikeOut = strikeOut;
}

void HeadlessBackend::setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour) {
  std::lock_guard lock(mutex_);
  Window* w = find(edit);
  if (!w || !w->edit) return;
  w->edit->info.textColour = textColour;
  w->edit->info.backgroundColour = backgroundColour;
}

bool HeadlessBackend::isEdit(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w && w->edit;
}

std::optional<HeadlessBackend::EditInfo> HeadlessBackend::editInfo(WindowHandle edit) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(edit);
  if (!w || !w->edit) return std::nullopt;
  return w->edit->info;
}

bool HeadlessBackend::typeIntoEdit(WindowHandle edit, const std::string& text) {
  std::lock_guard lock(mutex_);
  Window* w = find(edit);
  if (!w || !w->edit || w->edit->info.readOnly) return false;
  EditState& state = *w->edit;
  const int length = static_cast<int>(w->caption.size());  // the caption may have been set meanwhile
  state.selectionStart = std::min(state.selectionStart, length);
  state.selectionEnd = std::min(state.selectionEnd, length);
  w->caption.replace(state.selectionStart, state.selectionEnd - state.selectionStart, text);
  state.selectionStart = state.selectionEnd = state.selectionStart + static_cast<int>(text.size());
  return true;
}

// --- Timers on the virtual clock -------------------------------------------------------

void HeadlessBackend::setTimer(WindowHandle window, std::uintptr_t id, int periodMs) {
  std::lock_guard lock(mutex_);
  if (!find(window)) return;
  const int period = std::max(1, periodMs);
  timers_[{window, id}] = Timer{period, nowMs_ + period};
}

void HeadlessBackend::killTimer(WindowHandle window, std::uintptr_t id) {
  std::lock_guard lock(mutex_);
  timers_.erase({window, id});
}

void HeadlessBackend::advanceTime(int ms) {
  std::int64_t target;
  {
    std::lock_guard lock(mutex_);
    target = nowMs_ + std::max(0, ms);
  }
  for (;;) {
    TimerKey key;
    {
      std::lock_guard lock(mutex_);
      auto due = std::min_element(timers_.begin(), timers_.end(),
                                  [](const auto& a, const auto& b) { return a.second.dueMs < b.second.dueMs; });
      if (due == timers_.end() || due->second.dueMs > target) {
        nowMs_ = target;
        return;
      }
      nowMs_ = due->second.dueMs;
      due->second.dueMs += due->second.periodMs;
      key = due->first;
    }
    // Sent without the lock: the handler may set or kill timers.
    sendMessage(key.first, msg::Timer, key.second, 0);
  }
}

std::int64_t HeadlessBackend::nowMs() const {
  std::lock_guard lock(mutex_);
  return nowMs_;
}

bool HeadlessBackend::hasTimer(WindowHandle window, std::uintptr_t id) const {
  std::lock_guard lock(mutex_);
  return timers_.contains({window, id});
}

// --- Shell, clipboard, message box -------------------------------------------------------

bool HeadlessBackend::openAddress(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (!isWebAddress(address)) {
    refused_.push_back(address);
    return false;
  }
  opened_.push_back(address);
  return true;
}

void HeadlessBackend::setClipboardText(const std::string& text) {
  std::lock_guard lock(mutex_);
  clipboard_ = text;
}

std::string HeadlessBackend::clipboardText() const {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

void HeadlessBackend::systemMessageBox(const std::string& text, const std::string& title) {
  std::lock_guard lock(mutex_);
  messageBoxes_.push_back({text, title});
}

// --- Test hooks ----------------------------------------------------------------------------

std::intptr_t HeadlessBackend::sendMouse(WindowHandle window, std::uint32_t message, int x, int y) {
  return sendMessage(window, message, 0, msg::pointParam(x, y));
}

void HeadlessBackend::click(WindowHandle window, int x, int y) {
  sendMouse(window, msg::LeftButtonDown, x, y);
  sendMouse(window, msg::LeftButtonUp, x, y);
}

int HeadlessBackend::dispatchPending() {
  // The cap stops a handler that posts itself again from spinning forever.
  constexpr int kMaxEvents = 100000;
  int count = 0;
  while (count < kMaxEvents && dispatchOne()) ++count;
  return count;
}

std::vector<WindowHandle> HeadlessBackend::windows() const {
  std::lock_guard lock(mutex_);
  std::vector<WindowHandle> result;
  for (const auto& entry : windows_) result.push_back(entry.first);
  return result;
}

std::vector<WindowHandle> HeadlessBackend::topLevelWindows() const {
  std::lock_guard lock(mutex_);
  std::vector<WindowHandle> result;
  for (const auto& [handle, window] : windows_)
    if (window.parent == 0) result.push_back(handle);
  return result;
}

std::vector<WindowHandle> HeadlessBackend::children(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? w->children : std::vector<WindowHandle>();
}

Rect HeadlessBackend::localRect(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? w->rect : Rect{};
}

bool HeadlessBackend::isTopmost(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w && w->topmost;
}

bool HeadlessBackend::isMinimized(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w && w->minimized;
}

WindowHandle HeadlessBackend::focusedWindow() const {
  std::lock_guard lock(mutex_);
  return focused_;
}

bool HeadlessBackend::paintPending(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w && w->paintPending;
}

int HeadlessBackend::paintCount(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? w->paints : 0;
}

CursorShape HeadlessBackend::cursor(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? w->cursor : CursorShape::Arrow;
}

std::vector<std::string> HeadlessBackend::openedAddresses() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

std::vector<std::string> HeadlessBackend::refusedAddresses() const {
  std::lock_guard lock(mutex_);
  return refused_;
}

std::vector<HeadlessBackend::MessageBoxRecord> HeadlessBackend::messageBoxes() const {
  std::lock_guard lock(mutex_);
  return messageBoxes_;
}

std::vector<HeadlessBackend::DragRecord> HeadlessBackend::systemDrags() const {
  std::lock_guard lock(mutex_);
  return drags_;
}

std::vector<HeadlessBackend::PresentRecord> HeadlessBackend::presented() const {
  std::lock_guard lock(mutex_);
  return presented_;
}

void HeadlessBackend::clearRecords() {
  std::lock_guard lock(mutex_);
  opened_.clear();
  refused_.clear();
  messageBoxes_.clear();
  drags_.clear();
  presented_.clear();
}

std::optional<int> HeadlessBackend::pendingQuit() const {
  std::lock_guard lock(mutex_);
  return quitCode_;
}

// --- Pixels and pictures ---------------------------------------------------------------------

std::uint32_t HeadlessBackend::pixel(WindowHandle window, int x, int y) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  if (!w || x < 0 || y < 0 || x >= w->rect.width || y >= w->rect.height) return 0;
  cairo_surface_t* surface = w->surface.get();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return 0;
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
}

void HeadlessBackend::drawInto(cairo_t* cr, WindowHandle window, int x, int y) const {
  const Window* w = find(window);
  if (!w) return;
  cairo_set_source_surface(cr, w->surface.get(), x, y);
  cairo_paint(cr);
  for (WindowHandle child : w->children) {
    const Window* c = find(child);
    if (c && c->visible) drawInto(cr, child, x + c->rect.left, y + c->rect.top);
  }
}

cairo_surface_t* HeadlessBackend::snapshot(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  if (!w) return nullptr;
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, w->rect.width), std::max(0, w->rect.height));
  cairo_t* cr = cairo_create(image);
  drawInto(cr, window, 0, 0);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  return image;
}

bool HeadlessBackend::savePng(WindowHandle window, const std::filesystem::path& file) const {
  cairo_surface_t* image = snapshot(window);
  if (!image) return false;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  const bool saved = cairo_surface_write_to_png(image, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return saved;
}

}  // namespace gb::platform
