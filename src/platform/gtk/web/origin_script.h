#pragma once
// Scripts run in a hidden page of an origin: how the program reads and
// changes a site's local storage without touching the engine's files.
#include <gtk/gtk.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gb::platform {

class GtkBackend;

// Makes a view on the folder's web context (joining the web process of its
// browsers), loads an empty page under origin + "/" (no request is made),
// calls body as an async function with arguments (a floating a{sv}, taken)
// and destroys the view. The strings of the array the function returns;
// nothing on a load failure, a script error, a value that is no array of
// strings, or after 10 s. Events are dispatched meanwhile. UI thread.
std::optional<std::vector<std::string>> runOriginScript(GtkBackend* backend, const std::filesystem::path& websiteData,
                                                        const std::string& origin, const std::string& body,
                                                        GVariant* arguments);

}  // namespace gb::platform
