// The contract suite's driver on the headless backend: the test thread is the
// UI thread, timers run on the virtual clock, and the "screen" is the visible
// top-level windows composed in creation order.
#include <cstdio>
#include <thread>

#include "platform/contract/backend_contract.h"
#include "platform/headless/headless_backend.h"

namespace gb::platform::contract {
namespace {

class HeadlessDriver final : public Driver {
 public:
  Backend& backend() override { return headless_; }

  // Polls like the GTK driver, so a condition a worker sets without waking
  // the loop is seen too.
  bool waitFor(const std::function<bool()>& done, int timeoutMs) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (headless_.dispatchPending() > 0) continue;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  void settle() override { headless_.dispatchPending(); }

  void letTimePass(int ms) override {
    headless_.dispatchPending();
    headless_.advanceTime(ms);
    headless_.dispatchPending();
  }

  std::uint32_t screenPixel(int x, int y) override {
    const std::vector<WindowHandle> windows = headless_.topLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      const Rect rect = headless_.windowRect(*it);
      if (!headless_.isVisible(*it) || x < rect.left || y < rect.top || x >= rect.left + rect.width ||
          y >= rect.top + rect.height)
        continue;
      cairo_surface_t* image = headless_.snapshot(*it);
      const unsigned char* row =
          cairo_image_surface_get_data(image) + (y - rect.top) * cairo_image_surface_get_stride(image);
      const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x - rect.left];
      cairo_surface_destroy(image);
      return argb & 0xFFFFFF;
    }
    return 0;
  }

  std::string shownGeometry(const std::string& caption) override {
    for (WindowHandle window : headless_.topLevelWindows()) {
      if (!headless_.isVisible(window) || headless_.caption(window) != caption) continue;
      const Rect rect = headless_.windowRect(window);
      char text[64];
      std::snprintf(text, sizeof text, "%d %d %d %d", rect.left, rect.top, rect.width, rect.height);
      return text;
    }
    return "no window";
  }

 private:
  HeadlessBackend headless_;
};

}  // namespace

std::unique_ptr<Driver> makeDriver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace gb::platform::contract
