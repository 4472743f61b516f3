/*
 * Turns GBK text into pango layouts and keeps the recently used ones for each thread. A request
 * builds a key from font and text and looks it up in the index; a miss converts, lays out and
 * stores the text, and may push out the oldest entry. The list owns one reference to each layout
 * and callers only borrow it, so eviction can free a layout handed out earlier.
 */
#include "draw/text_layouts.h"

#include <pango/pangocairo.h>

#include <list>
#include <string>
#include <unordered_map>

#include "base/encoding.h"

namespace gb::draw {
namespace {

constexpr std::size_t kLayoutLimit = 1024;

class LayoutCache {
 public:
  LayoutCache() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // At 96 dots per inch a font size in points grows by a third: 9 points become 12 pixels.
    pango_cairo_context_set_resolution(context_, 96);
  }
  ~LayoutCache() {
    for (Entry& entry : entries_) g_object_unref(entry.layout);
    g_object_unref(context_);
    g_object_unref(fontMap_);
  }
  LayoutCache(const LayoutCache&) = delete;
  LayoutCache& operator=(const LayoutCache&) = delete;

  PangoLayout* get(std::string_view gbk, const Font& font) {
    key_.assign(font.key());
    // The zero byte separates font and text, so that "a" with "bc" and "ab" with "c" give
    // different keys.
    key_.push_back('\0');
    key_.append(gbk);
    if (auto found = index_.find(key_); found != index_.end()) {
      // Splicing moves the node without invalidating iterators, so the index needs no update.
      entries_.splice(entries_.begin(), entries_, found->second);
      return found->second->layout;
    }
    PangoLayout* layout = create(gbk, font);
    entries_.push_front(Entry{key_, layout});
    index_.emplace(key_, entries_.begin());
    if (entries_.size() > kLayoutLimit) {
      // The index entry goes first, because its key is read from the list entry that pop_back
      // destroys.
      index_.erase(entries_.back().key);
      g_object_unref(entries_.back().layout);
      entries_.pop_back();
    }
    return layout;
  }

 private:
  struct Entry {
    std::string key;
    PangoLayout* layout;
  };

  PangoLayout* create(std::string_view gbk, const Font& font) {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font.description());
    std::string utf8 = gbkToUtf8(gbk);
    // Pango expects valid UTF-8; bad sequences become replacement characters instead of reaching
    // it.
    if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) {
      gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
      utf8 = valid;
      g_free(valid);
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    if (font.style() & FontStyleBits::lines) {
      PangoAttrList* attributes = pango_attr_list_new();
      if (font.style() & FontStyleBits::underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      if (font.style() & FontStyleBits::strikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
      pango_layout_set_attributes(layout, attributes);
      // The layout holds its own reference to the attributes, so the local one is released here.
      pango_attr_list_unref(attributes);
    }
    return layout;
  }

  PangoFontMap* fontMap_;
  PangoContext* context_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::string key_;
};

LayoutCache& cache() {
  thread_local LayoutCache instance;
  return instance;
}

}  // namespace

PangoLayout* layoutText(std::string_view gbk, const Font& font) {
  if (gbk.empty() || !font.ok()) return nullptr;
  return cache().get(gbk, font);
}

}  // namespace gb::draw
