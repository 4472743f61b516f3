#include "catalogue/durable_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace gb {
namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A name no other writer of this process or another one picks at the same
// time. A retry adds its number, for when a killed process with the same id
// left that name behind.
std::filesystem::path temporaryBeside(const std::filesystem::path& path, unsigned number, int retry) {
  std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(number);
  if (retry > 0) name += "." + std::to_string(retry);
  return path.parent_path() / name;
}

// The temporaries of this file that writers killed mid-write left behind: a
// process id in the name that no running process has any more.
void removeStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = "." + path.filename().string() + ".tmp-";
  std::error_code error;
  std::filesystem::directory_iterator entries(path.parent_path().empty() ? "." : path.parent_path(), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink(entries->path().c_str());
  }
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileRead readFileOrMissing(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {errno == ENOENT ? FileRead::Missing : FileRead::Unreadable, {}};
  FileRead result{FileRead::Read, {}};
  struct stat info {};
  // Only a regular file is read: a pipe in its place would block or lie.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) result.outcome = FileRead::Unreadable;
  char buffer[65536];
  while (result.outcome == FileRead::Read) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) result.outcome = FileRead::Unreadable;
      continue;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (result.outcome != FileRead::Read) result.bytes.clear();
  return result;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  FileRead read = readFileOrMissing(path);
  if (read.outcome != FileRead::Read) return std::nullopt;
  return std::move(read.bytes);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  // A process killed mid-write leaves its temporary behind; a later process
  // that happens to get the same id takes another name instead.
  static std::atomic<unsigned> counter{0};
  const unsigned number = counter.fetch_add(1);
  std::filesystem::path temporary;
  int fd = -1;
  for (int retry = 0; fd < 0 && retry < 100; ++retry) {
    temporary = temporaryBeside(path, number, retry);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(path.parent_path());
  removeStaleTemporaries(path);
  return true;
}

}  // namespace gb
