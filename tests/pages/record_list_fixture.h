#pragma once
// What the tests of the record-list pages (history, favourites, search)
// share: the page under test, its tiles as shown, and the clicks a user
// makes on its pager and tiles.
#include <memory>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/pagers.h"
#include "pages/record_list_page.h"

namespace gb::test {

template <class Page>
class RecordListTest : public PageTest {
 protected:
  const Tile& tile(int slot) { return record(page->window()).controls.tiles.at(static_cast<std::size_t>(slot - 1)); }
  std::vector<std::string> tileTexts(int slot) {
    return {tile(slot).firstText, tile(slot).secondText, tile(slot).thirdText};
  }
  std::vector<std::string> shownNames() {
    std::vector<std::string> names;
    for (int slot = 1; slot <= kListTilesPerPage; ++slot) names.push_back(tile(slot).firstText);
    return names;
  }
  // Clicks a pager button and waits until the fill it asked for has ended.
  void clickPager(int position) {
    const Box box = fivePagerButtonBox(position);
    headless->click(page->window(), centreX(box), centreY(box));
    settle();
  }
  // Dispatches events until no fill runs on the page's loading thread (a page
  // that has one); the page may be gone meanwhile.
  void settle() {
    if constexpr (requires(const Page& p) { p.workerIdle(); }) {
      ASSERT_TRUE(pumpUntil([&] { return !page || page->workerIdle(); })) << "the fill did not end";
    }
  }
  // Well inside the tile, clear of its picture.
  void clickTile(int slot) {
    const Box box = listTileBox(slot);
    headless->click(page->window(), box.left + 250, box.top + 20);
  }

  std::unique_ptr<Page> page;
};

}  // namespace gb::test
