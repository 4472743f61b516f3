// Edit children under either backend: GBK text, selections as GBK byte
// offsets, their place in the tree, and that they paint themselves.
#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {
namespace {

const std::string& kMixed = kMixedGbk;

class EditContract : public BackendContract {
 protected:
  WindowHandle edit(WindowHandle parent, EditKind kind, const Rect& rect, const std::string& text = kMixed) {
    return backend().createEdit(editSpec(parent, kind, rect, text));
  }
};

TEST_F(EditContract, TextCrossesInGbkForEveryKind) {
  const WindowHandle window = topLevel({50, 50, 300, 200});
  for (EditKind kind : {EditKind::SingleLine, EditKind::MultiLine, EditKind::Password}) {
    const WindowHandle box = edit(window, kind, {10, 10, 200, 60});
    ASSERT_NE(box, 0u);
    EXPECT_EQ(backend().editText(box), kMixed);
    EXPECT_EQ(backend().caption(box), kMixed);
    backend().setEditText(box, "x\xD6\xD0");
    EXPECT_EQ(backend().editText(box), "x\xD6\xD0");
    backend().setCaption(box, "y");
    EXPECT_EQ(backend().editText(box), "y");
    EXPECT_EQ(backend().parent(box), window);
  }
}

// The owner hears of each change once, with the new text already readable;
// not of the creation, nor of a set that leaves the text as it was. A handler
// may destroy the edit.
TEST_F(EditContract, EveryChangeOfTheTextIsReportedOnce) {
  const WindowHandle window = topLevel({50, 50, 300, 200});
  for (EditKind kind : {EditKind::SingleLine, EditKind::MultiLine, EditKind::Password}) {
    std::vector<std::string> heard;
    WindowHandle box = 0;
    EditSpec spec = editSpec(window, kind, {10, 10, 200, 60}, kMixed);
    spec.changed = [&] { heard.push_back(backend().editText(box)); };
    box = backend().createEdit(spec);
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(heard.empty()) << "creation";
    backend().setEditText(box, "x\xD6\xD0");
    backend().setEditText(box, "x\xD6\xD0");
    backend().setCaption(box, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"x\xD6\xD0", ""}));
  }
  std::vector<std::string> heard;
  EditSpec spec = editSpec(window, EditKind::SingleLine, {10, 10, 200, 30}, "");
  WindowHandle box = 0;
  spec.changed = [&] {
    heard.push_back("destroyed");
    backend().destroyWindow(box);
  };
  box = backend().createEdit(spec);
  backend().setEditText(box, "a");
  EXPECT_FALSE(backend().isWindow(box));
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EditContract, SelectionsAreGbkByteOffsets) {
  const WindowHandle window = topLevel({50, 50, 300, 200});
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
    const WindowHandle box = edit(window, kind, {10, 10, 200, 60});
    for (const Case& c : cases) {
      backend().setEditSelection(box, c.start, c.end);
      EXPECT_EQ(backend().editSelection(box), c.expected) << c.start << "," << c.end;
    }
    backend().setEditSelection(box, 2, 5);
    backend().setEditSelection(box, -1, 0);  // drops the selection, keeps the caret
    EXPECT_EQ(backend().editSelection(box), (std::pair<int, int>{5, 5}));
  }
}

TEST_F(EditContract, EditsDieWithTheirParentAndNeedOne) {
  EXPECT_EQ(edit(0, EditKind::SingleLine, {0, 0, 10, 10}), 0u);
  const WindowHandle window = topLevel({50, 50, 300, 200});
  const WindowHandle box = edit(window, EditKind::MultiLine, {10, 10, 100, 50});
  EXPECT_EQ(edit(box, EditKind::SingleLine, {0, 0, 10, 10}), 0u);  // an edit holds no children
  WindowSpec spec;
  spec.parent = box;
  EXPECT_EQ(backend().createWindow(spec), 0u);
  backend().destroyWindow(window);
  EXPECT_FALSE(backend().isWindow(box));
  EXPECT_EQ(backend().editText(box), "");
}

// An edit is a native text entry: it draws itself, so it has no backing
// surface and hears neither Paint nor Size.
TEST_F(EditContract, EditsDrawThemselvesWithoutPaintSizeOrSurface) {
  const WindowHandle window = topLevel({50, 50, 300, 200}, "gb-contract", false);
  const WindowHandle box = edit(window, EditKind::SingleLine, {10, 10, 100, 24});
  ASSERT_NE(box, 0u);
  backend().setWindowProc(box, recorder());
  EXPECT_EQ(backend().surface(box), nullptr);
  EXPECT_TRUE(backend().isVisible(box));
  backend().showWindow(window, true);
  backend().invalidate(box);
  backend().moveWindow(box, {20, 20, 150, 30}, true);
  ASSERT_TRUE(driver->waitFor([&] { return count(window, msg::Paint) > 0; }));
  driver->settle();
  EXPECT_TRUE(messagesOf(box).empty());
  EXPECT_EQ(backend().windowRect(box), (Rect{70, 70, 150, 30}));
}

}  // namespace
}  // namespace gb::platform::contract
