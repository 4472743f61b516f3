// The headless backend's edit children, timers, recorded shell services and
// the hooks through which tests drive and inspect it.
#include <algorithm>
#include <system_error>

#include "platform/headless/headless_backend.h"
#include "platform/gbk_offsets.h"
#include "platform/web_address.h"

namespace gb::platform {

// --- Mouse and the window system -------------------------------------------------

void HeadlessBackend::setCursor(WindowHandle window, CursorShape shape) {
  // The shape is kept only for ordinary windows; an unknown handle or a native control such as an
  // edit is passed over without an error.
  requireUi("setCursor");
  WindowRecord* w = find(window);
  if (w && !w->isNativeControl()) recorded(*w).cursor = shape;
}

// No move or resize happens here: the request is only added to the list systemDrags() returns, and
// a handle that is no window leaves no entry.
void HeadlessBackend::beginSystemDrag(WindowHandle window, int hitTestCode) {
  requireUi("beginSystemDrag");
  if (find(window)) drags_.push_back({window, hitTestCode});
}

Rect HeadlessBackend::workArea() const {
  requireUi("workArea");
  return kWorkArea;
}

Rect HeadlessBackend::screenRect() const {
  requireUi("screenRect");
  return kScreen;
}

// --- Edit children -----------------------------------------------------------------

WindowHandle HeadlessBackend::createEdit(const EditSpec& spec) {
  requireUi("createEdit");
  // The shared window tree makes the record first; when it gives none, the result is 0, no window.
  // The state below must be attached before anything looks the edit up, because editState()
  // dereferences it unchecked.
  WindowRecord* added = addEditRecord(spec);
  if (!added) return 0;
  WindowRecord& edit = *added;
  auto part = std::make_unique<Recorded>();
  EditState state;
  state.text = spec.text;
  state.info.kind = spec.kind;
  state.info.readOnly = spec.readOnly;
  state.info.centred = spec.centred;
  state.info.fontFace = spec.fontFace;
  state.info.fontSize = spec.fontSize;
  state.info.bold = spec.bold;
  state.info.textColour = spec.textColour;
  state.info.backgroundColour = spec.backgroundColour;
  // The callback is only stored. The initial text went straight into the state, not through
  // setEditText(), so creation reports no change.
  state.changed = spec.changed;
  part->edit = std::move(state);
  edit.native = std::move(part);
  return edit.handle;
}

// Null for a handle that is no edit, which every caller turns into a neutral result or a no-op.
// The pointer leads into the window's own record, so don't use it after a call that can run a
// handler, since that may destroy the edit.
HeadlessBackend::EditState* HeadlessBackend::editState(WindowHandle edit) const {
  const WindowRecord* w = findEdit(edit);
  return w ? &*recorded(*w).edit : nullptr;
}

// An unknown handle gives the same empty string as an edit without text; isEdit() tells them
// apart.
std::string HeadlessBackend::editText(WindowHandle edit) const {
  requireUi("editText");
  const EditState* state = editState(edit);
  return state ? state->text : std::string();
}

void HeadlessBackend::setEditText(WindowHandle edit, const std::string& text) {
  requireUi("setEditText");
  EditState* state = editState(edit);
  if (!state) return;
  const bool changes = state->text != text;
  state->text = text;
  // The caret goes back to the start even when the text is the same, so offsets from a longer old
  // text can't point past the new one.
  state->selectionStart = state->selectionEnd = 0;
  // Reporting comes last: the handler sees the new text and selection, and may destroy the edit
  // because state isn't touched afterwards.
  if (changes) reportEditChange(edit);
}

void HeadlessBackend::reportEditChange(WindowHandle edit) {
  const EditState* state = editState(edit);
  if (!state || !state->changed) return;
  // A copy is called, not the stored function, so the function stays alive while it runs even if
  // the handler destroys the edit that holds it.
  const std::function<void()> changed = state->changed;
  changed();
}

std::pair<int, int> HeadlessBackend::editSelection(WindowHandle edit) const {
  requireUi("editSelection");
  const EditState* state = editState(edit);
  if (!state) return {0, 0};
  return {state->selectionStart, state->selectionEnd};
}

// A negative end means the end of the text; a negative start means no
// selection (the caret where the selection ended); the two are ordered and
// kept in the text.
void HeadlessBackend::setEditSelection(WindowHandle edit, int start, int end) {
  requireUi("setEditSelection");
  EditState* state = editState(edit);
  if (!state) return;
  const std::string& text = state->text;
  const int length = static_cast<int>(text.size());
  // With an old selection of 2 to 6, a start of -1 puts both ends at 6, whatever end was passed.
  if (start < 0) start = end = state->selectionEnd;
  // In a text of 10 bytes, (3, -1) becomes 3 to 10 and (15, 20) becomes 10 to 10, a caret at the
  // end.
  if (end < 0 || end > length) end = length;
  start = std::min(start, length);
  // An offset inside a two-byte character means that character's start, as
  // the real edits count characters.
  auto snap = [&](int offset) { return gbkByteOffset(text, gbkCharIndex(text, offset)); };
  // Ordering happens here, so (8, 2) is stored as 2 to 8. If a two-byte character fills bytes 2
  // and 3, an offset of 3 is stored as 2.
  state->selectionStart = snap(std::min(start, end));
  state->selectionEnd = snap(std::max(start, end));
}

// The flag stops typeIntoEdit() only; the program can still replace the text with setEditText().
void HeadlessBackend::setEditReadOnly(WindowHandle edit, bool readOnly) {
  requireUi("setEditReadOnly");
  if (EditState* state = editState(edit)) state->info.readOnly = readOnly;
}

void HeadlessBackend::setEditFont(WindowHandle edit, const std::string& face, int size, bool bold, bool italic,
                                  bool underline, bool strikeOut) {
  requireUi("setEditFont");
  EditState* state = editState(edit);
  if (!state) return;
  EditInfo& info = state->info;
  info.fontFace = face;
  info.fontSize = size;
  info.bold = bold;
  info.italic = italic;
  info.underline = underline;
  info.strikeOut = strikeOut;
}

void HeadlessBackend::setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour) {
  requireUi("setEditColours");
  EditState* state = editState(edit);
  if (!state) return;
  state->info.textColour = textColour;
  state->info.backgroundColour = backgroundColour;
}

