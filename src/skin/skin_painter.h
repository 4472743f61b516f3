#pragma once
// SkinPainter puts skinned windows on the screen. A window is drawn in two
// layers: composeWindow draws the background (fills, title band and picture,
// border, caption, client picture) into an off-screen surface kept in the
// window's DrawContext and copies it to the window's backing surface; then each
// control is drawn on its own over a copy of the background under it and
// blended onto the window at a constant opacity (control_frame.h). Because the
// off-screen surface holds the background without any control, one control can
// be repainted at any time (hover, press, new text) by calling its painter.
//
// Every painter takes (window index, control index, opacity); a control index
// is the 1-based position in its kind's list (the button number 1-3 for title
// buttons); an omitted opacity means the window's default control opacity.
// Indices that name nothing draw nothing. A window whose size state is closed
// (-1) is never drawn.
//
// All operations may be called from worker threads: they run on the UI
// thread (ui_thread.h).
#include <cstdint>
#include <optional>
#include <string>

#include "skin/skin_registry.h"

namespace gb {

class SkinPainter {
 public:
  static void composeWindow(int windowIndex);
  static void paintFrameRect(int windowIndex, int index, std::optional<int> opacity = {});
  static void paintTile(int windowIndex, int index, std::optional<int> opacity = {});
  // Also lays the tab out in the strip (TabStripLayout in tab_page_painter.cpp).
  static void paintTabPage(int windowIndex, int index, std::optional<int> opacity = {});
  static void paintEditBox(int windowIndex, int index, std::optional<int> opacity = {});
  static void paintPicture(int windowIndex, int index, std::optional<int> opacity = {});
  static void paintButton(int windowIndex, int index, std::optional<int> opacity = {});
  static void paintLabel(int windowIndex, int index, std::optional<int> opacity = {});
  // buttonNumber: 1 minimise, 2 maximise, 3 close.
  static void paintTitleButton(int windowIndex, int buttonNumber, std::optional<int> opacity = {});

  // A 0x00BBGGRR colour as a 0xAARRGGBB value for the drawing layer; the top
  // byte is the low byte of alpha when given, else 255.
  static constexpr std::uint32_t argbFromColour(Colour colour, std::optional<int> alpha = {}) {
    auto value = static_cast<std::uint32_t>(colour);
    std::uint32_t top = alpha ? static_cast<std::uint32_t>(*alpha) & 0xFF : 0xFF;
    return top << 24 | (value & 0xFF) << 16 | (value & 0xFF00) | ((value >> 16) & 0xFF);
  }
  // The window's caption (GBK); empty when it has none.
  static std::string windowText(WindowHandle window);
};

}  // namespace gb
