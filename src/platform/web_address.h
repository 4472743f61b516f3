#pragma once
// Only web addresses are ever handed to a browser, embedded or external.
#include <string>
#include <string_view>

namespace gb::platform {

// True for an address that starts with http:// or https:// (ASCII case
// ignored) and has something after the scheme.
bool isWebAddress(std::string_view address);

// A web address in the form the embedded browser reports it: scheme and host
// in lower case, the scheme's default port dropped, an empty path made "/",
// spaces, control characters and bytes above 0x7F in the path, query and
// fragment percent-encoded (upper-case hex); existing escapes kept. Comparing
// two addresses in this form tells whether the browser sees them as one.
std::string normalisedWebAddress(std::string_view address);

// The origin of a web address as a page of it reports it (location.origin):
// scheme, host and port as normalisedWebAddress writes them, without user
// information or path; empty for an address that is no web address.
std::string webOrigin(std::string_view address);
// The address's path ends in ".swf" (ASCII case ignored; query and fragment
// do not count): a Flash movie, which the browser controls play themselves.
bool isFlashAddress(std::string_view address);

}  // namespace gb::platform
