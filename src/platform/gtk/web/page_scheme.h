#pragma once
// The private URI scheme that shows a local page, and the files beside it,
// from a folder that a file address cannot name to WebKit: WebKit reads the
// bytes of a file address's path as UTF-8, so a folder whose name is in
// another encoding (a data root under GBK-named folders) has no file address
// it can load. Only the files of folders handed to servedPageAddress are
// served, by the name of one file in them.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

namespace gb::platform {

inline constexpr const char* kPageScheme = "gamebox-page";

// "gamebox-page://folder/N/<name>": the file under the N-th folder handed
// over, its name percent-encoded; a page at such an address finds its
// pictures beside it by their plain names. The folder is served from now on,
// for the life of the process; the same folder keeps its number. UI thread.
std::string servedPageAddress(const std::filesystem::path& file);

// Registers the scheme on the context as local: web pages cannot load from it.
void registerPageScheme(WebKitWebContext* context);

}  // namespace gb::platform
