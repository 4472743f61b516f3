#pragma once
// What the catalogue index is rebuilt from when its database is missing or
// broken: the list files and caches the program keeps anyway. They are only
// read; the index never writes a list file.
#include <functional>
#include <vector>

#include "catalogue/indexed_game.h"
#include "catalogue/list_file.h"

namespace gb {

// The history file, read under its lock; whileLocked runs before the lock
// is let go (loadListFileLocked).
ListFile readHistoryLocked(const std::function<void()>& whileLocked);

// One change per file, oldest knowledge first so that the order of the
// rebuilt index follows it: the hot caches and the newest cache by their
// fetch times, then the favourites, then the play history with its plays in
// the order of their times ("最后") and its play times ("时长"). Missing
// files give no change.
std::vector<IndexChange> changesFromListFiles(const ListFile& history);

// The plays of the history file that the index lacks: games it does not
// know, or whose "最后" is later than the last play it holds (a write that
// another copy's lock or a full disk kept out of the database), oldest
// first; and the play time ("时长") the history holds beyond the index's.
IndexChange playsMissingFrom(const KnownGame& known, const ListFile& history);

}  // namespace gb
