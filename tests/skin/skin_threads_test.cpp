// A worker thread builds and paints controls while the UI thread handles
// input: every engine call of the worker runs on the UI thread, so the
// registry sees one thread only (the ThreadSanitizer build checks this).
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "skin/skin_lookup.h"
#include "skin/skin_painter.h"
#include "skin_fixture.h"

namespace gb::test {
namespace {

using SkinThreadsTest = SkinTest;

TEST_F(SkinThreadsTest, WorkerAddsAndPaintsControlsWhileTheUiThreadHandlesInput) {
  const WindowHandle window = makeSkinned(640, 480);
  constexpr int kRounds = 60;
  std::atomic<bool> done{false};
  std::vector<std::string> names;  // the worker's own, read after join

  std::thread worker([&] {
    for (int i = 0; i < kRounds; ++i) {
      const Box box{10 + i, 90 + i, 120, 24};
      names.push_back(SkinManager::addLabel(window, box, "label", {.background = 0xFFFFFF}));
      names.push_back(SkinManager::addButton(window, {300, 90 + i, 79, 30}, "OK"));
      names.push_back(SkinManager::addTile(window, {10, 200, 326, 90}, {}, "a", "b", "c"));
      const int index = SkinLookup::findWindow(window);
      SkinPainter::paintLabel(index, SkinLookup::findLabel(index, names[names.size() - 3]));
      SkinPainter::paintButton(index, SkinLookup::findButton(index, names[names.size() - 2]));
      if (i % 10 == 0) SkinPainter::composeWindow(index);
    }
    done = true;
    platform::backend().wake();
  });

  int step = 0;
  while (!done) {
    headless->dispatchPending();
    const int x = 10 + step % 400, y = 90 + step % 100;
    headless->sendMouse(window, msg::MouseMove, x, y);
    if (step % 7 == 0) headless->click(window, x, y);
    if (step % 13 == 0) platform::backend().invalidate(window);
    ++step;
  }
  worker.join();
  headless->dispatchPending();

  const SkinWindow& w = record(window);
  EXPECT_EQ(w.controls.labels.size(), static_cast<std::size_t>(kRounds));
  EXPECT_EQ(w.controls.buttons.size(), static_cast<std::size_t>(kRounds));
  EXPECT_EQ(w.controls.tiles.size(), static_cast<std::size_t>(kRounds));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_FALSE(w.draw.empty()) << "the worker's composition left its background";
}

}  // namespace
}  // namespace gb::test
