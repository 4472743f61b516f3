#include "catalogue/list_file.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/gbk_chars.h"
#include "catalogue/durable_file.h"

namespace gb {
namespace {

// UTF-8's byte-order mark, which some editors put before a file's first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks trimmed from both ends. A blank right after a lead byte is the
// second byte of that character and stays.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = gbkCharLength(text, i);
    if (length == 2 || !isBlank(text[i])) end = std::min(text.size(), i + length);
    i += length;
  }
  return text.substr(0, end);
}

// Without a lead byte left dangling at the end, which would swallow the
// closing bracket of a section header written after it.
std::string_view wholeCharacters(std::string_view text) {
  return endsInLoneLeadByte(text) ? text.substr(0, text.size() - 1) : text;
}

// Position of the last ']' that is a character of its own: ']' is also a
// valid second byte of a two-byte GBK character.
std::size_t lastClosingBracket(std::string_view text) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i += gbkCharLength(text, i))
    if (text[i] == ']') found = i;
  return found;
}

std::string withoutLineBreaks(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

std::string readValue(std::string_view raw) {
  std::string_view value = trimmed(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

ListFile ListFile::parse(std::string_view bytes) {
  ListFile file;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  Section* current = nullptr;
  while (!bytes.empty()) {
    // A line ends at CR LF, at a lone CR or at a lone LF; neither byte is
    // ever part of a GBK character.
    std::size_t end = bytes.find_first_of("\r\n");
    std::string_view line = bytes.substr(0, end);
    std::size_t next = bytes.size();
    if (end != std::string_view::npos) next = bytes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    bytes.remove_prefix(next);

    std::string_view content = trimmed(line);
    std::size_t close = content.starts_with('[') ? lastClosingBracket(content) : std::string_view::npos;
    if (close != std::string_view::npos) {
      std::string name(trimmed(content.substr(1, close - 1)));
      current = file.find(name);
      if (!current) current = &file.append(std::move(name));
      continue;
    }
    Line parsed;
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos || content.starts_with(';')) {
      parsed.kept = true;
      parsed.value = std::string(line);
    } else {
      parsed.key = std::string(trimmed(content.substr(0, equals)));
      parsed.value = std::string(content.substr(equals + 1));
    }
    (current ? current->lines : file.preamble_).push_back(std::move(parsed));
  }
  return file;
}

std::string ListFile::serialise() const {
  std::string out;
  auto writeLines = [&out](const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      if (line.kept) {
        out += line.value;
      } else {
        out += line.key;
        out += '=';
        out += line.value;
      }
      out += "\r\n";
    }
  };
  writeLines(preamble_);
  for (const Section& section : sections_) {
    out += '[';
    out += section.name;
    out += "]\r\n";
    writeLines(section.lines);
  }
  // A first line that itself begins with the mark's bytes keeps them: the
  // reader takes away one mark before it, and this is that one.
  if (out.starts_with(kByteOrderMark)) out.insert(0, kByteOrderMark);
  return out;
}

std::vector<std::string> ListFile::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::string ListFile::value(std::string_view section, std::string_view key) const {
  const Section* found = find(section);
  if (!found) return {};
  for (const Line& line : found->lines) {
    if (!line.kept && line.key == key) return readValue(line.value);
  }
  return {};
}

void ListFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
  // Names already in the file are used as they stand; new ones are cleaned.
  Section* target = find(section);
  if (!target) {
    std::string name(wholeCharacters(trimmed(withoutLineBreaks(section))));
    target = find(name);
    if (!target) target = &append(std::move(name));
  }
  auto& lines = target->lines;
  std::string keyName(trimmed(withoutLineBreaks(key)));
  for (Line& line : lines) {
    if (!line.kept && (line.key == key || line.key == keyName)) {
      line.value = withoutLineBreaks(value);
      return;
    }
  }
  // A new key goes after the section's last key, ahead of any trailing
  // comment or blank lines.
  auto lastKey = std::find_if(lines.rbegin(), lines.rend(), [](const Line& l) { return !l.kept; });
  lines.insert(lastKey.base(), Line{keyName, withoutLineBreaks(value), false});
}

void ListFile::removeSection(std::string_view section) { removeSections({std::string(section)}); }

