#pragma once
// WebKit's sandbox for the web processes: each runs under bubblewrap in
// namespaces of its own, seeing the system read-only and of the user's files
// only the folders the browsers need (the context's website data, the help
// pages' folder, the kept game copies, the Flash player's folder). Where
// bubblewrap cannot run (missing, or a container that allows no namespaces)
// the web processes run without it, and the program says so once on
// standard error.
#include <webkit2/webkit2.h>

#include <filesystem>

namespace gb::platform {

// Turns the sandbox on for a context made just now, before its first web
// process starts; websiteData is its read-write data folder (empty: none).
void sandboxWebProcesses(WebKitWebContext* context, const std::filesystem::path& websiteData);

}  // namespace gb::platform
