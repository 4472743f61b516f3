/*
 * Checks the address first, so a rejected one returns false without reaching the backend.
 */
#include "app/shell_open.h"

#include "platform/platform.h"
#include "platform/web_address.h"

namespace gb {

bool openWithShell(const std::string& file) {
  if (!platform::isWebAddress(file)) return false;
  return platform::backend().openAddress(file);
}

}  // namespace gb
