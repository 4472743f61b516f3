#pragma once
// A headless backend and an empty registry for the tests of the registry and
// of skinned-window construction, and the base of the painter and procedure
// fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"

namespace gb::test {

class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    skinRegistry().clear();
  }
  void TearDown() override {
    skinRegistry().clear();
    platform::installBackend(nullptr);
  }

  // A plain top-level window (not skinned) at 50, 40 of the size.
  WindowHandle makePlainWindow(int width, int height, platform::WindowProc proc = {}) {
    platform::WindowSpec spec;
    spec.rect = {50, 40, width, height};
    spec.proc = std::move(proc);
    return platform::backend().createWindow(spec);
  }
  // A window of the size, skinned; returns its handle.
  WindowHandle makeSkinned(int width, int height, int kind = kWindowTopLevel, const WindowLook& look = {},
                           const WindowDefaults& defaults = {}, const WindowRoutines& routines = {}) {
    WindowHandle window = makePlainWindow(width, height);
    SkinManager::skinWindow(window, kind, look, defaults, routines);
    return window;
  }
  SkinWindow& record(WindowHandle window) { return skinRegistry().at(SkinLookup::findWindow(window)); }

  platform::HeadlessBackend* headless = nullptr;
};

}  // namespace gb::test
