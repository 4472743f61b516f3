// Skinning windows and building control records.
#include "skin/skin_manager.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "skin/builtin_pictures.h"
#include "skin_fixture.h"

namespace gb::test {
namespace {

using SkinManagerTest = SkinTest;

// Zero and empty stand for "not given", so a title colour of 0 turns into 0xEFEFEC and not black.
// The client picture, unlike the title picture, has no default and stays empty.
TEST_F(SkinManagerTest, AllZeroLookAndDefaultsTakeTheEngineDefaults) {
  const WindowHandle window = makeSkinned(600, 400);
  const SkinWindow& w = record(window);
  EXPECT_EQ(w.hwnd, window);
  EXPECT_EQ(w.sizeState, kSizeNormal);
  EXPECT_EQ(w.look.titleHeight, 80);
  EXPECT_EQ(w.look.titleColour, 0xEFEFEC);
  EXPECT_EQ(w.look.backgroundColour, 0xEFEFEC);
  EXPECT_EQ(w.look.titlePicture, builtinPicture(BuiltinPicture::TitleBanner));
  EXPECT_FALSE(w.look.titlePicture.empty());
  EXPECT_TRUE(w.look.clientPicture.empty());

  const WindowDefaults& d = w.defaults;
  EXPECT_EQ(d.fontSize, 12);
  EXPECT_EQ(d.fontFace, "宋体");
  EXPECT_EQ(d.textColour, 0x606060);
  EXPECT_EQ(d.textAlpha, 250);
  EXPECT_EQ(d.borderColour, rgb(168, 168, 168));
  EXPECT_EQ(d.borderAlpha, 155);
  EXPECT_EQ(d.borderWidth, 1);
  EXPECT_EQ(d.fillAlpha, 250);
  EXPECT_EQ(d.opacity, 255);

  // The buttons are packed from the right edge: close is 39 wide and starts at 561, maximize is 28
  // wide and ends there, starting at 533, and minimize ends at 533, starting at 505.
  EXPECT_EQ(w.titleButton(kMinimizeButton).box, (Box{600 - 95, -1, 28, 20}));
  EXPECT_EQ(w.titleButton(kMaximizeButton).box, (Box{600 - 67, -1, 28, 20}));
  EXPECT_EQ(w.titleButton(kCloseButton).box, (Box{600 - 39, -1, 39, 20}));
  for (int number = 1; number <= 3; ++number) {
    const TitleButton& b = w.titleButton(number);
    EXPECT_EQ(b.state, kStateNormal);
    EXPECT_FALSE(b.normal.empty() || b.hover.empty() || b.pressed.empty()) << number;
  }
  EXPECT_EQ(w.titleButton(kCloseButton).hover, builtinPicture(BuiltinPicture::CloseHover));
  EXPECT_TRUE(w.draw.empty());
  EXPECT_EQ(w.drag.dragging, 0);
  EXPECT_EQ(w.drag.lastPoint, (Point{0, 0}));
}

TEST_F(SkinManagerTest, GivenLookAndDefaultsAreKept) {
  WindowLook look;
  look.titlePicture = "own bytes";
  look.titleHeight = 22;
  look.titleColour = 0x123456;
  look.backgroundColour = 0x010203;
  look.captionHidden = 1;
  look.ownerValue = 77;
  // Defaults are filled in field by field, so setting these three leaves the others to the engine:
  // a text alpha of 0 still becomes 250.
  WindowDefaults defaults;
  defaults.fontSize = 20;
  defaults.fontFace = "Sans";
  defaults.opacity = 128;
  const SkinWindow& w = record(makeSkinned(300, 200, kWindowTopLevel, look, defaults));
  EXPECT_EQ(w.look.titlePicture, "own bytes");
  EXPECT_EQ(w.look.titleHeight, 22);
  EXPECT_EQ(w.look.titleColour, 0x123456);
  EXPECT_EQ(w.look.backgroundColour, 0x010203);
  EXPECT_EQ(w.look.captionHidden, 1);
  EXPECT_EQ(w.look.ownerValue, 77);
  EXPECT_EQ(w.defaults.fontSize, 20);
  EXPECT_EQ(w.defaults.fontFace, "Sans");
  EXPECT_EQ(w.defaults.opacity, 128);
  EXPECT_EQ(w.defaults.textAlpha, 250) << "the zero fields still take defaults";
}

// The page kind overrides the look: the five flags end up as 1 though the look leaves them unset.
// captionHidden is 1 only because this caller asked for it.
TEST_F(SkinManagerTest, PageWindowIsFixedUnmovableAndHasNoTitleButtons) {
  WindowLook look;
  look.captionHidden = 1;
  const SkinWindow& w = record(makeSkinned(380, 250, kWindowPage, look));
  EXPECT_EQ(w.kind, kWindowPage);
  EXPECT_EQ(w.look.fixedSize, 1);
  EXPECT_EQ(w.look.minimizeHidden, 1);
  EXPECT_EQ(w.look.maximizeHidden, 1);
  EXPECT_EQ(w.look.closeHidden, 1);
  EXPECT_EQ(w.look.fixedPosition, 1);
  EXPECT_EQ(w.look.captionHidden, 1);
  EXPECT_EQ(w.look.borderHidden, 0) << "only the five page flags are forced";
  for (int number = 1; number <= 3; ++number) {
    const TitleButton& b = w.titleButton(number);
    EXPECT_EQ(b.state, kStateHidden);
    EXPECT_TRUE(b.normal.empty() && b.hover.empty() && b.pressed.empty());
  }
}

TEST_F(SkinManagerTest, HiddenTitleButtonsLeaveNoGap) {
  struct Case {
    int minimizeHidden, maximizeHidden, closeHidden;
    int minimizeLeft, maximizeLeft;  // from the right edge W
  };
  // A hidden button gives up its width to those left of it. Without close, maximize moves by 39
  // from -67 to -28 and minimize from -95 to -56; without maximize, minimize moves by 28 to -67.
  // Hiding minimize moves nothing, as no button stands left of it. A hidden maximize still gets a
  // left, the edge where the next button begins: -39, or 0 when close is hidden too.
  const Case cases[] = {
      {0, 0, 0, -95, -67},
      {0, 0, 1, -56, -28},
      {0, 1, 0, -67, -39},
      {0, 1, 1, -28, 0},
      {1, 0, 0, -95, -67},
  };
  for (const Case& c : cases) {
    WindowLook look;
    look.minimizeHidden = c.minimizeHidden;
    look.maximizeHidden = c.maximizeHidden;
    look.closeHidden = c.closeHidden;
    const SkinWindow& w = record(makeSkinned(500, 300, kWindowTopLevel, look));
    SCOPED_TRACE(testing::Message() << c.minimizeHidden << c.maximizeHidden << c.closeHidden);
    EXPECT_EQ(w.titleButton(kMinimizeButton).box.left, 500 + c.minimizeLeft);
    EXPECT_EQ(w.titleButton(kMaximizeButton).box.left, 500 + c.maximizeLeft);
    EXPECT_EQ(w.titleButton(kCloseButton).box.left, 500 - 39);
    EXPECT_EQ(w.titleButton(kMinimizeButton).state, c.minimizeHidden ? kStateHidden : kStateNormal);
    EXPECT_EQ(w.titleButton(kMaximizeButton).state, c.maximizeHidden ? kStateHidden : kStateNormal);
    EXPECT_EQ(w.titleButton(kCloseButton).state, c.closeHidden ? kStateHidden : kStateNormal);
  }
}

TEST_F(SkinManagerTest, ResizingLaysOutTitleButtonsAndPagesAgain) {
  const WindowHandle host = makeSkinned(800, 550);
  const WindowHandle page = makePlainWindow(380, 250);
  SkinManager::addTabPage(host, "page", {}, {}, page);

  // No layout function is called here: moving the window has to be enough.
  platform::backend().moveWindow(host, {50, 40, 700, 500}, true);

  EXPECT_EQ(record(host).titleButton(kCloseButton).box.left, 700 - 39);
  EXPECT_EQ(record(host).titleButton(kMinimizeButton).box.left, 700 - 95);
  // The page leaves one pixel free at the left, right and bottom and 81 at the top: 700 - 2 = 698
  // wide and 500 - 81 - 1 = 418 high.
  EXPECT_EQ(headless->localRect(page), (platform::Rect{1, 81, 698, 418}));
}

TEST_F(SkinManagerTest, SkinnedWindowKeepsItsPreviousProcedure) {
  int previousCalls = 0, routineCalls = 0;
  // The window's own procedure answers User with 42, a value that can only reach the sender if the
  // skin procedure passes the message on and returns the result unchanged.
  const WindowHandle window = makePlainWindow(300, 200, [&](WindowHandle h, std::uint32_t m, std::uintptr_t w,
                                                            std::intptr_t l) -> std::intptr_t {
    if (m == msg::User) return ++previousCalls, 42;
    return platform::backend().defaultWindowProc(h, m, w, l);
  });
  SkinManager::skinWindow(window, kWindowTopLevel, {}, {},
                          {.onMessage = [&](WindowHandle h, std::uint32_t m, std::uintptr_t, std::intptr_t) {
                            if (h == window && m == msg::User) ++routineCalls;
                          }});
  EXPECT_EQ(platform::backend().sendMessage(window, msg::User, 0, 0), 42);
  EXPECT_EQ(previousCalls, 1);
  EXPECT_EQ(routineCalls, 1);

  // Skinned twice: the second record is never reached, and messages still end
  // in the window's own procedure instead of going round the skin procedure.
  SkinManager::skinWindow(window, kWindowTopLevel, {}, {});
  EXPECT_EQ(platform::backend().sendMessage(window, msg::User, 0, 0), 42);
  EXPECT_EQ(previousCalls, 2);
  // Removing by index drops one record and leaves the window skinned, so this exercises the
  // previous procedure saved in the second record.
  ASSERT_TRUE(SkinLookup::removeWindow(1));  // now the second record answers
  EXPECT_EQ(platform::backend().sendMessage(window, msg::User, 0, 0), 42);
  EXPECT_EQ(previousCalls, 3);
  // Adds a second record again, so that the destruction below has two to remove and a search that
  // stopped at the first would leave one behind.
  SkinManager::skinWindow(window, kWindowTopLevel, {}, {});
  platform::backend().destroyWindow(window);
  EXPECT_EQ(skinRegistry().size(), 0) << "both records go with the window";
}

// For a label, black and "no background" differ: a given 0 is stored as black, and -1 stands for
// none. That is unlike the colours of a look, where 0 takes the default.
TEST_F(SkinManagerTest, LabelBackgroundIsNoneUnlessGivenAndRoutinesAreNeverEmpty) {
  const WindowHandle window = makeSkinned(300, 200);
  SkinManager::addLabel(window, {1, 2, 30, 40}, "plain");
  SkinManager::addLabel(window, {1, 2, 30, 40}, "black", {.background = 0});
  const std::vector<Label>& labels = record(window).controls.labels;
  EXPECT_EQ(labels[0].background, -1);
  EXPECT_EQ(labels[1].background, 0);
  EXPECT_EQ(labels[0].box, (Box{1, 2, 30, 40}));
  EXPECT_EQ(labels[0].caption, "plain");
  labels[0].onClick(1, 1, 0);  // do-nothing routines, callable
  labels[0].onHover(1, 1, 0);
  const SkinWindow& w = record(window);
  // Calling them is the check: events for which no routine was given hold one that does nothing,
  // so the code that raises them need not test first.
  w.events.onMessage(window, 0, 0, 0);
  w.events.onPaint(1, nullptr);
  w.events.onTitleButton(1, 1, 0);
  // This slot is the exception, so it has to be tested before it is called.
  EXPECT_FALSE(w.events.ownerRoutine) << "the owner's slot starts empty";
}

TEST_F(SkinManagerTest, AddOperationsStoreWhatTheyAreGiven) {
  const WindowHandle window = makeSkinned(300, 200);
  int clicks = 0;
  TextStyle style;
  style.face = "Serif";
  style.offset = {3, 4};
  ImageSet images;
  images.hover = "hover bytes";
  const std::string name = SkinManager::addButton(
      window, {5, 6, 79, 30}, "OK",
      {.onClick = [&](int, int, int) { ++clicks; }, .state = kStateDisabled, .images = images, .style = style,
       .borderColour = 0x0000FF, .naturalSize = 1});
  style.face = "changed";  // the record holds its own copy
  const Button& b = record(window).controls.buttons.at(0);
  EXPECT_EQ(b.name, name);
  EXPECT_EQ(b.caption, "OK");
  EXPECT_EQ(b.style.face, "Serif");
  EXPECT_EQ(b.style.offset, (Point{3, 4}));
  EXPECT_EQ(b.images.hover, "hover bytes");
  EXPECT_EQ(b.state, kStateDisabled);
  EXPECT_EQ(b.naturalSize, 1);
  EXPECT_EQ(b.borderColour, 0x0000FF);
  b.onClick(1, 1, 0);
  EXPECT_EQ(clicks, 1);

  SkinManager::addPicture(window, {1, 1, 25, 25}, "png", {.framed = 1, .mouseTransparent = 1, .draggable = 1});
  const PictureBox& p = record(window).controls.pictures.at(0);
  EXPECT_EQ(p.picture, "png");
  EXPECT_EQ(p.framed, 1);
  EXPECT_EQ(p.mouseTransparent, 1);
  EXPECT_EQ(p.draggable, 1);
}

TEST_F(SkinManagerTest, TileBorderFollowsTheNoBorderOption) {
  const WindowHandle window = makeSkinned(300, 200);
  SkinManager::addTile(window, {0, 0, 326, 90}, "pic", "one", "two", "three");
  // Bordered is the default, so the first two tiles agree; the option is a bool but the record
  // keeps 1 or 0.
  SkinManager::addTile(window, {0, 0, 326, 90}, {}, "", "", "", {.bordered = true});
  SkinManager::addTile(window, {0, 0, 326, 90}, {}, "", "", "", {.bordered = false, .state = 2, .tag = "key"});
  const std::vector<Tile>& tiles = record(window).controls.tiles;
  EXPECT_EQ(tiles[0].bordered, 1);
  EXPECT_EQ(tiles[1].bordered, 1);
  EXPECT_EQ(tiles[2].bordered, 0);
  EXPECT_EQ(tiles[0].fillNormal, 0xFFFFFF);
  EXPECT_EQ(tiles[0].fillHover, 0xECECEC);
  EXPECT_EQ(tiles[0].fillSelected, rgb(215, 215, 215));
  EXPECT_EQ(tiles[0].secondText, "two");
  EXPECT_EQ(tiles[2].state, 2);
  EXPECT_EQ(tiles[2].tag, "key");
}

// The window's border serves only where the option is missing. A missing colour therefore differs
// from a given 0, so black can be asked for here, though in WindowDefaults a border colour of 0
// means not given.
TEST_F(SkinManagerTest, FrameRectTakesTheWindowBorderUnlessGiven) {
  WindowDefaults defaults;
  defaults.borderColour = 0x112233;
  defaults.borderWidth = 3;
  const WindowHandle window = makeSkinned(300, 200, kWindowTopLevel, {}, defaults);
  SkinManager::addFrameRect(window, {1, 1, 10, 10});
  SkinManager::addFrameRect(window, {1, 1, 10, 10}, {.filled = 1, .outlineColour = 0, .outlineWidth = 2});
  const std::vector<FrameRect>& frames = record(window).shapes.frameRects;
  EXPECT_EQ(frames[0].outlineColour, 0x112233);
  EXPECT_EQ(frames[0].outlineWidth, 3);
  EXPECT_EQ(frames[1].outlineColour, 0) << "a given black outline stays black";
  EXPECT_EQ(frames[1].outlineWidth, 2);
  EXPECT_EQ(frames[1].filled, 1);
}

TEST_F(SkinManagerTest, EditChildSitsInsideTheBoxByItsType) {
  struct Case {
    int type, height, fontSize;
    platform::Rect child;  // relative to the box's left and top
    platform::EditKind kind;
  };
  // The child is inset by 2 at the left and right, so 100 leaves 96. On one line its top is half
  // the box height less half the font size, and it ends one pixel above the box's bottom: for 24
  // and 12 that is 12 - 6 = 6 and 24 - 6 - 1 = 17; for 30 and 20 it is 15 - 10 = 5 and 24. Several
  // lines are inset by 2 all round, giving 90 - 4 = 86.
  const Case cases[] = {
      {kEditSingleLine, 24, 12, {2, 6, 96, 17}, platform::EditKind::SingleLine},
      {kEditSingleLine, 24, 0, {2, 6, 96, 17}, platform::EditKind::SingleLine},  // window default 12
      {kEditSingleLine, 24, 13, {2, 5, 96, 18}, platform::EditKind::SingleLine},  // 12 - 6.5 cut to 5
      {kEditPassword, 30, 20, {2, 5, 96, 24}, platform::EditKind::Password},
      {kEditMultiLine, 90, 12, {2, 2, 96, 86}, platform::EditKind::MultiLine},
  };
  const WindowHandle window = makeSkinned(400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.height << " " << c.fontSize);
    const std::string name =
        SkinManager::addEdit(window, {40, 27, 100, c.height}, "text", {.type = c.type, .fontSize = c.fontSize});
    // The cases share one window, so the newest edit is the last. The next addEdit may move the
    // vector, so the reference serves this pass only.
    const EditBox& edit = record(window).controls.edits.back();
    EXPECT_EQ(edit.name, name);
    ASSERT_NE(edit.child, 0u);
    EXPECT_EQ(headless->parent(edit.child), window);
    EXPECT_EQ(headless->localRect(edit.child),
              (platform::Rect{40 + c.child.left, 27 + c.child.top, c.child.width, c.child.height}));
    EXPECT_EQ(headless->editText(edit.child), "text");
    const auto info = headless->editInfo(edit.child);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, c.kind);
    EXPECT_EQ(info->fontFace, "宋体");
    EXPECT_EQ(info->fontSize, c.fontSize ? c.fontSize : 12);
  }
}