void ListFile::removeSections(const std::vector<std::string>& sections) {
  const std::unordered_set<std::string_view> doomed(sections.begin(), sections.end());
  std::erase_if(sections_, [&doomed](const Section& s) { return doomed.contains(s.name); });
  reindex();
}

ListFile::Section& ListFile::append(std::string name) {
  index_.emplace(name, sections_.size());
  return sections_.emplace_back(Section{std::move(name), {}});
}

void ListFile::reindex() {
  index_.clear();
  for (std::size_t k = 0; k < sections_.size(); ++k) index_.emplace(sections_[k].name, k);
}

ListFile::Section* ListFile::find(std::string_view name) {
  auto found = index_.find(name);
  return found == index_.end() ? nullptr : &sections_[found->second];
}

const ListFile::Section* ListFile::find(std::string_view name) const {
  return const_cast<ListFile*>(this)->find(name);
}

namespace {

// One lock per list file, so the UI thread and the page workers can each
// rewrite their own files at once while two writers of one file take turns.
// (Each flock below opens the lock file afresh, and such locks shut out each
// other inside one process too; this lock keeps the threads from queueing
// in the kernel and from opening one descriptor per waiting thread.)
std::mutex& lockFor(const std::filesystem::path& path) {
  static std::mutex tableLock;
  static std::map<std::string, std::unique_ptr<std::mutex>> locks;
  std::error_code ignored;
  std::string key = std::filesystem::absolute(path, ignored).lexically_normal().string();
  std::lock_guard guard(tableLock);
  auto& slot = locks[key];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

// The lock between processes (another copy, a tool, a crashed copy's
// leftovers): flock on the list file's folder. The list file itself cannot
// carry the lock, as each write renames a new file over it, and a lock file
// beside it would add a file of our own to the user's folders; the folder
// stays in place, so every writer locks the same thing. The lock covers the
// folder's few list files at once, which only makes their writers take turns.
// A folder that cannot be opened leaves the edit unlocked between processes;
// its own write then fails anyway.
class ProcessLock {
 public:
  // wait false: does not wait for another holder; busy() then tells.
  explicit ProcessLock(const std::filesystem::path& path, bool wait = true) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int result = -1;
    while (fd_ >= 0 && (result = ::flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    busy_ = fd_ >= 0 && result != 0 && errno == EWOULDBLOCK;
  }
  bool busy() const { return busy_; }
  ~ProcessLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;

 private:
  int fd_ = -1;
  bool busy_ = false;
};

}  // namespace

ListFile loadListFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = readWholeFile(path);
  return bytes ? ListFile::parse(*bytes) : ListFile{};
}

bool editListFile(const std::filesystem::path& path, const std::function<void(ListFile&)>& edit) {
  std::lock_guard guard(lockFor(path));
  ProcessLock processLock(path);
  FileRead read = readFileOrMissing(path);
  if (read.outcome == FileRead::Unreadable) return false;
  ListFile content = ListFile::parse(read.bytes);
  edit(content);
  return writeFileAtomically(path, content.serialise());
}

ListFile loadListFileLocked(const std::filesystem::path& path, const std::function<void()>& whileLocked) {
  std::lock_guard guard(lockFor(path));
  ProcessLock processLock(path);
  ListFile content = ListFile::parse(readFileOrMissing(path).bytes);
  if (whileLocked) whileLocked();
  return content;
}

ListEdit tryEditListFile(const std::filesystem::path& path, const std::function<void(ListFile&)>& edit) {
  std::unique_lock guard(lockFor(path), std::try_to_lock);
  if (!guard.owns_lock()) return ListEdit::Locked;
  ProcessLock processLock(path, false);
  if (processLock.busy()) return ListEdit::Locked;
  FileRead read = readFileOrMissing(path);
  if (read.outcome == FileRead::Unreadable) return ListEdit::Failed;
  ListFile content = ListFile::parse(read.bytes);
  edit(content);
  return writeFileAtomically(path, content.serialise()) ? ListEdit::Done : ListEdit::Failed;
}

bool replaceListFile(const std::filesystem::path& path, const ListFile& content) {
  std::lock_guard guard(lockFor(path));
  ProcessLock processLock(path);
  return writeFileAtomically(path, content.serialise());
}

}  // namespace gb
