// The contract suite's driver on the GTK backend under Xvfb: real time, the
// real loop, and the screen as the X server shows it.
#include <gtk/gtk.h>

#include "backend_fixture.h"
#include "base/encoding.h"
#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {
namespace {

class GtkDriver final : public Driver {
 public:
  explicit GtkDriver(std::unique_ptr<GtkBackend> backend) : backend_(std::move(backend)) {}

  Backend& backend() override { return *backend_; }

  bool waitFor(const std::function<bool()>& done, int timeoutMs) override {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeoutMs) * 1000;
    while (!done()) {
      if (g_get_monotonic_time() > deadline) return false;
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    }
    return true;
  }

  void settle() override { letTimePass(100); }

  void letTimePass(int ms) override {
    waitFor([] { return false; }, ms);
  }

  std::uint32_t screenPixel(int x, int y) override { return test::screenPixel(x, y); }

  std::string shownGeometry(const std::string& caption) override {
    return test::windowGeometry(gbkToUtf8(caption));
  }

 private:
  std::unique_ptr<GtkBackend> backend_;
};

}  // namespace

std::unique_ptr<Driver> makeDriver() {
  auto backend = GtkBackend::create();
  if (!backend) return nullptr;
  return std::make_unique<GtkDriver>(std::move(backend));
}

}  // namespace gb::platform::contract
