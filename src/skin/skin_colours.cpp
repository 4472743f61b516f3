/*
 * Converts colours to ARGB words for painting and reads window captions on the UI thread.
 */
#include "platform/platform.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {

std::uint32_t SkinPainter::argbFromColor(Colour colour, std::optional<int> alpha) {
  auto value = static_cast<std::uint32_t>(colour);
  std::uint32_t top = alpha ? static_cast<std::uint32_t>(*alpha) & 0xFF : 0xFF;
  // Swaps the lowest and third bytes and puts alpha on top: 0x112233 without alpha gives
  // 0xFF332211.
  return top << 24 | (value & 0xFF) << 16 | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

std::string SkinPainter::windowText(WindowHandle window) {
  return onUiThread([window] {
    if (!platform::hasBackend() || !platform::backend().isWindow(window)) return std::string();
    return platform::backend().caption(window);
  });
}

}  // namespace gb
