#include "platform/gtk/web/ruffle_scheme.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/flash_player_folder.h"
#include "platform/gtk/web/device_font.h"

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

// The page's origin is the game's web address: the module script, the
// WebAssembly and the movie are cross-origin fetches. The type goes into the
// headers too: a response given headers of its own reports only those to the
// page, and WebAssembly compiles while it streams in only when the response
// says application/wasm.
void answer(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, const char* type) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_content_type(response, type);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  soup_message_headers_append(headers, "Content-Type", type);
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void servePlayerFile(WebKitURISchemeRequest* request, std::string_view name) {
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
  answer(request, stream, static_cast<gint64>(length), type);
  g_object_unref(stream);
}

// Local movies by the name servedMovieAddress gave them; nothing else.
std::map<std::string, fs::path, std::less<>>& servedMovies() {
  static std::map<std::string, fs::path, std::less<>> movies;
  return movies;
}

// A movie may be megabytes: WebKit reads the file stream on its own, not
// here on the UI thread.
void serveFile(WebKitURISchemeRequest* request, const fs::path& path, const char* type);

// A kept copy is the game browser's own: it is served only to a view that
// the program started a copy in (markKeptCopyViewer), never to another page
// that asks for the same address.
constexpr const char* kKeptCopyViewer = "gamebox-kept-copy-viewer";

void serveMovie(WebKitURISchemeRequest* request, std::string_view name) {
  const auto found = servedMovies().find(name);
  WebKitWebView* asking = webkit_uri_scheme_request_get_web_view(request);
  if (found == servedMovies().end() || !asking || !g_object_get_data(G_OBJECT(asking), kKeptCopyViewer))
    return refuse(request);
  serveFile(request, found->second, "application/x-shockwave-flash");
}

void serveFile(WebKitURISchemeRequest* request, const fs::path& path, const char* type) {
  GFile* file = g_file_new_for_path(path.c_str());
  GFileInputStream* stream = g_file_read(file, nullptr, nullptr);
  GFileInfo* info =
      stream ? g_file_input_stream_query_info(stream, G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr) : nullptr;
  if (info) {
    answer(request, G_INPUT_STREAM(stream), g_file_info_get_size(info), type);
  } else {
    refuse(request);
  }
  if (info) g_object_unref(info);
  if (stream) g_object_unref(stream);
  g_object_unref(file);
}

// The host tells the player's files from the local movies.
void serve(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const std::string_view address = uri ? uri : "";
  std::string_view name = path ? path : "";
  if (name.starts_with('/')) name.remove_prefix(1);
  if (address.starts_with(kRuffleBase)) {
    servePlayerFile(request, name);
  } else if (address == kDeviceFontAddress && chineseDeviceFont()) {
    serveFile(request, chineseDeviceFont()->file, "font/ttf");
  } else if (address.starts_with(kLocalMovieBase)) {
    serveMovie(request, name);
  } else {
    refuse(request);
  }
}
}  // namespace

void markKeptCopyViewer(GtkWidget* view) { g_object_set_data(G_OBJECT(view), kKeptCopyViewer, GINT_TO_POINTER(1)); }

std::string servedMovieAddress(const fs::path& file) {
  std::map<std::string, fs::path, std::less<>>& movies = servedMovies();
  for (const auto& [name, served] : movies)
    if (served == file) return kLocalMovieBase + name;
  const std::string name = std::to_string(movies.size() + 1) + ".swf";
  movies.emplace(name, file);
  return kLocalMovieBase + name;
}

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
