// Browser controls on WebKitGTK and the save dialog.
// FIXME: not built yet; every browser call fails and the dialog cancels.
#include "platform/gtk/gtk_backend.h"

namespace gb::platform {

WindowHandle GtkBackend::createBrowser(const BrowserSpec&) {
  requireUi("createBrowser");
  return 0;
}

bool GtkBackend::navigate(WindowHandle, const std::string&) {
  requireUi("navigate");
  return false;
}

std::string GtkBackend::browserAddress(WindowHandle) const {
  requireUi("browserAddress");
  return {};
}

bool GtkBackend::showFile(WindowHandle, const std::filesystem::path&) {
  requireUi("showFile");
  return false;
}

void GtkBackend::redrawBrowser(WindowHandle) { requireUi("redrawBrowser"); }

OwnedSurface GtkBackend::captureBrowser(WindowHandle) {
  requireUi("captureBrowser");
  return nullptr;
}

std::optional<std::filesystem::path> GtkBackend::saveFileDialog(WindowHandle, const SaveDialogSpec&) {
  requireUi("saveFileDialog");
  return std::nullopt;
}

}  // namespace gb::platform