bool HeadlessBackend::isEdit(WindowHandle window) const {
  requireUi("isEdit");
  return findEdit(window) != nullptr;
}

std::optional<HeadlessBackend::EditInfo> HeadlessBackend::editInfo(WindowHandle edit) const {
  requireUi("editInfo");
  const EditState* state = editState(edit);
  if (!state) return std::nullopt;
  return state->info;
}

// Plays the user's typing: the text replaces the selection, or goes in at the caret when nothing
// is selected. False means no such edit or a read-only one; true doesn't promise that the text
// changed.
bool HeadlessBackend::typeIntoEdit(WindowHandle edit, const std::string& text) {
  requireUi("typeIntoEdit");
  EditState* state = editState(edit);
  if (!state || state->info.readOnly) return false;
  const int length = static_cast<int>(state->text.size());
  // Both ends are limited to the text because std::string::replace throws when its start lies past
  // the end.
  state->selectionStart = std::min(state->selectionStart, length);
  state->selectionEnd = std::min(state->selectionEnd, length);
  const std::string before = state->text;
  // Typing "X" into "abcdef" with 2 to 4 selected gives "abXef", and the next line puts the caret
  // at 3.
  state->text.replace(state->selectionStart, state->selectionEnd - state->selectionStart, text);
  state->selectionStart = state->selectionEnd = state->selectionStart + static_cast<int>(text.size());
  // Typing "cd" over a selected "cd" moves the caret but reports nothing, in line with
  // setEditText().
  if (state->text != before) reportEditChange(edit);
  return true;
}

// --- Timers on the virtual clock -------------------------------------------------------

void HeadlessBackend::setTimer(WindowHandle window, std::uintptr_t id, int periodMs) {
  requireUi("setTimer");
  if (!find(window)) return;
  // At least 1 ms: with a period of 0 the due time would never move on, and advanceTime() would
  // loop forever.
  const int period = std::max(1, periodMs);
  // Setting an id the window already uses replaces that timer and counts its period afresh from
  // the current virtual time.
  timers_[{window, id}] = Timer{period, nowMs_ + period};
}

void HeadlessBackend::killTimer(WindowHandle window, std::uintptr_t id) {
  requireUi("killTimer");
  timers_.erase({window, id});
}

