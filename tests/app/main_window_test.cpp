// The main window's frame: skinned as a fixed-size top-level window without a
// maximise button, its title area left at the skin's default height.
#include "app/main_window.h"

#include "skin/skin_fixture.h"

namespace gb::test {
namespace {

using MainWindowTest = SkinTest;

TEST_F(MainWindowTest, AttachingThePagesSkinsAFixedFrameWithoutAMaximiseButton) {
  platform::WindowSpec spec;
  spec.rect = mainWindowRect;
  platform::WindowHandle window = platform::backend().createWindow(spec);

  attachPages(window);

  ASSERT_NE(SkinLookup::findWindow(window), -1);
  const SkinWindow& frame = record(window);
  EXPECT_EQ(frame.look.fixedSize, 1);
  EXPECT_EQ(frame.look.maximizeHidden, 1);
  EXPECT_EQ(frame.look.fixedPosition, 0);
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
