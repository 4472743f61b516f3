// Sends a window the close request a window manager's close button sends
// (WM_PROTOCOLS / WM_DELETE_WINDOW): close_request WINDOW_ID.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: close_request WINDOW_ID\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("close_request: cannot open the display\n", stderr);
    return 1;
  }
  // Base 0 takes decimal and 0x-prefixed ids alike, so 31457287 and 0x1e00007 name the same
  // window.
  Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the event goes to the client that created the window.
  Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  // XSendEvent merely queues the request; this round trip makes the server process it before the
  // connection closes.
  XSync(display, False);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}