// Moves the virtual clock and fires the timers that fall due on the way, earliest first. A 30 ms
// timer set at 0 fires at 30, 60 and 90 during advanceTime(100); the clock then stands at 100 with
// the next firing due at 120. A negative ms counts as 0.
void HeadlessBackend::advanceTime(int ms) {
  requireUi("advanceTime");
  const std::int64_t target = nowMs_ + std::max(0, ms);
  for (;;) {
    auto due = std::min_element(timers_.begin(), timers_.end(),
                                [](const auto& a, const auto& b) { return a.second.dueMs < b.second.dueMs; });
    if (due == timers_.end() || due->second.dueMs > target) {
      nowMs_ = target;
      return;
    }
    // The clock stands at the firing time while the handler runs, so a timer set there counts from
    // that moment and can still fire within this same call.
    nowMs_ = due->second.dueMs;
    // Rearming and copying the key come before the send, because a handler that kills this timer
    // leaves due dangling. For the same reason the search starts anew each round.
    due->second.dueMs += due->second.periodMs;
    const TimerKey key = due->first;
    // The handler may set or kill timers, this one included.
    sendMessage(key.first, msg::Timer, key.second, 0);
  }
}

std::int64_t HeadlessBackend::nowMs() const {
  requireUi("nowMs");
  return nowMs_;
}

bool HeadlessBackend::hasTimer(WindowHandle window, std::uintptr_t id) const {
  requireUi("hasTimer");
  return timers_.contains({window, id});
}

// --- Shell, clipboard, message box -------------------------------------------------------

bool HeadlessBackend::openAddress(const std::string& address) {
  // Nothing is launched. The address is filed as opened or refused, so a test can check both what
  // the program tried and what the address check turned away.
  requireUi("openAddress");
  if (!isWebAddress(address)) {
    refused_.push_back(address);
    return false;
  }
  opened_.push_back(address);
  return true;
}

void HeadlessBackend::setClipboardText(const std::string& text) {
  requireUi("setClipboardText");
  clipboard_ = text;
}

std::string HeadlessBackend::clipboardText() const {
  requireUi("clipboardText");
  return clipboard_;
}

void HeadlessBackend::systemMessageBox(const std::string& text, const std::string& title) {
  requireUi("systemMessageBox");
  // Returns at once, with no one to dismiss it. The record keeps how many top-level windows were
  // visible at the time of the call.
  int visible = 0;
  for (WindowHandle w : topLevelWindows()) visible += isVisible(w) ? 1 : 0;
  messageBoxes_.push_back({text, title, visible});
}

// --- Test hooks ----------------------------------------------------------------------------

std::intptr_t HeadlessBackend::sendMouse(WindowHandle window, std::uint32_t message, int x, int y) {
  return sendMessage(window, message, 0, msg::pointParam(x, y));
}

// Both messages are delivered synchronously, so their handlers have finished on return. Two clicks
// in a row send no LeftButtonDoubleClick.
void HeadlessBackend::click(WindowHandle window, int x, int y) {
  sendMouse(window, msg::LeftButtonDown, x, y);
  sendMouse(window, msg::LeftButtonUp, x, y);
}

// Handles queued events until none is left, including those the handlers add, and returns how many
// ran. A result of 100000 means the cap was reached and more may be waiting.
int HeadlessBackend::dispatchPending() {
  requireUi("dispatchPending");
  // The cap stops a handler that posts itself again from spinning forever.
  constexpr int kMaxEvents = 100000;
  int count = 0;
  while (count < kMaxEvents && dispatchOne()) ++count;
  return count;
}

std::vector<WindowHandle> HeadlessBackend::windows() const {
  requireUi("windows");
  std::vector<WindowHandle> result;
  for (const auto& entry : records()) result.push_back(entry.first);
  return result;
}

std::vector<WindowHandle> HeadlessBackend::topLevelWindows() const {
  requireUi("topLevelWindows");
  std::vector<WindowHandle> result;
  for (const auto& [handle, window] : records())
    if (window->parent == 0) result.push_back(handle);
  return result;
}

// The list is a copy, so a caller can destroy windows while walking through it.
std::vector<WindowHandle> HeadlessBackend::children(WindowHandle window) const {
  requireUi("children");
  const WindowRecord* w = find(window);
  return w ? w->children : std::vector<WindowHandle>();
}

Rect HeadlessBackend::localRect(WindowHandle window) const {
  requireUi("localRect");
  const WindowRecord* w = find(window);
  return w ? w->rect : Rect{};
}

bool HeadlessBackend::isTopmost(WindowHandle window) const {
  requireUi("isTopmost");
  const WindowRecord* w = find(window);
  return w && w->topmost;
}

bool HeadlessBackend::isMinimized(WindowHandle window) const {
  requireUi("isMinimized");
  const WindowRecord* w = find(window);
  return w && recorded(*w).minimized;
}