TEST_F(SkinManagerTest, EditTakesTheWindowColoursAndItsOptions) {
  WindowLook look;
  look.backgroundColour = 0x445566;
  const WindowHandle window = makeSkinned(400, 300, kWindowTopLevel, look);
  // Without options the edit is framed, its fill follows the window's background and its text the
  // window's default colour, here the engine's 0x606060.
  SkinManager::addEdit(window, {0, 0, 100, 24}, "");
  SkinManager::addEdit(window, {0, 0, 100, 24}, "",
                       {.readOnly = true, .centred = true, .dropSeparator = 1, .framed = false,
                        .frameColour = 0x0000FF, .background = 0xFFFFFF, .textColour = 0x00FF00,
                        .fontFace = "Mono"});
  SkinManager::addEdit(window, {0, 0, 100, 24}, "", {.type = 3});
  const std::vector<EditBox>& edits = record(window).controls.edits;
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[0].framed, 1);
  EXPECT_EQ(edits[0].fillColour, 0x445566);
  EXPECT_EQ(edits[0].textColour, 0x606060);
  EXPECT_EQ(edits[1].framed, 0);
  EXPECT_EQ(edits[1].dropSeparator, 1);
  EXPECT_EQ(edits[1].frameColour, 0x0000FF);
  EXPECT_EQ(edits[1].fillColour, 0xFFFFFF);
  EXPECT_EQ(edits[1].textColour, 0x00FF00);
  // Read-only, centring and the font face are read from the child, which shows that the options
  // reach the control itself and not only the record.
  const auto info = headless->editInfo(edits[1].child);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->readOnly);
  EXPECT_TRUE(info->centred);
  EXPECT_EQ(info->fontFace, "Mono");
  EXPECT_EQ(info->backgroundColour, 0xFFFFFFu);
  EXPECT_EQ(info->textColour, 0x00FF00u);
  EXPECT_EQ(edits[2].child, 0u) << "an unknown edit type makes no child";
  // Three records but two children: code that walks the edits has to expect a child of 0.
  EXPECT_EQ(headless->children(window).size(), 2u);
}

