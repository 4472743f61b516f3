#pragma once
// Flash movies are played by Ruffle inside a small page that the browser
// shows under the movie's own address.
#include <string>
#include <string_view>

namespace gb::platform {

// The address's path ends in ".swf" (ASCII case ignored; query and fragment
// do not count).
bool isFlashAddress(std::string_view address);

// The page that plays the movie at address: Ruffle from the private scheme,
// the software (canvas) renderer, playing at once, filling the view, with no
// overlays or menus of its own.
std::string flashWrapperPage(const std::string& address);

}  // namespace gb::platform
