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

}  // namespace gb::platform
