#pragma once
// List files: small INI files on GBK bytes (one "[section]" per game, then
// "key=value" lines), read and written by these rules:
//   - section names are listed in file order, keys kept in the order written;
//     a new section goes at the end, a new key at the end of its section;
//   - a value reads with its surrounding blanks trimmed and one pair of
//     surrounding quotes ("..." or '...') stripped;
//   - CR LF, a lone LF and a lone CR each end a line, also mixed in one
//     file (an editor may have saved it with CR alone); files are written
//     with CR LF;
//   - a missing or unreadable file reads as empty;
//   - a leading UTF-8 byte-order mark (left by an editor) is ignored, and
//     not written back: the files are GBK;
//   - names and keys match byte for byte (the program's names are digits and
//     fixed Chinese words, so case folding would only add GBK pitfalls).
// Look-ups by section name go through a hash table, so reading, editing and
// removing sections take time linear in the file's size.
// Lines that are neither a section header nor a key (comments, garbage) are
// kept as they stand. A name that appears twice is one section: the later
// copy's lines join the first, and the first value of a key wins.
//
// Every change is a locked read-modify-write of the whole file followed by an
// atomic replacement (durable_file.h), so threads and processes writing the
// same file do not lose each other's changes and a crash never leaves a
// half-written file. Between processes the lock is a file lock (flock) on
// the file's folder, held from the read to the rename.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gb {

class ListFile {
 public:
  static ListFile parse(std::string_view bytes);
  std::string serialise() const;

  std::vector<std::string> sectionNames() const;
  bool hasSection(std::string_view section) const { return find(section) != nullptr; }
  // The value, trimmed and unquoted as above; empty when absent.
  std::string value(std::string_view section, std::string_view key) const;
  // Creates the section and the key when missing. Line breaks in any of the
  // three texts become blanks, so a value can never start a line of its own.
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  void removeSection(std::string_view section);
  // Removes every section named in one pass over the file.
  void removeSections(const std::vector<std::string>& sections);

 private:
  struct Line {
    std::string key;    // trimmed; unused for a kept line
    std::string value;  // raw text after '=', or the whole kept line
    bool kept = false;  // a comment or garbage line, written back as it stands
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  Section* find(std::string_view name);
  const Section* find(std::string_view name) const;
  Section& append(std::string name);
  void reindex();

  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;  // name -> position
};

// The file's content; a missing or unreadable file gives an empty document.
ListFile loadListFile(const std::filesystem::path& path);

// Reads, edits and atomically rewrites the file while holding that file's lock.
// A missing file starts empty; creates the file's folder when missing. Returns
// false when the file is there but cannot be read (it is then left untouched,
// never replaced by the edit alone) or when the write failed; the file then
// keeps its old content.
[[nodiscard]] bool editListFile(const std::filesystem::path& path, const std::function<void(ListFile&)>& edit);

// The file's content as loadListFile gives it, read under the file's lock
// (waiting for it), with whileLocked run before the lock is let go: what
// it sees happened after every edit the content holds and before any it
// lacks.
ListFile loadListFileLocked(const std::filesystem::path& path, const std::function<void()>& whileLocked);

// How an edit that does not wait for the lock went.
enum class ListEdit { Done, Failed, Locked };

// As editListFile, but never waits for the file's lock: Locked (nothing read
// or written) while another thread or process holds it; Failed as
// editListFile's false.
[[nodiscard]] ListEdit tryEditListFile(const std::filesystem::path& path, const std::function<void(ListFile&)>& edit);

// Replaces the whole file (under its lock) in one write.
[[nodiscard]] bool replaceListFile(const std::filesystem::path& path, const ListFile& content);

}  // namespace gb
