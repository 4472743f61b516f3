#include "draw/scaled_pictures.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace gb::draw {
namespace {

struct Variant {
  int width, height;
  cairo_surface_t* surface;
};

// Most recently used first; freed with the picture it belongs to.
struct Variants {
  std::vector<Variant> list;
  ~Variants() {
    for (Variant& v : list) cairo_surface_destroy(v.surface);
  }
};

// Cairo identifies user data by the address of this key, not by its content.
cairo_user_data_key_t variantsKey;
std::mutex variantsMutex;

void destroyVariants(void* data) { delete static_cast<Variants*>(data); }


}  // namespace

cairo_surface_t* renderScaled(cairo_surface_t* picture, int width, int height) {
  cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(scaled) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(scaled);
    return nullptr;
  }
  cairo_t* cr = cairo_create(scaled);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  paintStretched(cr, picture, 0, 0, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(scaled);
  return scaled;
}

void paintStretched(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width, double height) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  // Padding extends the picture without end, so without this clip the paint would cover the whole
  // target.
  cairo_clip(cr);
  // Moving before scaling keeps x and y in target pixels; a picture 200 wide drawn 50 wide then
  // gets a factor of 0.25.
  cairo_translate(cr, x, y);
  cairo_scale(cr, width / cairo_image_surface_get_width(picture), height / cairo_image_surface_get_height(picture));
  cairo_set_source_surface(cr, picture, 0, 0);
  // Padding keeps the edge pixels at full strength when the picture is scaled.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

cairo_surface_t* scaledPicture(cairo_surface_t* picture, int width, int height) {
  if (!picture || width <= 0 || height <= 0) return nullptr;
  std::lock_guard lock(variantsMutex);
  auto* variants = static_cast<Variants*>(cairo_surface_get_user_data(picture, &variantsKey));
  if (!variants) {
    variants = new Variants;
    if (cairo_surface_set_user_data(picture, &variantsKey, variants, destroyVariants) != CAIRO_STATUS_SUCCESS) {
      delete variants;
      return nullptr;
    }
  }
  std::vector<Variant>& list = variants->list;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const Variant& v) { return v.width == width && v.height == height; });
  if (found != list.end()) {
    std::rotate(list.begin(), found, found + 1);
    return cairo_surface_reference(list.front().surface);
  }
  cairo_surface_t* scaled = renderScaled(picture, width, height);
  if (!scaled) return nullptr;
  list.insert(list.begin(), Variant{width, height, scaled});
  if (list.size() > kScaledVariantsPerPicture) {
    cairo_surface_destroy(list.back().surface);
    list.pop_back();
  }
  return cairo_surface_reference(scaled);
}

}  // namespace gb::draw
