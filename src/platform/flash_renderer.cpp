/*
 * Turns environment settings and a look at the machine's render nodes into the renderer and
 * quality names handed to Ruffle. The functions that take their inputs as arguments hold the
 * rules; chosenFlashRenderer, softwareGlHere and chosenFlashQuality gather the real inputs and
 * pass them on.
 */
#include "platform/flash_renderer.h"

#include <strings.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gb::platform {

FlashRenderer flashRendererFrom(const char* setting) {
  return setting && strcasecmp(setting, "canvas") == 0 ? FlashRenderer::Canvas : FlashRenderer::WebGl;
}

FlashRenderer chosenFlashRenderer() { return flashRendererFrom(std::getenv("GAMEBOX_RENDERER")); }

std::string_view ruffleRendererName(FlashRenderer renderer) {
  return renderer == FlashRenderer::Canvas ? "canvas" : "wgpu-webgl";
}

std::string_view flashQualityFor(FlashRenderer renderer, bool softwareGl, const char* setting) {
  static constexpr std::array<std::string_view, 4> kLevels = {"low", "medium", "high", "best"};
  if (setting) {
    // The match returns the table's own literal, not setting, so the view stays valid after the
    // environment changes and is always lower case.
    for (std::string_view level : kLevels)
      if (strcasecmp(setting, level.data()) == 0) return level;
  }
  return renderer == FlashRenderer::WebGl && softwareGl ? kSoftwareGlQuality : std::string_view{};
}

bool softwareGlFrom(bool openableRenderNode, const char* alwaysSoftware) {
  if (alwaysSoftware && *alwaysSoftware) {
    bool no = false;
    for (const char* word : {"0", "n", "no", "f", "false"}) no = no || strcasecmp(alwaysSoftware, word) == 0;
    if (!no) return true;
  }
  return !openableRenderNode;
}

bool softwareGlHere() {
  bool openable = false;
  std::error_code failed;
  // With the error code, a missing or unreadable /dev/dri gives an empty loop instead of an
  // exception, and so counts as software GL.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", failed)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") && ::access(entry.path().c_str(), R_OK | W_OK) == 0) openable = true;
  }
  return softwareGlFrom(openable, std::getenv("LIBGL_ALWAYS_SOFTWARE"));
}

std::string_view chosenFlashQuality(FlashRenderer renderer) {
  // The && keeps the canvas renderer from scanning /dev/dri at all.
  return flashQualityFor(renderer, renderer == FlashRenderer::WebGl && softwareGlHere(),
                         std::getenv("GAMEBOX_FLASH_QUALITY"));
}

}  // namespace gb::platform
