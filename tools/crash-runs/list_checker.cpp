// Checks what a killed writer left in the data root: both list files read
// back byte for byte as written, every entry is whole, every reported entry
// is there, nothing lies outside the list folder, and a later write succeeds
// (no leftover temporary file is in its way). Prints one line of figures.
//
//   crash_list_checker <reports file>     ($GAMEBOX_HOME names the data root)
// Exit code 0 when every check holds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "base/host_settings.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/durable_file.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "crash_record.h"

namespace {

int failures = 0;

void fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

// The file as a whole: it serialises back to its own bytes, so no write was
// cut off, and each section holds a whole entry.
std::set<std::string> checkedSections(const std::filesystem::path& path, const char* ownKey) {
  std::set<std::string> ids;
  gb::FileRead read = gb::readFileOrMissing(path);
  if (read.outcome == gb::FileRead::Missing) return ids;
  if (read.outcome != gb::FileRead::Read) {
    fail(path.string() + " cannot be read");
    return ids;
  }
  gb::ListFile file = gb::ListFile::parse(read.bytes);
  if (file.serialise() != read.bytes) fail(path.string() + " does not read back as written");
  for (const std::string& id : file.sectionNames()) {
    const gb::GameRecord expected = gb::crash::recordFor(std::atoi(id.c_str()));
    if (file.value(id, gb::recordKeys.name) != expected.name || file.value(id, gb::recordKeys.address) != expected.address ||
        file.value(id, gb::recordKeys.rating) != expected.rating || file.value(id, ownKey).empty())
      fail(path.string() + ": section " + id + " is not whole");
    ids.insert(id);
  }
  return ids;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !std::getenv("GAMEBOX_HOME")) return 64;
  const std::set<std::string> favourites = checkedSections(gb::dataPath(gb::kFavouritesFile), gb::recordKeys.time);
  const std::set<std::string> history = checkedSections(gb::dataPath(gb::kHistoryFile), gb::recordKeys.playCount);

  std::ifstream reports(argv[1]);
  int reported = 0;
  for (std::string kind, id; reports >> kind >> id; ++reported) {
    const std::set<std::string>& present = kind == "F" ? favourites : history;
    if (!present.count(id)) fail("reported entry " + kind + " " + id + " is missing");
  }

  // Everything the writer made lies in the list folder: the two files and
  // the temporaries of writes that were cut off.
  const std::filesystem::path root = std::getenv("GAMEBOX_HOME");
  const std::filesystem::path folder = gb::dataPath(gb::kFavouritesFile).parent_path();
  auto countTemporaries = [&] {
    int temporaries = 0;
    std::error_code missing;  // a writer killed before its first write made nothing yet
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, missing)) {
      const std::filesystem::path& p = entry.path();
      if (p == folder || p == gb::dataPath(gb::kFavouritesFile) || p == gb::dataPath(gb::kHistoryFile)) continue;
      if (p.parent_path() == folder && p.filename().string().find(".tmp-") != std::string::npos) ++temporaries;
      else fail("unexpected file " + p.string());
    }
    return temporaries;
  };
  const int leftBehind = countTemporaries();

  // A later write is not tripped up by anything left behind, and clears it.
  const gb::GameRecord game = gb::crash::recordFor(0);
  if (!gb::addFavouriteEntry(game, gb::nowSeconds()) || !gb::recordPlay(game, gb::nowSeconds()))
    fail("a later write failed");
  const int afterLaterWrite = countTemporaries();
  if (afterLaterWrite != 0) fail("temporaries left after a later write");

  std::printf("reported %d, favourites %zu, history %zu, temporaries left by the kill %d, after a later write %d, "
              "failures %d\n",
              reported, favourites.size(), history.size(), leftBehind, afterLaterWrite, failures);
  return failures == 0 ? 0 : 1;
}
