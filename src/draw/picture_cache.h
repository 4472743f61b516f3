#pragma once
// Decoded pictures by content: the painters hand the same encoded bytes (the
// built-in faces, a tile's thumbnail) to every paint, so each distinct byte
// block is decoded once and its surface shared until it falls out of the
// bounded least-recently-used list. Keys are the bytes themselves (a hash
// finds the candidates, a full comparison decides), so a hit always draws what
// a fresh decode would. Undecodable blocks are remembered as such too.
// Thread-safe.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gb::draw {

class PictureCache {
 public:
  static PictureCache& instance();

  PictureCache(std::size_t byteBudget, std::size_t entryLimit);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // A new reference to the decoded surface (the caller destroys it), or null.
  cairo_surface_t* decode(std::string_view bytes);

  void clear();
  std::size_t entries() const;
  std::size_t decodes() const;  // real decodes so far, for tests

 private:
  struct Entry {
    std::uint64_t hash;
    std::string bytes;
    cairo_surface_t* surface;  // null: the bytes do not decode
    std::size_t cost;
  };
  using List = std::list<Entry>;

  void insert(std::uint64_t hash, std::string_view bytes, cairo_surface_t* surface);
  void evict();

  mutable std::mutex mutex_;
  List entries_;  // most recently used first
  std::unordered_multimap<std::uint64_t, List::iterator> index_;
  std::size_t byteBudget_;
  std::size_t entryLimit_;
  std::size_t bytesHeld_ = 0;
  std::size_t decodes_ = 0;
};

}  // namespace gb::draw
