// Screenshots of composed windows, written as test artefacts for a person to
// look at, with checks of what every screenshot must show.
#include <gtest/gtest.h>

#include "painter_fixture.h"
#include "painter_scenes.h"

namespace gb::test {
namespace {

using ScreenshotTest = PainterTest;

// No mouse input is used here: the states are written straight into the records and compose() then
// draws them, so each change has to come before it.
TEST_F(ScreenshotTest, MainWindowWithTabsAndTheNewestGrid) {
  makeWindow(800, 550, "游戏盒子 - 最新游戏");
  addMainTabs(hwnd);
  window().controls.tabs[0].state = kStateSelected;
  window().controls.tabs[1].state = kStateHover;
  addNewestGrid(hwnd, 81);
  window().titleButton(kCloseButton).state = kStateHover;
  compose();
  EXPECT_FALSE(writeArtefact(surface(), "painter_main_window").empty());
  EXPECT_GT(dark({10, 81 + 90, 77, 20}, 140), 5) << "a caption under the first thumbnail";
  // The fifth tab ends at 18 + 62 = 80, one pixel above the 81 handed to addNewestGrid.
  EXPECT_EQ(window().controls.tabs[4].box, (Box{253, 18, 62, 62}));
}

TEST_F(ScreenshotTest, TilesButtonsAndSimpleControlsInEveryState) {
  makeWindow(800, 550, "全部游戏");
  const char* types[] = {"动作", "益智", "射击", "体育", "棋牌", "冒险", "休闲", "策略"};
  for (int i = 0; i < 8; ++i) {
    TileOptions options;
    options.state = i % 3;
    const std::string& name = gameNames()[static_cast<std::size_t>(i)];
    // Two columns 336 apart and rows 100 apart leave 10 pixels between tiles of 326 by 90: i = 5
    // gives column 1, row 2, so left 346 and top 290.
    SkinManager::addTile(hwnd, {10 + (i % 2) * 336, 90 + (i / 2) * 100, 326, 90}, thumbnail(i + 3), name,
                         std::string("类型: ") + types[i], "评分: " + std::to_string(3 + i % 3) + " 星", options);
  }
  const int states[] = {kStateNormal, kStateHover, kStatePressed, kStateDisabled};
  const char* captions[] = {"正常", "悬停", "按下", "禁用"};
  for (int i = 0; i < 4; ++i) {
    ButtonOptions options;
    options.state = states[i];
    SkinManager::addButton(hwnd, {690, 90 + i * 40, 79, 30}, captions[i], options);
  }
  LabelOptions bordered;
  bordered.bordered = 1;
  bordered.background = 0xFFFFFF;
  SkinManager::addLabel(hwnd, {10, 500, 300, 24}, "带边框的标签 Label", bordered);
  PictureOptions framed;
  framed.framed = 1;
  SkinManager::addPicture(hwnd, {690, 260, 90, 68}, thumbnail(11), framed);
  EditOptions edit;
  edit.dropSeparator = 1;
  SkinManager::addEdit(hwnd, {330, 500, 200, 24}, "", edit);
  // The frame spans 684 to 786 and 84 to 254, so it encloses the four buttons, which end at 769
  // and 240, and stops above the picture at 260.
  SkinManager::addFrameRect(hwnd, {684, 84, 102, 170});
  compose();
  EXPECT_FALSE(writeArtefact(surface(), "painter_tiles_and_buttons").empty());
  EXPECT_GT(dark({10 + 85, 90 + 6, 100, 14}, 140), 5) << "the first tile's name";
}

}  // namespace
}  // namespace gb::test
