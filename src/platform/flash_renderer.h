#pragma once
// Which of Ruffle's renderers draws the Flash games. Its WebGL 2 renderer
// (built on wgpu, "wgpu-webgl") draws the filters a movie places (colour
// matrix, glow, bevel, blur) and is what the program asks for wherever WebKit
// offers WebGL, in hardware or in a software GL. The canvas renderer, and
// Ruffle's older plain WebGL one, leave those filters out, so a movie shows
// wrong colours and misses its glows; canvas still costs less on a machine
// without a GPU and stays as a low-power setting. Ruffle tries the asked-for
// renderer first and falls back to its others, ending with canvas, when one
// cannot start.
#include <string_view>

namespace gb::platform {

enum class FlashRenderer { WebGl, Canvas };

// $GAMEBOX_RENDERER: "canvas" (any case) picks the canvas renderer; unset,
// empty, "webgl" or anything else, WebGL.
[[nodiscard]] FlashRenderer flashRendererFrom(const char* setting);
// The renderer the environment of this run picks.
[[nodiscard]] FlashRenderer chosenFlashRenderer();
// The name Ruffle's preferredRenderer option takes for the renderer.
[[nodiscard]] std::string_view ruffleRendererName(FlashRenderer renderer);

// Ruffle's stage quality ("low", "medium", "high", "best"; its own default is
// high), as its quality option names it. Without a GPU, WebGL draws through
// a software GL, where each level above low costs CPU for smoother edges
// (more samples a pixel; bench/player_resources.sh has the figures), while
// the movies' fills and filters are drawn alike at every level. So the WebGL renderer on
// a software GL asks for kSoftwareGlQuality, and elsewhere nothing is asked:
// a GPU draws high at no cost to the CPU, and canvas uses no GL.
inline constexpr std::string_view kSoftwareGlQuality = "low";

// The quality for the renderer: $GAMEBOX_FLASH_QUALITY (setting) when it
// names a level (any case), else kSoftwareGlQuality for WebGL on a software
// GL, else empty (Ruffle's default, or the movie's own choice).
[[nodiscard]] std::string_view flashQualityFor(FlashRenderer renderer, bool softwareGl, const char* setting);
// Whether WebGL draws through a software GL: no GPU render node that this
// user can open, or Mesa told to draw in software ($LIBGL_ALWAYS_SOFTWARE
// set to anything but a "no": 0, n, no, f, false).
[[nodiscard]] bool softwareGlFrom(bool openableRenderNode, const char* alwaysSoftware);
// The same for this machine: the render nodes under /dev/dri and the environment.
[[nodiscard]] bool softwareGlHere();
// The quality this run picks for the renderer.
[[nodiscard]] std::string_view chosenFlashQuality(FlashRenderer renderer);

}  // namespace gb::platform
