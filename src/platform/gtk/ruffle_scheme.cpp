#include "platform/gtk/ruffle_scheme.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/flash_player_folder.h"

namespace gb::platform {
namespace {
namespace fs = std::filesystem;

fs::path executableFolder() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : exe.parent_path();
}

// The folder is flat: a served name is one segment of letters, digits, dots,
// dashes and underscores, never "." or "..".
bool isPlainName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

const char* contentTypeOf(std::string_view name) {
  if (name.ends_with(".js")) return "text/javascript";
  if (name.ends_with(".wasm")) return "application/wasm";
  return nullptr;  // nothing else is the player's
}

void refuse(WebKitURISchemeRequest* request) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not a file of the player");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  std::string_view name = path ? path : "";
  if (name.starts_with('/')) name.remove_prefix(1);
  const fs::path folder = ruffleFolder();
  const char* type = contentTypeOf(name);
  gchar* contents = nullptr;
  gsize length = 0;
  if (folder.empty() || !isPlainName(name) || !type ||
      !g_file_get_contents((folder / std::string(name)).c_str(), &contents, &length, nullptr)) {
    refuse(request);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(contents, static_cast<gssize>(length), g_free);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
  webkit_uri_scheme_response_set_content_type(response, type);
  // The page's origin is the game's web address: the module script and the
  // WebAssembly fetch are cross-origin requests.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}
}  // namespace

// The build defines where the install puts the player (relative to the
// program's folder) and where scripts/setup.sh put it in the source tree.
fs::path ruffleFolder() {
  FlashPlayerPlaces places;
  places.chosen = std::getenv("GAMEBOX_RUFFLE_DIR");
  places.executableFolder = executableFolder();
#ifdef GB_RUFFLE_INSTALLED
  places.installedRelative = GB_RUFFLE_INSTALLED;
#endif
#ifdef GB_RUFFLE_DIR
  places.buildTree = GB_RUFFLE_DIR;
#endif
  return findFlashPlayerFolder(places);
}

void registerRuffleScheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kRuffleScheme, serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kRuffleScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kRuffleScheme);
}

}  // namespace gb::platform
