// Timers as GLib time-out sources, one per (window, id).
#include <algorithm>

#include "platform/gtk/gtk_events.h"

namespace gb::platform {

void GtkBackend::setTimer(WindowHandle window, std::uintptr_t id, int periodMs) {
  requireUi("setTimer");
  if (!find(window)) return;
  killTimer(window, id);
  auto timer = std::make_unique<TimerSource>(TimerSource{this, window, id, 0});
  timer->source = g_timeout_add(static_cast<guint>(std::max(periodMs, 1)), Events::tick, timer.get());
  timers_[{window, id}] = std::move(timer);
}

void GtkBackend::killTimer(WindowHandle window, std::uintptr_t id) {
  requireUi("killTimer");
  auto it = timers_.find({window, id});
  if (it == timers_.end()) return;
  g_source_remove(it->second->source);
  timers_.erase(it);
}

void GtkBackend::killTimers(WindowHandle window) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->first.first == window) {
      g_source_remove(it->second->source);
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
}

// The procedure may kill or reset this very timer; the record is not touched
// after the message.
gboolean GtkBackend::Events::tick(gpointer data) {
  auto* timer = static_cast<TimerSource*>(data);
  timer->backend->sendMessage(timer->window, msg::Timer, timer->id, 0);
  return G_SOURCE_CONTINUE;
}

}  // namespace gb::platform
