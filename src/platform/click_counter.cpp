#include "platform/click_counter.h"

#include <cstdlib>

namespace gb::platform {

ClickCounter::Press ClickCounter::press(std::uintptr_t window, std::uint32_t timeMs, int x, int y) {
  // Unsigned subtraction keeps the gap right across the time stamp's wrap.
  bool paired = havePrevious_ && window == window_ && timeMs - time_ <= timeLimitMs_ &&
                std::abs(x - x_) <= distance_ && std::abs(y - y_) <= distance_;
  havePrevious_ = !paired;
  window_ = window;
  time_ = timeMs;
  x_ = x;
  y_ = y;
  return paired ? Press::Double : Press::Single;
}

}  // namespace gb::platform
