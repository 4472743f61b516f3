/*
 * Reads and writes zip archives held in memory. readArchive finds the end record from the back,
 * follows the directory it points to and, for each wanted entry, checks path, method and sizes
 * before it unpacks the data and compares the checksum. The first problem ends the reading with no
 * entries, so a caller gets all the wanted files or none. writeArchive stores files uncompressed,
 * growing the data and the directory side by side and joining them at the end.
 */
#include "catalogue/save_archive.h"

#include <zlib.h>

#include <cstdint>

namespace gb {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::size_t kEndSize = 22;
constexpr std::uint16_t kUtf8Names = 1u << 11;

// Lowest byte first: 50 4b 03 04 gives 0x04034b50. There is no bounds check here, so the caller
// must know that at + n lies within bytes.
std::uint32_t le(std::string_view bytes, std::size_t at, int n) {
  std::uint32_t value = 0;
  for (int i = n - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void put(std::string& out, std::uint32_t value, int n) {
  for (int i = 0; i < n; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::uint32_t crcOf(std::string_view bytes) {
  uLong crc = crc32(0, nullptr, 0);
  for (std::size_t at = 0; at < bytes.size();) {
    // zlib takes the length as a uInt, which may be narrower than size_t, so long input goes in
    // parts, each continuing the checksum of the last.
    const std::size_t part = std::min<std::size_t>(bytes.size() - at, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(part));
    at += part;
  }
  return static_cast<std::uint32_t>(crc);
}

// Inflates a raw deflate stream into exactly size bytes; false for a stream
// that is broken, ends early or holds more.
bool inflateExactly(std::string_view packed, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  z_stream z{};
  // Negative window bits select raw deflate, as zip entries carry no zlib header.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(size);
  int status = inflate(&z, Z_FINISH);
  // inflate can fill the output before it has read the stream's end mark. The spare byte tells the
  // cases apart: if it stays unused and the stream ends, the size was right; if it gets filled,
  // there was more data.
  if (status == Z_BUF_ERROR && z.avail_out == 0) {
    // Output full: the stream must end right here.
    char spare;
    z.next_out = reinterpret_cast<Bytef*>(&spare);
    z.avail_out = 1;
    status = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) status = Z_DATA_ERROR;
  }
  const bool whole = status == Z_STREAM_END && z.total_out == size;
  inflateEnd(&z);
  return whole;
}

}  // namespace

bool staysInside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    // Only a whole part between slashes counts: "a/../b" is refused, "a/..b" is not.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

ArchiveRead readArchive(std::string_view bytes, const std::function<bool(std::string_view path)>& wanted,
                        const ArchiveLimits& limits) {
  ArchiveRead read;
  const auto fail = [&read](ArchiveProblem problem, std::string_view path = {}) {
    read.entries.clear();
    read.problem = problem;
    read.badPath = std::string(path);
    return read;
  };
  if (bytes.size() < kEndSize) return fail(ArchiveProblem::NotAnArchive);
  // The end record sits at the end, after a comment of at most 65535 bytes.
  std::size_t end = std::string_view::npos;
  const std::size_t lowest = bytes.size() > kEndSize + 0xFFFF ? bytes.size() - kEndSize - 0xFFFF : 0;
  for (std::size_t at = bytes.size() - kEndSize;; --at) {
    // The signature may also turn up inside the comment or the data, so the comment length has to
    // reach exactly to the end of the input as well.
    if (le(bytes, at, 4) == kEndOfDirectory && at + kEndSize + le(bytes, at + 20, 2) == bytes.size()) {
      end = at;
      break;
    }
    if (at == lowest) break;
  }
  if (end == std::string_view::npos) return fail(ArchiveProblem::NotAnArchive);
  const std::uint32_t count = le(bytes, end + 10, 2);
  const std::uint32_t directorySize = le(bytes, end + 12, 4);
  const std::uint32_t directoryAt = le(bytes, end + 16, 4);
  // Disk numbers other than 0 or differing counts mean an archive split over several disks. The
  // all-ones values are Zip64 markers, whose real numbers stand in another record.
  if (le(bytes, end + 4, 2) != 0 || le(bytes, end + 6, 2) != 0 || count != le(bytes, end + 8, 2) ||
      count == 0xFFFF || directoryAt == 0xFFFFFFFF)
    return fail(ArchiveProblem::Unsupported);
  if (count > limits.maxEntries) return fail(ArchiveProblem::TooLarge);
  if (std::size_t{directoryAt} + directorySize > end) return fail(ArchiveProblem::Broken);

  std::size_t total = 0;
  std::size_t at = directoryAt;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + 46 > end || le(bytes, at, 4) != kCentralHeader) return fail(ArchiveProblem::Broken);
    const std::uint32_t flags = le(bytes, at + 8, 2), method = le(bytes, at + 10, 2);
    const std::uint32_t crc = le(bytes, at + 16, 4), packedSize = le(bytes, at + 20, 4), size = le(bytes, at + 24, 4);
    const std::uint32_t nameLength = le(bytes, at + 28, 2);
    const std::size_t next = at + 46 + nameLength + le(bytes, at + 30, 2) + le(bytes, at + 32, 2);
    const std::uint32_t localAt = le(bytes, at + 42, 4);
    if (next > end) return fail(ArchiveProblem::Broken);
    const std::string_view path = bytes.substr(at + 46, nameLength);
    // Moved on before the continue below, so that a skipped entry does not hold up the walk.
    at = next;
    // Checked before wanted is asked, so one bad path refuses the whole archive even if its entry
    // is not wanted. An empty path fails too, which back() below depends on.
    if (!staysInside(path)) return fail(ArchiveProblem::ClimbsOut, path);
    if (path.back() == '/' || !wanted(path)) continue;
    // Bit 0 marks an encrypted entry. Of the methods, only 0 (stored) and 8 (deflated) can be
    // unpacked here.
    if (flags & 1) return fail(ArchiveProblem::Unsupported, path);
    if (method != 0 && method != 8) return fail(ArchiveProblem::Unsupported, path);
    if (packedSize == 0xFFFFFFFF || size == 0xFFFFFFFF) return fail(ArchiveProblem::Unsupported, path);
    // Tested on the declared size before any output is allocated; the unpacking then holds the
    // data to that size. Skipped entries do not count towards the total.
    if (size > limits.maxEntryBytes || total + size > limits.maxTotalBytes) return fail(ArchiveProblem::TooLarge, path);
    total += size;
    // The entry's own header, whose name and extra field lengths may differ
    // from the directory's.
    if (std::size_t{localAt} + 30 > directoryAt || le(bytes, localAt, 4) != kLocalHeader)
      return fail(ArchiveProblem::Broken, path);
    const std::size_t dataAt = std::size_t{localAt} + 30 + le(bytes, localAt + 26, 2) + le(bytes, localAt + 28, 2);
    if (dataAt + packedSize > directoryAt) return fail(ArchiveProblem::Broken, path);
    const std::string_view packed = bytes.substr(dataAt, packedSize);
    ArchiveEntry entry{std::string(path), {}};
    if (method == 0) {
      if (packedSize != size) return fail(ArchiveProblem::Broken, path);
      entry.bytes = std::string(packed);
    } else if (!inflateExactly(packed, size, entry.bytes)) {
      return fail(ArchiveProblem::Broken, path);
    }
    if (crcOf(entry.bytes) != crc) return fail(ArchiveProblem::Broken, path);
    read.entries.push_back(std::move(entry));
  }
  return read;
}

std::string writeArchive(const std::vector<ArchiveEntry>& entries, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // Seconds are halved to fit 5 bits: 13:45:30 gives 13 << 11 | 45 << 5 | 15 = 28079.
  const std::uint32_t dosTime = local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2;
  // Years count from 1980, and earlier ones become 1980: 5 March 2024 gives 44 << 9 | 3 << 5 | 5 =
  // 22629.
  const std::uint32_t dosDate = (local.tm_year < 80 ? 0 : local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday;
  std::string out, directory;
  for (const ArchiveEntry& entry : entries) {
    const std::uint32_t crc = crcOf(entry.bytes);
    const auto size = static_cast<std::uint32_t>(entry.bytes.size());
    // Taken before the header is added, since the directory has to point at the header's first
    // byte.
    const auto localAt = static_cast<std::uint32_t>(out.size());
    // What the local header and the directory's entry both hold, from the
    // version needed (1.0, stored) to the name's length.
    const auto putSharedFields = [&](std::string& to) {
      put(to, 10, 2);
      put(to, kUtf8Names, 2);
      put(to, 0, 2);
      put(to, dosTime, 2);
      put(to, dosDate, 2);
      put(to, crc, 4);
      // Packed and unpacked size are the same, as the data is stored.
      put(to, size, 4);
      put(to, size, 4);
      put(to, entry.path.size(), 2);
    };
    put(out, kLocalHeader, 4);
    putSharedFields(out);
    put(out, 0, 2);
    out += entry.path;
    out += entry.bytes;

    put(directory, kCentralHeader, 4);
    put(directory, 0x0314, 2);  // made on a Unix system, version 2.0
    putSharedFields(directory);
    // Extra field length, comment length, disk number and internal attributes, all zero.
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0100644u << 16, 4);  // a plain file, rw-r--r--
    put(directory, localAt, 4);
    directory += entry.path;
  }
  const auto directoryAt = static_cast<std::uint32_t>(out.size());
  out += directory;
  // The end record, kEndSize bytes long: disk numbers, the entry count twice, the directory's size
  // and offset, and an empty comment, which lets readArchive find it at the first position it
  // tries.
  put(out, kEndOfDirectory, 4);
  put(out, 0, 2);
  put(out, 0, 2);
  put(out, entries.size(), 2);
  put(out, entries.size(), 2);
  put(out, directory.size(), 4);
  put(out, directoryAt, 4);
  put(out, 0, 2);
  return out;
}

}  // namespace gb