TEST_F(SkinManagerTest, SetEditFontDefaultsToTwentyPixelsAndRefusesNonWindows) {
  const WindowHandle window = makeSkinned(400, 300);
  SkinManager::addEdit(window, {0, 0, 100, 24}, "");
  const WindowHandle child = record(window).controls.edits[0].child;
  // Size 0 means 20 here, while addEdit turns 0 into the window's font size. Italic is left out so
  // that a mix-up of the style flags would show.
  EXPECT_TRUE(SkinManager::setEditFont(child, {.face = "Sans", .size = 0, .bold = true, .underline = true}));
  const auto info = headless->editInfo(child);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->fontFace, "Sans");
  EXPECT_EQ(info->fontSize, 20);
  EXPECT_TRUE(info->bold);
  EXPECT_TRUE(info->underline);
  EXPECT_FALSE(info->italic);
  EXPECT_FALSE(SkinManager::setEditFont(0, {.face = "Sans"}));
}

TEST_F(SkinManagerTest, TabPageMakesThePageAHiddenChildBelowTheTitleArea) {
  const WindowHandle host = makeSkinned(800, 550);
  const WindowHandle page = makePlainWindow(380, 250);
  TextStyle style;
  style.size = 14;
  const std::string name = SkinManager::addTabPage(host, "最新游戏", "icon", style, page);
  ASSERT_NE(name, "-1");
  EXPECT_EQ(headless->parent(page), host);
  EXPECT_FALSE(headless->isVisible(page));
  // The page's own 380 by 250 is discarded: it fills the host below the title, 800 - 2 = 798 by
  // 550 - 81 - 1 = 468, from (1, 81).
  EXPECT_EQ(headless->localRect(page), (platform::Rect{1, 81, 798, 468}));

  const TabPage& tab = record(host).controls.tabs.at(0);
  EXPECT_EQ(tab.name, name);
  EXPECT_EQ(tab.caption, "最新游戏");
  EXPECT_EQ(tab.icon, "icon");
  // A starting box only: the screenshot test finds its fifth tab at {253, 18, 62, 62} once the
  // window is composed.
  EXPECT_EQ(tab.box, (Box{0, 0, 32, 32}));
  EXPECT_EQ(tab.page, page);
  EXPECT_EQ(tab.state, kStateNormal);
  EXPECT_EQ(tab.style.size, 14);
}

// "-1" reports an unknown host and not a bad page, so the returned name does not tell whether the
// page was a window.
TEST_F(SkinManagerTest, TabPageOfANonWindowIsStillAdded) {
  const WindowHandle host = makeSkinned(800, 550);
  const WindowHandle gone = makePlainWindow(10, 10);
  platform::backend().destroyWindow(gone);
  EXPECT_NE(SkinManager::addTabPage(host, "tab", {}, {}, gone), "-1");
  EXPECT_NE(SkinManager::addTabPage(host, "tab", {}, {}, 0), "-1");
  EXPECT_EQ(record(host).controls.tabs.size(), 2u);
}

TEST_F(SkinManagerTest, PagesOfASmallHostGetNoNegativeSize) {
  const WindowHandle host = makeSkinned(1, 50);
  const WindowHandle page = makePlainWindow(380, 250);
  SkinManager::addTabPage(host, "tab", {}, {}, page);
  // The usual sums would give 1 - 2 = -1 wide and 50 - 82 = -32 high; both are raised to 0, while
  // the position stays at (1, 81), outside the host.
  EXPECT_EQ(headless->localRect(page), (platform::Rect{1, 81, 0, 0}));
}

}  // namespace
}  // namespace gb::test
