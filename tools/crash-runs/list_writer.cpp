// Writes favourites and history entries through the program's own list-file
// code, one game after another, until it is killed. After each write has
// returned successfully it reports "F <id>" or "H <id>" on standard output
// with one unbuffered write, so a report out means the write was done.
//
//   crash_list_writer <first id>     ($GAMEBOX_HOME names the data root)
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "catalogue/record_files.h"
#include "crash_record.h"

namespace {

void report(char kind, int id) {
  std::string line = std::string(1, kind) + " " + std::to_string(id) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !std::getenv("GAMEBOX_HOME")) return 64;
  for (int n = std::atoi(argv[1]);; ++n) {
    const int id = n % gb::crash::kIdCount;
    const gb::GameRecord game = gb::crash::recordFor(id);
    if (!gb::addFavouriteEntry(game, gb::nowSeconds())) return 1;
    report('F', id);
    if (!gb::recordPlay(game, gb::nowSeconds())) return 1;
    report('H', id);
  }
}
