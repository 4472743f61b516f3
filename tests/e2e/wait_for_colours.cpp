// Waits until each given screen pixel shows its colour, reading the pixels
// straight from the X server every 2 ms, so a benchmark or a test learns the
// moment something is painted without the cost of a screenshot:
//   wait_for_colours TIMEOUT_MS X Y RRGGBB [X Y RRGGBB ...]
// A colour written !RRGGBB is matched by any colour but that one (the moment
// a picture goes away).
// Exit code 0 once every pixel matched, 1 at the time-out, 2 on bad use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Pixel {
  int x, y;
  unsigned long rgb;
  bool other;  // any colour but rgb
};

long long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

unsigned long colourAt(Display* display, Window root, int x, int y) {
  XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0UL;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel & 0xFFFFFF;  // a 24-bit TrueColor screen: 0xRRGGBB
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fputs("usage: wait_for_colours TIMEOUT_MS X Y RRGGBB [X Y RRGGBB ...]\n", stderr);
    return 2;
  }
  const long long deadline = nowMs() + std::atoll(argv[1]);
  std::vector<Pixel> pixels;
  for (int i = 2; i + 2 < argc; i += 3)
  {
    const bool other = argv[i + 2][0] == '!';
    pixels.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::strtoul(argv[i + 2] + other, nullptr, 16), other});
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("wait_for_colours: cannot open the display\n", stderr);
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  int status = 1;
  while (nowMs() < deadline) {
    bool all = true;
    for (const Pixel& p : pixels) all = all && (colourAt(display, root, p.x, p.y) == p.rgb) != p.other;
    if (all) {
      status = 0;
      break;
    }
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
  XCloseDisplay(display);
  return status;
}
