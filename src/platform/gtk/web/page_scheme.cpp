/*
 * Gives folders numbers and answers WebKit's requests for the files in them. servedPageAddress
 * enters a folder in a table and builds an address from its number and the escaped file name;
 * serve takes such an address apart again, looks the number up and reads the file into memory. The
 * table is one for the process, so every context with the scheme registered serves the same
 * folders.
 */
#include "platform/gtk/web/page_scheme.h"

#include <map>
#include <string_view>

namespace gb::platform {
namespace {
namespace fs = std::filesystem;

// Has to begin with kPageScheme, the scheme serve is registered for.
constexpr std::string_view kFolderBase = "gamebox-page://folder/";

// The folders served, by number; only the UI thread reads and adds.
std::map<std::string, fs::path, std::less<>>& servedFolders() {
  // The transparent std::less<> lets serve look up a string_view without building a string.
  static std::map<std::string, fs::path, std::less<>> folders;
  return folders;
}

void refuse(WebKitURISchemeRequest* request) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not a served page or picture");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// Case does not matter: "MAP.JPG" gives image/jpeg. An ending not listed goes out as plain bytes.
const char* contentTypeOf(std::string_view name) {
  const auto endsWith = [name](std::string_view suffix) {
    return name.size() >= suffix.size() &&
           g_ascii_strncasecmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
  };
  if (endsWith(".html") || endsWith(".htm")) return "text/html";
  if (endsWith(".png")) return "image/png";
  if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
  if (endsWith(".gif")) return "image/gif";
  if (endsWith(".css")) return "text/css";
  return "application/octet-stream";
}

// "N/<name>" after the base: one file straight under folder N.
void serve(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::string_view rest = uri ? uri : "";
  if (!rest.starts_with(kFolderBase)) return refuse(request);
  rest.remove_prefix(kFolderBase.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return refuse(request);
  const auto folder = servedFolders().find(rest.substr(0, slash));
  std::string_view escaped = rest.substr(slash + 1);
  // Cut before unescaping, so an escaped question mark stays in the name: "a%3Fb.png?x" becomes
  // "a?b.png".
  escaped = escaped.substr(0, escaped.find_first_of("?#"));
  // Null for a malformed escape or an escaped slash; the empty name made of it is refused below.
  gchar* name = g_uri_unescape_segment(escaped.data(), escaped.data() + escaped.size(), "/");
  const std::string_view plain = name ? name : "";
  if (folder == servedFolders().end() || plain.empty() || plain == "." || plain == "..") {
    g_free(name);
    return refuse(request);
  }
  const fs::path file = folder->second / std::string(plain);
  const char* type = contentTypeOf(plain);
  // Plain points into name, so name is freed only after its last use; type is a literal and
  // outlives it.
  g_free(name);
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) return refuse(request);
  // The stream takes over contents and frees it with g_free when it goes.
  GInputStream* stream = g_memory_input_stream_new_from_data(contents, static_cast<gssize>(length), g_free);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(length), type);
  g_object_unref(stream);
}

}  // namespace

std::string servedPageAddress(const fs::path& file) {
  auto& folders = servedFolders();
  const fs::path folder = file.parent_path();
  std::string number;
  // Paths are compared as written, so another spelling of the same folder gets a number of its
  // own.
  for (const auto& [served, path] : folders)
    if (path == folder) number = served;
  if (number.empty()) {
    // Entries are never removed, so size plus one is unused: after "1" and "2" comes "3".
    number = std::to_string(folders.size() + 1);
    folders.emplace(number, folder);
  }
  // FALSE escapes every byte outside ASCII, so a name in another encoding comes back from serve
  // byte for byte.
  gchar* name = g_uri_escape_string(file.filename().c_str(), nullptr, FALSE);
  std::string address = std::string(kFolderBase) + number + "/" + (name ? name : "");
  g_free(name);
  return address;
}

void registerPageScheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_local(webkit_web_context_get_security_manager(context), kPageScheme);
}

}  // namespace gb::platform
