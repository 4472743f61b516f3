#pragma once
// Tells a double click from two single presses. GTK reports a double click as
// press, release, press, double-press, release; the window procedures expect
// press, release, double click, release, so the backend decides itself which
// press is the second one of a pair and ignores GTK's extra event.
#include <cstdint>

namespace gb::platform {

class ClickCounter {
 public:
  enum class Press { Single, Double };

  // timeLimitMs and distance as the desktop's double-click settings give them.
  ClickCounter(std::uint32_t timeLimitMs, int distance) : timeLimitMs_(timeLimitMs), distance_(distance) {}

  // A press of the left button on window at client point (x, y), with the
  // event's time stamp in milliseconds. A pair ends with its second press, so
  // a third quick press is a single one again.
  Press press(std::uintptr_t window, std::uint32_t timeMs, int x, int y);

 private:
  std::uint32_t timeLimitMs_;
  int distance_;
  bool havePrevious_ = false;
  std::uintptr_t window_ = 0;
  std::uint32_t time_ = 0;
  int x_ = 0, y_ = 0;
};

}  // namespace gb::platform
