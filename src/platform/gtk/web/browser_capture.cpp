// A browser's picture: WebKit's snapshot of the visible region, waited for
// while the loop runs, on an opaque surface of the browser's size.
#include <memory>

#include "platform/gtk/web/web_events.h"

namespace gb::platform {
namespace {
constexpr gint64 kSnapshotLimitUs = 5 * G_USEC_PER_SEC;

struct Snapshot {
  bool done = false;
  bool abandoned = false;  // the capture gave up; a late picture is dropped
  cairo_surface_t* picture = nullptr;
};

void onSnapshot(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::shared_ptr<Snapshot>> owner(static_cast<std::shared_ptr<Snapshot>*>(data));
  Snapshot& snapshot = **owner;
  snapshot.picture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
  snapshot.done = true;
  if (snapshot.abandoned && snapshot.picture) {
    cairo_surface_destroy(snapshot.picture);
    snapshot.picture = nullptr;
  }
}

OwnedSurface opaqueCopy(cairo_surface_t* picture, int width, int height) {
  OwnedSurface copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(copy.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(copy.get());
  return copy;
}
}  // namespace

// A view that is not on screen renders nothing, so it gives no picture
// rather than a wait.
OwnedSurface GtkBackend::webCaptureBrowser(WindowHandle handle) {
  const WindowRecord* browser = findBrowser(handle);
  if (!browser || !isShowing(*browser) || browser->rect.width <= 0 || browser->rect.height <= 0) return nullptr;
  GtkWidget* view = widgetsOf(*browser).body;
  if (!gtk_widget_get_mapped(view)) return nullptr;
  auto snapshot = std::make_shared<Snapshot>();
  GCancellable* cancellable = g_cancellable_new();
  webkit_web_view_get_snapshot(WEBKIT_WEB_VIEW(view), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                               cancellable, onSnapshot, new std::shared_ptr<Snapshot>(snapshot));
  const gint64 deadline = g_get_monotonic_time() + kSnapshotLimitUs;
  // Short idle limits, so that the deadline holds whether events come or not.
  auto settled = [&] { return snapshot->done || g_get_monotonic_time() > deadline; };
  while (!settled()) waitDispatching(settled, 100);
  if (!snapshot->done) {
    snapshot->abandoned = true;
    g_cancellable_cancel(cancellable);
  }
  g_object_unref(cancellable);
  if (!snapshot->picture) return nullptr;
  OwnedSurface picture(snapshot->picture);
  snapshot->picture = nullptr;
  browser = findBrowser(handle);  // the wait ran the loop: the browser may be gone
  if (!browser) return nullptr;
  return opaqueCopy(picture.get(), browser->rect.width, browser->rect.height);
}

}  // namespace gb::platform