std::intptr_t HeadlessBackend::pressKey(WindowHandle window, std::uintptr_t key, std::intptr_t modifiers) {
  requireUi("pressKey");
  if (!find(window)) return 0;
  WindowHandle top = window;
  while (parent(top) != 0) top = parent(top);
  return sendMessage(top, msg::KeyDown, key, modifiers);
}

bool HeadlessBackend::isFullScreen(WindowHandle window) const {
  requireUi("isFullScreen");
  const WindowRecord* w = find(window);
  // The saved earlier state doubles as the flag: it holds a value only while the window is full
  // screen.
  return w && recorded(*w).beforeFullScreen.has_value();
}

WindowHandle HeadlessBackend::focusedWindow() const {
  requireUi("focusedWindow");
  return focused_;
}

bool HeadlessBackend::paintPending(WindowHandle window) const {
  requireUi("paintPending");
  const WindowRecord* w = find(window);
  return w && w->paintWanted;
}

int HeadlessBackend::paintCount(WindowHandle window) const {
  requireUi("paintCount");
  const WindowRecord* w = find(window);
  return w ? w->paints : 0;
}

CursorShape HeadlessBackend::cursor(WindowHandle window) const {
  requireUi("cursor");
  const WindowRecord* w = find(window);
  return w ? recorded(*w).cursor : CursorShape::Arrow;
}

std::vector<std::string> HeadlessBackend::openedAddresses() const { return opened_; }

std::vector<std::string> HeadlessBackend::refusedAddresses() const { return refused_; }

std::vector<HeadlessBackend::MessageBoxRecord> HeadlessBackend::messageBoxes() const { return messageBoxes_; }

std::vector<HeadlessBackend::DragRecord> HeadlessBackend::systemDrags() const { return drags_; }

std::vector<HeadlessBackend::PresentRecord> HeadlessBackend::presented() const { return presented_; }

// Empties these five lists only; windows, timers and the clipboard stay as they are.
void HeadlessBackend::clearRecords() {
  opened_.clear();
  refused_.clear();
  messageBoxes_.clear();
  drags_.clear();
  presented_.clear();
}

std::optional<int> HeadlessBackend::pendingQuit() const {
  // The lock is needed because quit() may be called from any thread; for the same reason there is
  // no UI thread check.
  std::lock_guard lock(mutex_);
  return quitCode_;
}

// --- Pixels and pictures ---------------------------------------------------------------------

std::uint32_t HeadlessBackend::pixel(WindowHandle window, int x, int y) const {
  requireUi("pixel");
  const WindowRecord* w = find(window);
  // The bounds check guards the raw read below. The 0 returned for a missing window, an edit or a
  // point outside can also be a real pixel value.
  if (!w || !w->surface || x < 0 || y < 0 || x >= w->rect.width || y >= w->rect.height) return 0;
  cairo_surface_t* surface = w->surface->get();
  // Cairo requires a flush before the pixel memory is read directly, or pending drawing could be
  // missed.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return 0;
  const int stride = cairo_image_surface_get_stride(surface);
  // The stride is in bytes and may include padding, so the row is found in bytes and only then
  // indexed in 32-bit pixels. With a stride of 400, the row y = 2 starts at byte 800.
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
}

// Paints the window's surface, then its children over it in list order, so later siblings cover
// earlier ones. A hidden child is left out with its whole subtree, but the starting window is
// drawn even when hidden.
void HeadlessBackend::drawInto(cairo_t* cr, WindowHandle window, int x, int y) const {
  const WindowRecord* w = find(window);
  if (!w || !w->surface) return;  // edits draw nothing here
  cairo_set_source_surface(cr, w->surface->get(), x, y);
  cairo_paint(cr);
  for (WindowHandle child : w->children) {
    const WindowRecord* c = find(child);
    // Child rectangles are parent-relative, so offsets add up on the way down: a child at (10, 5)
    // with its own child at (3, 4) draws the latter at (13, 9).
    if (c && c->visible) drawInto(cr, child, x + c->rect.left, y + c->rect.top);
  }
}

// The caller owns the returned surface and must release it with cairo_surface_destroy(). Null
// means there is no such window.
cairo_surface_t* HeadlessBackend::snapshot(WindowHandle window) const {
  requireUi("snapshot");
  const WindowRecord* w = find(window);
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
  // A failure to create the folder isn't reported on its own; the write below then fails and the
  // result is false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  const bool saved = cairo_surface_write_to_png(image, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return saved;
}

}  // namespace gb::platform
