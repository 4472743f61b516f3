#include "draw/picture_cache.h"

#include <functional>

#include "draw/picture_decoder.h"

namespace gb::draw {

PictureCache& PictureCache::instance() {
  // 64 MiB of pixels holds every thumbnail of a few pages and the built-ins.
  static PictureCache cache(64u << 20, 1024);
  return cache;
}

PictureCache::PictureCache(std::size_t byteBudget, std::size_t entryLimit)
    : byteBudget_(byteBudget), entryLimit_(entryLimit) {}

PictureCache::~PictureCache() { clear(); }

cairo_surface_t* PictureCache::decode(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  std::uint64_t hash = std::hash<std::string_view>{}(bytes);
  {
    std::lock_guard lock(mutex_);
    for (auto [it, end] = index_.equal_range(hash); it != end; ++it) {
      Entry& entry = *it->second;
      if (entry.bytes != bytes) continue;
      entries_.splice(entries_.begin(), entries_, it->second);
      return entry.surface ? cairo_surface_reference(entry.surface) : nullptr;
    }
  }
  // Decoded outside the lock: two threads may decode the same bytes at once,
  // and the second insert simply adds a duplicate that ages out.
  cairo_surface_t* surface = decodePicture(bytes);
  std::lock_guard lock(mutex_);
  ++decodes_;
  insert(hash, bytes, surface);
  return surface ? cairo_surface_reference(surface) : nullptr;
}

void PictureCache::insert(std::uint64_t hash, std::string_view bytes, cairo_surface_t* surface) {
  std::size_t cost = bytes.size();
  if (surface) cost += static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                       static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  entries_.push_front(Entry{hash, std::string(bytes), surface, cost});
  index_.emplace(hash, entries_.begin());
  bytesHeld_ += cost;
  evict();
}

void PictureCache::evict() {
  // The newest entry always stays, even when it alone exceeds the budget.
  while (entries_.size() > 1 && (bytesHeld_ > byteBudget_ || entries_.size() > entryLimit_)) {
    Entry& last = entries_.back();
    for (auto [it, end] = index_.equal_range(last.hash); it != end; ++it) {
      if (&*it->second == &last) {
        index_.erase(it);
        break;
      }
    }
    bytesHeld_ -= last.cost;
    if (last.surface) cairo_surface_destroy(last.surface);
    entries_.pop_back();
  }
}

void PictureCache::clear() {
  std::lock_guard lock(mutex_);
  for (Entry& entry : entries_)
    if (entry.surface) cairo_surface_destroy(entry.surface);
  entries_.clear();
  index_.clear();
  bytesHeld_ = 0;
}

std::size_t PictureCache::entries() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t PictureCache::decodes() const {
  std::lock_guard lock(mutex_);
  return decodes_;
}

}  // namespace gb::draw
