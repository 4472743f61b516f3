/*
 * Maps the environment's setting to a renderer, and a renderer to Ruffle's name for it.
 */
#include "platform/flash_renderer.h"

#include <strings.h>

#include <cstdlib>

namespace gb::platform {

FlashRenderer flashRendererFrom(const char* setting) {
  // getenv gives null for an unset variable, so the null test must come before strcasecmp.
  return setting && strcasecmp(setting, "canvas") == 0 ? FlashRenderer::Canvas : FlashRenderer::WebGl;
}

FlashRenderer chosenFlashRenderer() { return flashRendererFrom(std::getenv("GAMEBOX_RENDERER")); }

std::string_view ruffleRendererName(FlashRenderer renderer) {
  return renderer == FlashRenderer::Canvas ? "canvas" : "wgpu-webgl";
}

}  // namespace gb::platform
