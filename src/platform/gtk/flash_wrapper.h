#pragma once
// Flash movies are played by Ruffle inside a small page that the browser
// shows under the movie's own address.
#include <string>

#include "platform/flash_renderer.h"

namespace gb::platform {

// The page that plays the movie at address: Ruffle from the private scheme,
// with the given renderer first (Ruffle falls back to canvas when WebGL
// cannot start), playing at once, filling the view, with no
// overlays or menus of its own. With a source (the scheme's address of a local
// copy of the movie), the movie's bytes come from there, while whatever the
// movie loads by a relative address still comes from address's site.
std::string flashWrapperPage(const std::string& address, const std::string& source = {},
                             FlashRenderer renderer = chosenFlashRenderer());

}  // namespace gb::platform
