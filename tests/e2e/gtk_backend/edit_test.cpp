// Edit children: GBK text in and out, selections as GBK byte offsets, colours
// on the screen, keyboard input through the X server.
#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

// "中文ab" in GBK.
const std::string kMixed = "\xD6\xD0\xCE\xC4" "ab";

class EditTest : public GtkBackendTest {
 protected:
  WindowHandle edit(WindowHandle parent, EditKind kind, const Rect& rect, const std::string& text = kMixed) {
    EditSpec spec;
    spec.parent = parent;
    spec.rect = rect;
    spec.text = text;
    spec.kind = kind;
    spec.fontFace = "\xCB\xCE\xCC\xE5";  // "宋体"
    return backend->createEdit(spec);
  }
};

TEST_F(EditTest, TextCrossesInGbkForEveryKind) {
  WindowHandle window = topLevel({50, 50, 300, 200});
  for (EditKind kind : {EditKind::SingleLine, EditKind::MultiLine, EditKind::Password}) {
    WindowHandle box = edit(window, kind, {10, 10, 200, 60});
    ASSERT_NE(box, 0u);
    EXPECT_EQ(backend->editText(box), kMixed);
    EXPECT_EQ(backend->caption(box), kMixed);
    backend->setEditText(box, "x\xD6\xD0");
    EXPECT_EQ(backend->editText(box), "x\xD6\xD0");
    EXPECT_EQ(backend->parent(box), window);
  }
}

TEST_F(EditTest, SelectionsAreGbkByteOffsets) {
  WindowHandle window = topLevel({50, 50, 300, 200});
  struct Case {
    int start, end;
    std::pair<int, int> expected;
  } cases[] = {
      {2, 5, {2, 5}},   // after the first character to after "a"
      {0, -1, {0, 6}},  // everything
      {1, 3, {0, 2}},   // inside a character: back to its start
      {4, 99, {4, 6}},  // past the end: the end
      {5, 5, {5, 5}},   // just a caret
  };
  for (EditKind kind : {EditKind::SingleLine, EditKind::MultiLine}) {
    WindowHandle box = edit(window, kind, {10, 10, 200, 60});
    for (const Case& c : cases) {
      backend->setEditSelection(box, c.start, c.end);
      EXPECT_EQ(backend->editSelection(box), c.expected) << c.start << "," << c.end;
    }
    backend->setEditSelection(box, 2, 5);
    backend->setEditSelection(box, -1, 0);  // drops the selection, keeps the caret
    EXPECT_EQ(backend->editSelection(box), (std::pair<int, int>{5, 5}));
  }
}

TEST_F(EditTest, ColoursShowOnTheScreen) {
  WindowHandle window = topLevel({100, 100, 300, 200});
  EditSpec spec;
  spec.parent = window;
  spec.rect = {20, 20, 150, 30};
  spec.backgroundColour = 0x0000FF;  // red, as 0x00BBGGRR
  WindowHandle box = backend->createEdit(spec);
  ASSERT_TRUE(waitUntilShown(window));
  EXPECT_TRUE(waitFor([] { return screenPixel(260, 145) == 0xFF0000; })) << std::hex << screenPixel(260, 145);
  backend->setEditColours(box, 0x000000, 0xFF0000);  // blue
  EXPECT_TRUE(waitFor([] { return screenPixel(260, 145) == 0x0000FF; })) << std::hex << screenPixel(260, 145);
}

TEST_F(EditTest, KeysTypedIntoAnEditArriveAsGbkText) {
  WindowHandle window = topLevel({100, 100, 300, 200});
  WindowHandle box = edit(window, EditKind::SingleLine, {20, 20, 200, 30}, "");
  ASSERT_TRUE(waitUntilShown(window));
  xdotool("mousemove --sync 150 135 click 1");
  pump(100);
  xdotool("type --delay 20 ab1");
  EXPECT_TRUE(waitFor([&] { return backend->editText(box) == "ab1"; })) << backend->editText(box);

  backend->setEditReadOnly(box, true);
  xdotool("type --delay 20 zz");
  pump(150);
  EXPECT_EQ(backend->editText(box), "ab1");
}

TEST_F(EditTest, EditsDieWithTheirParentAndNeedOne) {
  EXPECT_EQ(edit(0, EditKind::SingleLine, {0, 0, 10, 10}), 0u);
  WindowHandle window = topLevel({50, 50, 300, 200});
  WindowHandle box = edit(window, EditKind::MultiLine, {10, 10, 100, 50});
  EXPECT_EQ(edit(box, EditKind::SingleLine, {0, 0, 10, 10}), 0u);  // an edit holds no children
  backend->destroyWindow(window);
  EXPECT_FALSE(backend->isWindow(box));
  EXPECT_EQ(backend->editText(box), "");
}

}  // namespace
}  // namespace gb::platform::test
