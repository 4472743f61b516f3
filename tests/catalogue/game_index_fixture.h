#pragma once
// A catalogue index opened on a private data root, closed after each test,
// and small helpers to make records and read results.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/game_index.h"
#include "fixtures.h"

namespace gb::testing {

inline GameRecord game(const std::string& id, const std::string& name, const std::string& type = "") {
  GameRecord r;
  r.id = id;
  r.name = name;
  r.iconUrl = "http://pic.test/img/" + id + "_75.jpg";
  r.pictureUrl = "http://pic.test/img/" + id + "_300.jpg";
  r.rating = "3";
  r.address = "http://pic.test/flash/" + id + ".swf";
  r.type = type;
  return r;
}

inline std::vector<std::string> ids(const FoundGames& found) {
  std::vector<std::string> result;
  for (const GameRecord& r : found.games) result.push_back(r.id);
  return result;
}

// The ids a query finds, in order, once every queued write is done.
inline std::vector<std::string> foundIds(std::string_view query, std::size_t limit = 40) {
  waitForGameIndex();
  return ids(findGames(query, limit));
}

class GameIndexTest : public DataRootTest {
 protected:
  void TearDown() override {
    closeGameIndex();
    DataRootTest::TearDown();
  }
  // Closes and opens the index again, as a restart of the program would.
  void reopen() {
    closeGameIndex();
    openGameIndex();
    waitForGameIndex();
  }
};

}  // namespace gb::testing
