/*
 * Decodes big pictures and keeps only their scaled surfaces, in a recency list indexed by a
 * multimap from sample hash to list position. prepare decodes and scales on the calling thread,
 * find only looks up, and prepareLater queues a job for a single worker that runs prepare and then
 * the hook. One mutex guards the list, index, queue and counters, and is released during a decode
 * and during the hook. preparePicture picks this store or the whole-picture path by declared size.
 */
#include "draw/picture_store.h"

#include <algorithm>

#include "draw/picture.h"
#include "draw/picture_decoder.h"
#include "draw/picture_size.h"
#include "draw/scaled_pictures.h"

namespace gb::draw {
namespace {

// Two big decodes at once keep a loading page's thumbnails coming without
// holding more than two whole pictures' pixels.
constexpr int kBigDecodesAtOnce = 2;

// A hash of the size and a sample of the bytes: the head, the tail and 64
// stretches between. A hit is decided by comparing all of them.
std::uint64_t sampleHash(std::string_view bytes) {
  constexpr std::size_t kEnd = 4096, kStretch = 64, kStretches = 64;
  std::string sample = std::to_string(bytes.size());
  if (bytes.size() <= 2 * kEnd + kStretch * kStretches) {
    sample.append(bytes);
  } else {
    sample.append(bytes.substr(0, kEnd));
    sample.append(bytes.substr(bytes.size() - kEnd));
    // Above 12288 bytes the step is at least 64, so stretches never overlap. For 20480 bytes it is
    // 192, with stretches at 4096, 4288 and so on up to 16192.
    const std::size_t step = (bytes.size() - 2 * kEnd) / kStretches;
    for (std::size_t k = 0; k < kStretches; ++k) sample.append(bytes.substr(kEnd + k * step, kStretch));
  }
  return std::hash<std::string_view>{}(sample);
}

}  // namespace

PictureStore& PictureStore::instance() {
  // The tile-sized surfaces are small (77 x 77 is 23 KiB); most of the
  // budget goes to the keys, the encoded bytes of the big pictures.
  static PictureStore store(64u << 20);
  return store;
}

PictureStore::PictureStore(std::size_t byteBudget) : byteBudget_(byteBudget) {}

PictureStore::~PictureStore() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  laterChanged_.notify_all();
  // A job already running is finished first, while those still queued are dropped. Joining before
  // clear keeps the worker from inserting afterwards.
  if (laterThread_.joinable()) laterThread_.join();
  clear();
}

// The caller holds mutex_. The hash leaves out the paint size, so one picture kept at several
// sizes gives several candidates here.
PictureStore::List::iterator PictureStore::lookUp(std::uint64_t hash, std::string_view bytes, int width, int height) {
  for (auto [it, end] = index_.equal_range(hash); it != end; ++it) {
    Entry& entry = *it->second;
    if (entry.width == width && entry.height == height && entry.bytes == bytes) return it->second;
  }
  return entries_.end();
}

cairo_surface_t* PictureStore::find(std::string_view bytes, int width, int height) {
  if (bytes.empty()) return nullptr;
  const std::uint64_t hash = sampleHash(bytes);
  std::lock_guard lock(mutex_);
  const auto found = lookUp(hash, bytes, width, height);
  if (found == entries_.end() || !found->surface) return nullptr;
  entries_.splice(entries_.begin(), entries_, found);
  // Referenced while still locked, so a later eviction drops only the store's own reference and
  // the caller's surface survives.
  return cairo_surface_reference(found->surface);
}

cairo_surface_t* PictureStore::prepare(std::string_view bytes, int width, int height) {
  if (bytes.empty() || width <= 0 || height <= 0) return nullptr;
  const std::uint64_t hash = sampleHash(bytes);
  {
    std::unique_lock lock(mutex_);
    if (const auto found = lookUp(hash, bytes, width, height); found != entries_.end()) {
      entries_.splice(entries_.begin(), entries_, found);
      return found->surface ? cairo_surface_reference(found->surface) : nullptr;
    }
    // Waiting releases the mutex, as does the decode below, so another thread can insert the same
    // key meanwhile; hence the second lookup before inserting.
    decodeSlotFreed_.wait(lock, [this] { return decodesRunning_ < kBigDecodesAtOnce; });
    ++decodesRunning_;
  }
  // The whole picture lives only until it is scaled.
  cairo_surface_t* whole = decodePicture(bytes);
  cairo_surface_t* sized = whole ? renderScaled(whole, width, height) : nullptr;
  if (whole) cairo_surface_destroy(whole);
  std::lock_guard lock(mutex_);
  --decodesRunning_;
  decodeSlotFreed_.notify_one();
  ++decodes_;
  // Two threads may have prepared the same at once: the first one stays.
  if (const auto found = lookUp(hash, bytes, width, height); found != entries_.end()) {
    if (sized) cairo_surface_destroy(sized);
    return found->surface ? cairo_surface_reference(found->surface) : nullptr;
  }
  // The entry takes over this reference. A null is stored too, so that undecodable bytes are not
  // decoded again while the entry lasts.
  insert(hash, bytes, width, height, sized);
  return sized ? cairo_surface_reference(sized) : nullptr;
}

