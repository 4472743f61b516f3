#pragma once
// Big pictures kept only at the sizes they are drawn at. A picture of more
// than kWholePicturePixels (a 4096 x 4096 thumbnail holds 64 MiB of pixels)
// is never kept whole and never decoded while a window paints: a loading
// thread prepares it (decodes it once and scales it to each size a control
// draws it at, the way a paint would), and the paint copies the kept
// tile-sized surface into place. A paint that finds no kept surface draws
// nothing there and has the picture prepared on the store's own thread; the
// ready hook then tells whoever waits (the skin repaints its windows).
//
// Keys are the bytes themselves (a hash of a sample finds the candidates, a
// full comparison decides), so a hit always draws what preparing the bytes
// afresh would. The store keeps its surfaces and keys within a byte budget,
// least recently used first out. Thread-safe.
#include <cairo.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace gb::draw {

// Pictures up to this many pixels are decoded whole (picture_cache.h) and
// scaled at each paint size from there; a 512 x 512 picture decodes in a
// millisecond or so.
inline constexpr long long kWholePicturePixels = 512LL * 512;

class PictureStore {
 public:
  static PictureStore& instance();

  explicit PictureStore(std::size_t byteBudget);
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture decoded and scaled to width x height, kept for the paints to
  // come: a new reference (the caller destroys it), or null when the bytes do
  // not decode. Waits for the decode: loading threads only.
  cairo_surface_t* prepare(std::string_view bytes, int width, int height);
  // The kept surface of that size (a new reference), or null. Never decodes.
  cairo_surface_t* find(std::string_view bytes, int width, int height);
  // Has the store's thread prepare it (once however often asked) and then
  // call the ready hook. Never waits.
  void prepareLater(std::string_view bytes, int width, int height);
  // Called on the store's thread after each prepareLater has been done.
  void setReadyHook(std::function<void()> hook);

  void clear();
  std::size_t entries() const;  // kept surfaces
  std::size_t decodes() const;  // real decodes so far, for tests
  std::size_t bytesHeld() const;

 private:
  struct Entry {
    std::uint64_t hash;
    std::string bytes;
    int width, height;
    cairo_surface_t* surface;  // null: the bytes do not decode
    std::size_t cost;
  };
  using List = std::list<Entry>;
  struct Later {
    std::string bytes;
    int width, height;
  };

  List::iterator lookUp(std::uint64_t hash, std::string_view bytes, int width, int height);
  void insert(std::uint64_t hash, std::string_view bytes, int width, int height, cairo_surface_t* surface);
  void evict();
  void runLater();

  mutable std::mutex mutex_;
  List entries_;  // most recently used first
  std::unordered_multimap<std::uint64_t, List::iterator> index_;
  std::size_t byteBudget_;
  std::size_t bytesHeld_ = 0;
  std::size_t decodes_ = 0;

  // Big decodes at once: each holds the whole picture's pixels for a moment.
  std::condition_variable decodeSlotFreed_;
  int decodesRunning_ = 0;

  std::condition_variable laterChanged_;
  std::deque<Later> later_;
  bool stopping_ = false;
  std::function<void()> readyHook_;
  std::thread laterThread_;  // started at the first prepareLater
};

// Prepares bytes for a paint at width x height, whatever their size: a small
// picture is decoded whole (picture_cache.h) with its scaled variant made, a
// big one goes to the store. Loading threads; nothing for bytes that do not
// decode.
void preparePicture(std::string_view bytes, int width, int height);

}  // namespace gb::draw
