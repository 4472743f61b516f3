// The main window's frame: skinned as a fixed-size top-level window without a
// maximise button, its title area left at the skin's default height.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "skin/skin_lookup.h"
#include "skin/skin_registry.h"

namespace gb::test {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::installBackend(std::make_unique<platform::HeadlessBackend>());
    skinRegistry().clear();
  }
  void TearDown() override {
    skinRegistry().clear();
    platform::installBackend(nullptr);
  }
};

TEST_F(MainWindowTest, AttachingThePagesSkinsAFixedFrameWithoutAMaximiseButton) {
  platform::WindowSpec spec;
  spec.rect = mainWindowRect;
  platform::WindowHandle window = platform::backend().createWindow(spec);

  attachPages(window);

  int index = SkinLookup::findWindow(window);
  ASSERT_NE(index, -1);
  const SkinWindow& frame = skinRegistry().at(index);
  EXPECT_EQ(frame.look.fixedSize, 1);
  EXPECT_EQ(frame.look.maximizeHidden, 1);
  EXPECT_EQ(frame.look.notMovable, 0);
  EXPECT_EQ(frame.look.titleHeight, kDefaultTitleHeight);
  EXPECT_EQ(frame.titleButton(1).state, 0);   // minimise
  EXPECT_EQ(frame.titleButton(2).state, -1);  // maximise, hidden
  EXPECT_EQ(frame.titleButton(3).state, 0);   // close
  // The hidden maximise button leaves no gap: minimise sits beside close.
  EXPECT_EQ(frame.titleButton(1).box.left, mainWindowRect.width - 67);
  EXPECT_EQ(frame.titleButton(3).box.left, mainWindowRect.width - 39);
}

}  // namespace
}  // namespace gb::test
