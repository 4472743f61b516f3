#include "draw/font.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "base/encoding.h"
#include "base/gbk_chars.h"

namespace gb::draw {
namespace {

// CJK faces tried in order when a face is not installed; fonts-wqy-zenhei is
// what the setup script installs.
constexpr const char* kFallbackFamilies[] = {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Droid Sans Fallback",
                                             "AR PL UMing CN"};

std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), foldAscii);
  return text;
}

// The installed families by their lower-case names, read once per process.
const std::set<std::string>& installedFamilies() {
  static std::set<std::string> families;
  static std::once_flag once;
  std::call_once(once, [] {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &list, &count);
    for (int i = 0; i < count; ++i) families.insert(lowerAscii(pango_font_family_get_name(list[i])));
    g_free(list);
    g_object_unref(map);
  });
  return families;
}

// The family of each GBK face seen by this thread: fonts are made for every
// paint, and the face list of a program is short.
const std::string& familyOfFace(std::string_view faceGbk) {
  thread_local std::map<std::string, std::string, std::less<>> families;
  auto found = families.find(faceGbk);
  if (found == families.end())
    found = families.emplace(std::string(faceGbk), resolveFontFamily(gbkToUtf8(faceGbk))).first;
  return found->second;
}

}  // namespace

std::string resolveFontFamily(const std::string& faceUtf8) {
  const std::set<std::string>& families = installedFamilies();
  if (!faceUtf8.empty() && families.count(lowerAscii(faceUtf8))) return faceUtf8;
  for (const char* fallback : kFallbackFamilies)
    if (families.count(lowerAscii(fallback))) return fallback;
  return "Sans";
}

Font::~Font() { release(); }

void Font::release() {
  if (description_) pango_font_description_free(description_);
  description_ = nullptr;
}

bool Font::create(std::string_view faceGbk, float sizePx, int style) {
  release();
  if (!std::isfinite(sizePx) || sizePx <= 0) return false;
  family_ = familyOfFace(faceGbk);
  style_ = style;
  description_ = pango_font_description_new();
  pango_font_description_set_family(description_, family_.c_str());
  pango_font_description_set_absolute_size(description_, sizePx * PANGO_SCALE);
  pango_font_description_set_weight(description_, (style & FontStyleBits::bold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description_, (style & FontStyleBits::italic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  char* text = pango_font_description_to_string(description_);
  key_ = std::string(text) + '|' + std::to_string(style & FontStyleBits::lines);
  g_free(text);
  return true;
}

}  // namespace gb::draw
