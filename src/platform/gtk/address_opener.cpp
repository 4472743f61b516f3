#include "platform/gtk/address_opener.h"

#include <gio/gio.h>

#include <cstdlib>

#include "platform/web_address.h"

namespace gb::platform {
namespace {
// GLib reaps the child itself when G_SPAWN_DO_NOT_REAP_CHILD is not given, so
// no zombie is left behind; a program that cannot be run is reported here.
bool runOpener(const char* opener, const std::string& address) {
  const gchar* argv[] = {opener, address.c_str(), nullptr};
  return g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                       nullptr);
}
}  // namespace

bool openWebAddress(const std::string& address) {
  if (!isWebAddress(address)) return false;
  const char* opener = std::getenv("GAMEBOX_OPENER");
  if (opener && *opener) return runOpener(opener, address);
  return g_app_info_launch_default_for_uri(address.c_str(), nullptr, nullptr);
}

}  // namespace gb::platform