// The caller holds mutex_. The cost is key plus pixels: a 500000-byte file kept at 77 x 77 costs
// 500000 + 308 * 77 = 523716. Each size carries its own copy of the key.
void PictureStore::insert(std::uint64_t hash, std::string_view bytes, int width, int height, cairo_surface_t* surface) {
  std::size_t cost = bytes.size();
  if (surface)
    cost += static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
            static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  entries_.push_front(Entry{hash, std::string(bytes), width, height, surface, cost});
  index_.emplace(hash, entries_.begin());
  bytesHeld_ += cost;
  evict();
}

void PictureStore::evict() {
  // The newest entry always stays, even when it alone exceeds the budget.
  while (entries_.size() > 1 && bytesHeld_ > byteBudget_) {
    Entry& last = entries_.back();
    for (auto [it, end] = index_.equal_range(last.hash); it != end; ++it) {
      // Entries can share a hash, so the address identifies the right one. Its index item must go
      // before the list node it points to.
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

void PictureStore::prepareLater(std::string_view bytes, int width, int height) {
  if (bytes.empty() || width <= 0 || height <= 0) return;
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  // A job stays queued while it runs, so repeated requests during its decode are dropped as well.
  for (const Later& waiting : later_)
    if (waiting.width == width && waiting.height == height && waiting.bytes == bytes) return;
  // The bytes are copied because the job may outlive the caller's view.
  later_.push_back({std::string(bytes), width, height});
  if (!laterThread_.joinable()) laterThread_ = std::thread([this] { runLater(); });
  laterChanged_.notify_all();
}

void PictureStore::setReadyHook(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  readyHook_ = std::move(hook);
}

void PictureStore::runLater() {
  std::unique_lock lock(mutex_);
  while (true) {
    laterChanged_.wait(lock, [this] { return stopping_ || !later_.empty(); });
    if (stopping_) return;
    const Later job = later_.front();
    // prepare takes the mutex itself. The job keeps its place at the front meanwhile, since other
    // threads only append.
    lock.unlock();
    if (cairo_surface_t* surface = prepare(job.bytes, job.width, job.height)) cairo_surface_destroy(surface);
    lock.lock();
    later_.pop_front();
    // Copied so the hook can run unlocked and call back into the store without deadlock. A hook
    // replaced at this moment may therefore still run once.
    const std::function<void()> hook = readyHook_;
    lock.unlock();
    if (hook) hook();
    lock.lock();
  }
}

// Surfaces already handed out live on through their callers' references; queued jobs and the
// decode count are untouched.
void PictureStore::clear() {
  std::lock_guard lock(mutex_);
  for (Entry& entry : entries_)
    if (entry.surface) cairo_surface_destroy(entry.surface);
  entries_.clear();
  index_.clear();
  bytesHeld_ = 0;
}

std::size_t PictureStore::entries() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t PictureStore::decodes() const {
  std::lock_guard lock(mutex_);
  return decodes_;
}

std::size_t PictureStore::bytesHeld() const {
  std::lock_guard lock(mutex_);
  return bytesHeld_;
}

void preparePicture(std::string_view bytes, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const std::optional<PictureSize> size = declaredPictureSize(bytes);
  if (!size) return;
  // The same limit as in Picture::load, so the work lands where the paint will look for it.
  if (size->pixels() <= kWholePicturePixels) {
    const Picture whole(bytes);
    if (cairo_surface_t* variant = whole.surface() ? scaledPicture(whole.surface(), width, height) : nullptr)
      cairo_surface_destroy(variant);
    return;
  }
  // Only the returned reference is dropped; the store keeps its own for later paints.
  if (cairo_surface_t* sized = PictureStore::instance().prepare(bytes, width, height)) cairo_surface_destroy(sized);
}

}  // namespace gb::draw
