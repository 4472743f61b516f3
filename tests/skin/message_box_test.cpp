// The skinned message box: its window, controls and answers, driven by clicks
// on the headless backend.
#include "skin/message_box.h"

#include <vector>

#include "proc_fixture.h"
#include "skin/plain_window.h"

namespace gb::test {
namespace {

// Holds the routine's arguments in the order they arrive. The defaulted comparison lets a test
// check a whole vector at once, including the order of the answers.
struct Answered {
  int windowIndex, answer, tag;
  bool operator==(const Answered&) const = default;
};

class MessageBoxTest : public ProcTest {
 protected:
  // The routine captures the fixture, so it must not be called after the test has ended.
  AnswerRoutine recordAnswers() {
    return [this](int w, int a, int t) { answers.push_back({w, a, t}); };
  }
  std::vector<std::string> captions() {
    std::vector<std::string> result;
    for (const Button& b : window().controls.buttons) result.push_back(b.caption);
    return result;
  }
  // Runs through the buttons in the same order as captions(), so equal positions in the two lists
  // describe the same button.
  std::vector<int> lefts() {
    std::vector<int> result;
    for (const Button& b : window().controls.buttons) result.push_back(b.box.left);
    return result;
  }
  // The index is one-based and refers to the box that hwnd names, so a test with several boxes
  // must set hwnd first. Ten pixels in from the corner is well inside an 80 by 30 button.
  void clickButton(int i) {
    const Box box = button(i).box;
    click(box.left + 10, box.top + 10);
  }
  std::vector<Answered> answers;
};

TEST_F(MessageBoxTest, TheBoxIsATopmostFixedWindowAtTheScreenCentreWithTheDefaultTitle) {
  hwnd = showMessageBox("hello", kButtonsOk);
  ASSERT_NE(hwnd, 0u);
  EXPECT_TRUE(plainWindowClassRegistered());
  // Centred on a 1280 by 1024 screen, the 400 by 160 box has its corner at (440, 432).
  EXPECT_EQ(headless->windowRect(hwnd), (platform::Rect{1280 / 2 - 200, 1024 / 2 - 80, 400, 160}));
  EXPECT_TRUE(headless->isTopmost(hwnd));
  EXPECT_EQ(headless->caption(hwnd), "提示信息");
  const SkinWindow& w = window();
  EXPECT_EQ(w.look.titleHeight, 22);
  EXPECT_EQ(w.look.fixedSize, 1);
  EXPECT_EQ(w.titleButton(kMinimizeButton).state, kStateHidden);
  EXPECT_EQ(w.titleButton(kMaximizeButton).state, kStateHidden);
  EXPECT_EQ(w.titleButton(kCloseButton).state, kStateNormal);

  ASSERT_EQ(w.controls.pictures.size(), 1u);
  // The contents start five pixels below the 22-pixel title, at y = 27. The icon ends at x = 36,
  // and the text beside it runs from 40 to 396.
  EXPECT_EQ(w.controls.pictures[0].box, (Box{5, 27, 32, 32}));
  ASSERT_EQ(w.controls.edits.size(), 1u);
  EXPECT_EQ(w.controls.edits[0].box, (Box{40, 27, 357, 90}));
  // The text is held by a child window of the edit control, so it is read from the backend through
  // this handle.
  const WindowHandle edit = w.controls.edits[0].child;
  EXPECT_EQ(headless->editText(edit), "hello");
  EXPECT_EQ(headless->editInfo(edit)->kind, platform::EditKind::MultiLine);
  EXPECT_TRUE(headless->editInfo(edit)->readOnly);

  EXPECT_EQ(captions(), std::vector<std::string>{"确定"});
  EXPECT_EQ(button(1).box, (Box{170, 123, 80, 30}));
  // Opened while the first box is still there. hwnd keeps naming the first, so the new handle is
  // used directly.
  const WindowHandle titled = showMessageBox("x", kButtonsOk, "标题");
  EXPECT_EQ(headless->caption(titled), "标题");
}

struct ButtonSetCase {
  int set;
  std::vector<std::string> captions;
  std::vector<int> lefts;
};

TEST_F(MessageBoxTest, EachButtonSetPlacesItsButtons) {
  // With two buttons the middle place, 170, stays empty. The set 7 is not a known one and falls
  // back to the single OK button.
  const ButtonSetCase cases[] = {
      {kButtonsOk, {"确定"}, {170}},
      {kButtonsOkCancel, {"确定", "取消"}, {40, 315}},
      {kButtonsOkCancelRetry, {"确定", "取消", "重试"}, {40, 170, 315}},
      {7, {"确定"}, {170}},
  };
  for (const ButtonSetCase& c : cases) {
    hwnd = showMessageBox("", c.set);
    EXPECT_EQ(captions(), c.captions) << c.set;
    EXPECT_EQ(lefts(), c.lefts) << c.set;
  }
}

TEST_F(MessageBoxTest, AButtonClosesTheBoxAndThenReportsItsIndex) {
  for (int pressed = 1; pressed <= 3; ++pressed) {
    // The answer routine reads hwnd when it is called, not when it is made. By then the assignment
    // is done, so it checks the right box.
    hwnd = showMessageBox("question", kButtonsOkCancelRetry, {}, {}, [&](int w, int a, int t) {
      answers.push_back({w, a, t});
      EXPECT_FALSE(headless->isWindow(hwnd)) << "the box is closed first";
    }, 40 + pressed);
    headless->dispatchPending();
    clickButton(pressed);
    EXPECT_FALSE(headless->isWindow(hwnd));
    EXPECT_EQ(SkinLookup::findWindow(hwnd), -1);
  }
  // The window index is 1 all three times because each box is gone before the next one opens. The
  // tags 41 to 43 tell the answers apart.
  EXPECT_EQ(answers, (std::vector<Answered>{{1, 1, 41}, {1, 2, 42}, {1, 3, 43}}));
}

TEST_F(MessageBoxTest, TheCloseButtonReportsMinusOneBeforeTheBoxCloses) {
  bool openWhenAnswered = false;
  hwnd = showMessageBox("bye", kButtonsOk, {}, {}, [&](int w, int a, int t) {
    answers.push_back({w, a, t});
    // The state is noted inside the routine, since the box is gone once click returns. The flag
    // starts as false, so a routine that is not called fails the test too.
    openWhenAnswered = headless->isWindow(hwnd);
  }, 9);
  headless->dispatchPending();
  const Box close = titleButton(kCloseButton).box;
  click(close.left + 5, 5);
  EXPECT_EQ(answers, (std::vector<Answered>{{1, kAnswerClosed, 9}}));
  EXPECT_TRUE(openWhenAnswered);
  EXPECT_FALSE(headless->isWindow(hwnd));
}

TEST_F(MessageBoxTest, WithoutARoutineTheBoxStillClosesAndTitleDoubleClicksDoNothing) {
  hwnd = showMessageBox("quiet", kButtonsOk);
  headless->dispatchPending();
  const platform::Rect rect = headless->windowRect(hwnd);
  // The point (100, 10) lies in the 22-pixel title, where a double click could otherwise maximize
  // the window.
  doubleClick(100, 10);
  EXPECT_EQ(headless->windowRect(hwnd), rect);
  // One pixel from the left edge and halfway down, where a resizable window would start a sizing
  // drag.
  press(1, 80);
  EXPECT_TRUE(headless->systemDrags().empty()) << "a fixed box is not resized";
  clickButton(1);
  EXPECT_FALSE(headless->isWindow(hwnd));
}

TEST_F(MessageBoxTest, SeveralBoxesAnswerIndependently) {
  const WindowHandle first = showMessageBox("a", kButtonsOk, {}, {}, recordAnswers(), 1);
  const WindowHandle second = showMessageBox("b", kButtonsOkCancel, {}, {}, recordAnswers(), 2);
  headless->dispatchPending();
  hwnd = second;
  clickButton(2);
  hwnd = first;
  clickButton(1);
  // Answers are listed in the order of the clicks, so the second box comes first, with its own
  // index, button and tag. Closing it leaves the first box's index at 1.
  EXPECT_EQ(answers, (std::vector<Answered>{{2, 2, 2}, {1, 1, 1}}));
}

}  // namespace
}  // namespace gb::test
