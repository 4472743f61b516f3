#pragma once
// The WebKit contexts the browser controls run on: one per website-data
// folder, and one for the browsers that keep nothing. The browsers of one
// context share its web process; the network process serves every context.
#include <webkit2/webkit2.h>

#include <filesystem>

namespace gb::platform {

// The context whose website data (local storage, cookies, caches) lives in
// the folder, or, for an empty folder, in memory only for the life of the
// process. Made at the first call for each folder and kept for the life of the
// process (the web processes outlive a backend that tests make and drop).
WebKitWebContext* webContextFor(const std::filesystem::path& websiteData);

}  // namespace gb::platform
