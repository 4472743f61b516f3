#pragma once
// The newest page opened on the test's host, with readers for its pager and
// tiles and clicks at their places.
#include <memory>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/newest_page.h"
#include "pages/pagers.h"
#include "pages/page_controls.h"
#include "pages/picture_grid.h"

namespace gb::test {

class NewestPageTest : public PageTest {
 protected:
  void closePages() override { page.reset(); }

  // A fresh newest cache (written at kFixedNow) holding games.
  void writeFreshCache(const RecordList& games) {
    ASSERT_TRUE(writeCacheFile(cachePath(kNewestCacheFile), games, kFixedNow));
  }
  static PageOptions clockAt(std::int64_t now) {
    return {.clock = [now] { return now; }};
  }

  // Opens the page, shows it as a tab and waits until its load has ended.
  void openAndLoad(PageOptions options = clockAt(kFixedNow)) {
    openPage(std::move(options));
    ASSERT_TRUE(pumpUntil([&] { return page->workerIdle(); })) << "the load did not end";
  }
  void openPage(PageOptions options = clockAt(kFixedNow)) {
    page = NewestPage::open(host, *player, std::move(options));
    ASSERT_NE(page->window(), 0u);
    attachAndShow(page->window());
  }

  // Button position 1-13, as the pager routine receives it.
  void clickPager(int position) {
    const Button& button = record(page->window()).controls.buttons.at(static_cast<std::size_t>(position - 1));
    headless->click(page->window(), centreX(button.box), centreY(button.box));
    ASSERT_TRUE(pumpUntil([&] { return !page->busy(); }));
  }
  void clickTile(int tile) {
    headless->click(page->window(), centreX(tilePictureBox(tile)), centreY(tilePictureBox(tile)));
  }

  std::vector<std::string> numberCaptions() {
    std::vector<std::string> captions;
    for (int k = 1; k <= kNumberButtons; ++k)
      captions.push_back(ControlAccess::getButtonCaption(page->window(), page->pagerButtons().at(4 + k - 1)));
    return captions;
  }
  // The number buttons (1-9) drawn in the current page's colour; every other
  // one must be grey.
  std::vector<int> highlightedNumbers() {
    std::vector<int> highlighted;
    const std::vector<Button>& buttons = record(page->window()).controls.buttons;
    for (int k = 1; k <= kNumberButtons; ++k) {
      const Colour colour = buttons.at(static_cast<std::size_t>(4 + k - 1)).style.colourNormal;
      if (colour == kHighlightTextColour)
        highlighted.push_back(k);
      else
        EXPECT_EQ(colour, kPlainTextColour) << "number button " << k;
    }
    return highlighted;
  }

  bool inUse(int tile) { return isPictureFramed(page->window(), tile); }
  std::string tileCaptionText(int tile) {
    return ControlAccess::getLabelCaption(page->window(),
                                          page->tiles().captions.at(static_cast<std::size_t>(tile - 1)));
  }
  PictureBytes tilePicture(int tile) {
    return ControlAccess::getPicture(page->window(), page->tiles().pictures.at(static_cast<std::size_t>(tile - 1)));
  }
  // Tiles in use, in order.
  std::vector<int> tilesInUse() {
    std::vector<int> used;
    for (int tile = 1; tile <= kTileCount; ++tile)
      if (inUse(tile)) used.push_back(tile);
    return used;
  }

  std::unique_ptr<NewestPage> page;
};

inline std::vector<int> range(int first, int last) {
  std::vector<int> values;
  for (int i = first; i <= last; ++i) values.push_back(i);
  return values;
}

inline std::vector<std::string> captionsOf(const std::vector<int>& pages) {
  std::vector<std::string> captions;
  for (int p : pages) captions.push_back(p >= 1 ? std::to_string(p) : std::string());
  return captions;
}

}  // namespace gb::test
