/*
 * Holds one window procedure for the plain windows and creates visible windows that start with it,
 * all on the UI thread.
 */
#include "skin/plain_window.h"

#include <optional>

#include "skin/ui_thread.h"

namespace gb {

namespace {

// The registered class: empty until the first registration.
std::optional<platform::WindowProc>& plainClass() {
  // The optional tells "not registered yet" apart from "registered with an empty procedure".
  static std::optional<platform::WindowProc> procedure;
  return procedure;
}

}  // namespace

bool registerPlainWindowClass(const platform::WindowProc& proc) {
  return onUiThread([&] {
    // The first registration wins: a later call with another procedure still returns true, and
    // windows created by it start with the first one.
    if (!plainClass()) plainClass() = proc;
    return true;
  });
}

bool plainWindowClassRegistered() {
  return onUiThread([] { return plainClass().has_value(); });
}

platform::WindowHandle createPlainWindow(const std::string& caption, int left, int top, int width, int height,
                                         const platform::WindowProc& proc) {
  return onUiThread([&]() -> platform::WindowHandle {
    if (!registerPlainWindowClass(proc)) return 0;
    platform::WindowSpec spec;
    spec.caption = caption;
    spec.rect = {left, top, width, height};
    spec.visible = true;
    spec.proc = *plainClass();  // empty: the platform's default procedure
    return platform::backend().createWindow(spec);
  });
}

}  // namespace gb
