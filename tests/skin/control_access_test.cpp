// ControlAccess: reading and changing controls by window handle and control
// name, its failure values, what it repaints, and calls from a worker thread.
#include "skin/control_access.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "proc_fixture.h"
#include "skin/skin_painter.h"

namespace gb::test {
namespace {

class ControlAccessTest : public ProcTest {
 protected:
  void SetUp() override {
    ProcTest::SetUp();
    makeWindow(600, 400);
  }
  // Whether a present since the last clearRecords() covered the box.
  bool presentedBox(const Box& box) {
    // All four fields must match, so a present of the whole window or of a part of the box does
    // not count.
    for (const auto& p : headless->presented())
      if (p.window == hwnd && p.area.left == box.left && p.area.top == box.top && p.area.width == box.width &&
          p.area.height == box.height)
        return true;
    return false;
  }
  // Puts every edit in the same place and returns the name by which ControlAccess finds it.
  std::string addEdit(const std::string& text, EditOptions options = {}) {
    return SkinManager::addEdit(hwnd, {10, 300, 200, 24}, text, options);
  }
  // findEdit() counts from 1 and the vector from 0. A result of 0 would wrap to a huge index, at
  // which at() throws.
  WindowHandle childOf(const std::string& edit) {
    return window().controls.edits.at(static_cast<std::size_t>(SkinLookup::findEdit(index(), edit) - 1)).child;
  }
};

using CA = ControlAccess;

// Every operation on a window that was never skinned, and on a control name
// that the add operation returned as "-1", gives its failure value.
TEST_F(ControlAccessTest, UnknownWindowsAndNamesGiveTheFailureValues) {
  const WindowHandle plain = makePlainWindow(100, 100);
  // The first round has a window without a skin, the second a skinned window with a name that
  // belongs to no control.
  for (const WindowHandle w : {plain, hwnd}) {
    SCOPED_TRACE(w == plain ? "unskinned window" : "name -1");
    const std::string n = "-1";
    // Each entry is true when its call gives the failure value: 0 for a change, empty for a text,
    // false for a flag, -1 for the caret and -1.0f for the label's number. The functions capture
    // by reference and so must run within this round.
    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"insertEditText", [&] { return CA::insertEditText(w, n, "x", 0) == 0; }},
        {"getEditCaret", [&] { return CA::getEditCaret(w, n) == -1; }},
        {"setEditCaret", [&] { return CA::setEditCaret(w, n, 1) == 0; }},
        {"focusEdit", [&] { return CA::focusEdit(w, n) == 0; }},
        {"getEditText", [&] { return CA::getEditText(w, n).empty(); }},
        {"setEditText", [&] { return CA::setEditText(w, n, "x") == 0; }},
        {"changeEditFont", [&] { return CA::changeEditFont(w, n, {}) == 0; }},
        {"setEditColours", [&] { return CA::setEditColours(w, n, 1, 2) == 0; }},
        {"setEditReadOnly", [&] { return CA::setEditReadOnly(w, n, 1) == 0; }},
        {"setButtonCaption", [&] { return CA::setButtonCaption(w, n, "x") == 0; }},
        {"getButtonCaption", [&] { return CA::getButtonCaption(w, n).empty(); }},
        {"setButtonDisabled", [&] { return CA::setButtonDisabled(w, n, 1) == 0; }},
        {"isButtonDisabled", [&] { return !CA::isButtonDisabled(w, n); }},
        {"setLabelCaption", [&] { return CA::setLabelCaption(w, n, "x") == 0; }},
        {"getLabelCaption", [&] { return CA::getLabelCaption(w, n).empty(); }},
        {"setLabelNumber", [&] { return CA::setLabelNumber(w, n, 2.5f) == 0; }},
        {"getLabelNumber", [&] { return CA::getLabelNumber(w, n) == -1.0f; }},
        {"setPicture", [&] { return CA::setPicture(w, n, "x") == 0; }},
        {"getPicture", [&] { return CA::getPicture(w, n).empty(); }},
        {"selectTabPage", [&] { return CA::selectTabPage(w, n) == 0; }},
        {"setTabDisabled", [&] { return CA::setTabDisabled(w, n, 1) == 0; }},
        {"isTabDisabled", [&] { return !CA::isTabDisabled(w, n); }},
        {"setTileTexts", [&] { return CA::setTileTexts(w, n, "a", "b", "c") == 0; }},
        {"getTileTexts", [&] { return CA::getTileTexts(w, n).empty(); }},
        {"setTileTag", [&] { return CA::setTileTag(w, n, "x") == 0; }},
        {"getTileTag", [&] { return CA::getTileTag(w, n).empty(); }},
        {"setTilePicture", [&] { return CA::setTilePicture(w, n, "x") == 0; }},
        {"getTilePicture", [&] { return CA::getTilePicture(w, n).empty(); }},
    };
    // One control of every kind, so that "-1" is the only thing that fails.
    SkinManager::addButton(hwnd, {1, 1, 1, 1}, "b");
    SkinManager::addLabel(hwnd, {1, 1, 1, 1}, "l");
    SkinManager::addTile(hwnd, {1, 1, 1, 1}, "", "t", "", "");
    for (const auto& [name, fails] : operations) EXPECT_TRUE(fails()) << name;
  }
  // These calls take no control name, so only the window without a skin can make them fail.
  EXPECT_EQ(CA::getSelectedTab(plain), -1);
  EXPECT_EQ(CA::minimizeWindow(plain), 0);
  EXPECT_EQ(CA::maximizeWindow(plain), 0);
  EXPECT_EQ(CA::closeWindow(plain), 0);
  // The failed close must have left the window alive.
  EXPECT_TRUE(headless->isWindow(plain));
}

TEST_F(ControlAccessTest, VisibleChangesRepaintTheControlAndHiddenValuesRepaintNothing) {
  // All three controls share one box, so the same check of the presented area serves every case.
  const Box box{20, 100, 80, 30};
  const std::string b = SkinManager::addButton(hwnd, box, "old");
  const std::string l = SkinManager::addLabel(hwnd, box, "old");
  const std::string t = SkinManager::addTile(hwnd, box, "", "1", "2", "3");
  // Composes the window once before the first case; after that clearRecords() leaves each case
  // with only its own presents.
  SkinPainter::composeWindow(index());

  struct Case {
    const char* name;
    std::function<int()> change;
    // Whether the change must present exactly the control's box. The label's number and the tile's
    // tag are stored without being drawn.
    bool repaints;
  };
  const Case cases[] = {
      {"button caption", [&] { return CA::setButtonCaption(hwnd, b, "new"); }, true},
      {"button disabled", [&] { return CA::setButtonDisabled(hwnd, b, 1); }, true},
      {"label caption", [&] { return CA::setLabelCaption(hwnd, l, "new"); }, true},
      {"label number", [&] { return CA::setLabelNumber(hwnd, l, 3.5f); }, false},
      {"tile texts", [&] { return CA::setTileTexts(hwnd, t, "a", "b", "c"); }, true},
      {"tile picture", [&] { return CA::setTilePicture(hwnd, t, ""); }, true},
      {"tile tag", [&] { return CA::setTileTag(hwnd, t, "key"); }, false},
  };
  for (const Case& c : cases) {
    headless->clearRecords();
    // A change that repaints nothing still has to report success.
    EXPECT_EQ(c.change(), 1) << c.name;
    EXPECT_EQ(presentedBox(box), c.repaints) << c.name;
  }
  // The label still has its caption after setLabelNumber(), so the number is kept apart from the
  // text.
  EXPECT_EQ(CA::getButtonCaption(hwnd, b), "new");
  EXPECT_EQ(CA::getLabelCaption(hwnd, l), "new");
  EXPECT_EQ(CA::getLabelNumber(hwnd, l), 3.5f);
  EXPECT_EQ(CA::getTileTag(hwnd, t), "key");
}

TEST_F(ControlAccessTest, OnlyFlagOneDisablesAButton) {
  const std::string b = SkinManager::addButton(hwnd, {20, 100, 80, 30}, "");
  EXPECT_EQ(CA::setButtonDisabled(hwnd, b, 1), 1);
  EXPECT_TRUE(CA::isButtonDisabled(hwnd, b));
  // Flag 2 is accepted and returns 1, but it enables the button, as 0 does.
  EXPECT_EQ(CA::setButtonDisabled(hwnd, b, 2), 1);
  EXPECT_FALSE(CA::isButtonDisabled(hwnd, b));
  EXPECT_EQ(button(1).state, kStateNormal);
  // Sets the state directly, as if the button were being held down, to show that enabling resets
  // it to normal.
  button(1).state = kStatePressed;
  CA::setButtonDisabled(hwnd, b, 0);
  EXPECT_EQ(button(1).state, kStateNormal) << "enabling also ends a press";
}

TEST_F(ControlAccessTest, SelectingADisabledTabSelectsItReEnablesTheOthersAndShowsItsPage) {
  const WindowHandle first = makePlainWindow(100, 100), second = makePlainWindow(100, 100);
  // Takes one entry for each call of the second tab's routine: whether its page was visible at
  // that moment.
  std::vector<bool> pageShownInRoutine;
  const std::string a = SkinManager::addTabPage(hwnd, "a", "", {}, first);
  const std::string b = SkinManager::addTabPage(hwnd, "b", "", {}, second, [&](int, int, int) {
    pageShownInRoutine.push_back(headless->isVisible(second));
  });
  // Adding pages selects none of them.
  EXPECT_EQ(CA::getSelectedTab(hwnd), -1);
  CA::selectTabPage(hwnd, a);
  EXPECT_EQ(CA::getSelectedTab(hwnd), 1);
  // Disables the selected tab as well, so that its return to normal below can only come from
  // selecting the other one.
  CA::setTabDisabled(hwnd, a, 1);
  CA::setTabDisabled(hwnd, b, 1);
  EXPECT_TRUE(CA::isTabDisabled(hwnd, b));

  EXPECT_EQ(CA::selectTabPage(hwnd, b), 1);
  EXPECT_EQ(tab(1).state, kStateNormal);
  EXPECT_EQ(tab(2).state, kStateSelected);
  EXPECT_EQ(CA::getSelectedTab(hwnd), 2);
  // A single false means that the routine ran once, and before the page was shown. A routine that
  // expects its page to be visible already would break on this order.
  EXPECT_EQ(pageShownInRoutine, std::vector<bool>{false});
  EXPECT_TRUE(headless->isVisible(second));
  EXPECT_FALSE(headless->isVisible(first));
}

TEST_F(ControlAccessTest, TileTextsComeBackThroughTheOptionalOutTexts) {
  const std::string t = SkinManager::addTile(hwnd, {20, 100, 80, 30}, "pic", "first", "second", "third");
  EXPECT_EQ(CA::getTileTexts(hwnd, t), "first");
  // The first text is the return value; the other two are written only through a pointer that was
  // passed. The placeholder shows that the third stays as it was when only the second is asked
  // for.
  std::string second = "untouched", third = "untouched";
  EXPECT_EQ(CA::getTileTexts(hwnd, t, &second), "first");
  EXPECT_EQ(second, "second");
  EXPECT_EQ(third, "untouched");
  EXPECT_EQ(CA::getTileTexts(hwnd, t, &second, &third), "first");
  EXPECT_EQ(third, "third");
  EXPECT_EQ(CA::getTilePicture(hwnd, t), "pic");
}

TEST_F(ControlAccessTest, PicturesAreCopiedInAndOut) {
  const std::string p = SkinManager::addPicture(hwnd, {20, 100, 30, 30}, "one");
  // The value need not be a picture that decodes; what was set is what comes back.
  EXPECT_EQ(CA::setPicture(hwnd, p, "two"), 1);
  EXPECT_EQ(CA::getPicture(hwnd, p), "two");
}

// A position in bytes, not characters, and the whole text expected after the insertion.
struct InsertCase {
  int position;
  const char* expected;
};

TEST_F(ControlAccessTest, InsertEditTextCutsTheTextAtAByteCount) {
  const InsertCase cases[] = {
      {0, "++中文ab"}, {2, "中++文ab"}, {4, "中文++ab"}, {6, "中文ab++"}, {99, "中文ab++"}, {-5, "++中文ab"},
  };
  // Position 2 falls after the first character and 4 after the second. 99 is past the 6 bytes and
  // counts as the end, and -5 counts as the start. Every case gets a fresh edit, since the
  // insertion changes the text.
  for (const InsertCase& c : cases) {
    const std::string e = addEdit("中文ab");  // GBK: two bytes per character
    EXPECT_EQ(CA::insertEditText(hwnd, e, "++", c.position), 1);
    EXPECT_EQ(CA::getEditText(hwnd, e), c.expected) << c.position;
  }
}

TEST_F(ControlAccessTest, EditCaretTextFocusAndReadOnlyReachTheChild) {
  const std::string e = addEdit("hello");
  const WindowHandle child = childOf(e);
  // Without a position the caret goes to the end, 5 for this text.
  EXPECT_EQ(CA::setEditCaret(hwnd, e), 1);
  EXPECT_EQ(CA::getEditCaret(hwnd, e), 5);
  CA::setEditCaret(hwnd, e, 2);
  // The caret is an empty selection, with start and end both at 2.
  EXPECT_EQ(headless->editSelection(child), (std::pair<int, int>{2, 2}));
  EXPECT_EQ(CA::setEditText(hwnd, e, "bye"), 1);
  EXPECT_EQ(headless->editText(child), "bye");
  EXPECT_EQ(CA::focusEdit(hwnd, e), 1);
  EXPECT_EQ(headless->focusedWindow(), child);
  CA::setEditReadOnly(hwnd, e, 1);
  EXPECT_TRUE(headless->editInfo(child)->readOnly);
  // Only 1 makes the edit read-only; 2 makes it writable again.
  CA::setEditReadOnly(hwnd, e, 2);
  EXPECT_FALSE(headless->editInfo(child)->readOnly);
}

// The owner's change routine hears every change of the child's text: typed,
// set or inserted, with the new text readable; not the creation.
TEST_F(ControlAccessTest, AnEditsChangeRoutineHearsEveryChangeOfItsText) {
  std::vector<std::string> heard;
  // Declared before the edit is made because the routine captures it by reference and needs the
  // name that addEdit() returns only afterwards.
  std::string e;
  e = addEdit("中", {.onTextChange = [&] { heard.push_back(CA::getEditText(hwnd, e)); }});
  EXPECT_TRUE(heard.empty());
  // Moves the caret to the end, so that the typed letter lands behind the character already there.
  CA::setEditCaret(hwnd, e);
  ASSERT_TRUE(headless->typeIntoEdit(childOf(e), "a"));
  CA::setEditText(hwnd, e, "b");
  CA::setEditText(hwnd, e, "b");  // no change
  CA::insertEditText(hwnd, e, "文", 0);
  // Three entries for four calls, as setting the same text again is not heard. Each entry is the
  // text after the change, so the routine runs once the child already holds it.
  EXPECT_EQ(heard, (std::vector<std::string>{"中a", "b", "文b"}));
}

TEST_F(ControlAccessTest, EditFontsAndColours) {
  const std::string e = addEdit("");
  const WindowHandle child = childOf(e);
  // An empty face stands for the default font, while size and weight are taken as given.
  EXPECT_EQ(CA::changeEditFont(hwnd, e, {.face = "", .size = 16, .bold = true}), 1);
  EXPECT_EQ(headless->editInfo(child)->fontFace, kDefaultFontFace);
  EXPECT_EQ(headless->editInfo(child)->fontSize, 16);
  EXPECT_TRUE(headless->editInfo(child)->bold);

  // The colours differ, so a mix-up of text and fill would show. Both the edit's record and its
  // child must carry them, and they are checked separately.
  EXPECT_EQ(CA::setEditColours(hwnd, e, 0x0000FF, 0x00FF00), 1);
  EXPECT_EQ(window().controls.edits[0].textColour, 0x0000FF);
  EXPECT_EQ(window().controls.edits[0].fillColour, 0x00FF00);
  EXPECT_EQ(headless->editInfo(child)->textColour, 0x0000FFu);
  EXPECT_EQ(headless->editInfo(child)->backgroundColour, 0x00FF00u);
}

TEST_F(ControlAccessTest, AnEditWithoutAChildActsOnNothing) {
  const std::string e = addEdit("text", {.type = 7});  // no such type: no child
  ASSERT_EQ(childOf(e), 0u);
  EXPECT_EQ(CA::getEditText(hwnd, e), "");
  // The name is known, so the call reports success although there is no child to take the text.
  EXPECT_EQ(CA::insertEditText(hwnd, e, "x", 0), 1);
  EXPECT_EQ(CA::getEditText(hwnd, e), "");
  EXPECT_EQ(CA::changeEditFont(hwnd, e, {}), 0) << "no font was made";
}

TEST_F(ControlAccessTest, MaximizeWindowTwiceRestoresAndAHiddenButtonOnlyCallsTheWindowRoutine) {
  const platform::Rect start = headless->windowRect(hwnd);
  // The same call works as a switch: first to the work area, then back to the rectangle from
  // before.
  EXPECT_EQ(CA::maximizeWindow(hwnd), 1);
  EXPECT_EQ(headless->windowRect(hwnd), platform::HeadlessBackend::kWorkArea);
  EXPECT_EQ(CA::maximizeWindow(hwnd), 1);
  EXPECT_EQ(headless->windowRect(hwnd), start);

  std::vector<RoutineCall> calls;
  WindowLook look;
  look.maximizeHidden = 1;
  // From here on hwnd is a new window whose maximize button is hidden and whose title button
  // routine is recorded.
  makeWindow(300, 200, look, kWindowTopLevel, {.onTitleButton = recorder(calls)});
  const platform::Rect before = headless->windowRect(hwnd);
  EXPECT_EQ(CA::maximizeWindow(hwnd), 1);
  // The call still returns 1 but leaves the rectangle alone; the one recorded routine call is its
  // whole effect.
  EXPECT_EQ(headless->windowRect(hwnd), before);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{2, 2, 0}}));
  EXPECT_EQ(CA::minimizeWindow(hwnd), 1);
  EXPECT_TRUE(headless->isMinimized(hwnd));
  EXPECT_EQ(CA::closeWindow(hwnd), 1);
  EXPECT_FALSE(headless->isWindow(hwnd));
}

// A worker thread's calls run on the UI thread while it dispatches.
TEST_F(ControlAccessTest, AWorkerThreadChangesControlsThroughTheUiThread) {
  const std::string b = SkinManager::addButton(hwnd, {20, 100, 80, 30}, "");
  const std::string t = SkinManager::addTile(hwnd, {20, 200, 80, 30}, "", "", "", "");
  // Atomic because the worker writes it while the UI thread reads it in the loop below. The text
  // beside it is read only after join(), so it needs no lock.
  std::atomic<bool> done = false;
  std::string seen;
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      CA::setButtonCaption(hwnd, b, "n" + std::to_string(i));
      CA::setTileTexts(hwnd, t, std::to_string(i), "", "");
    }
    // Reads back through the same path after the last round, where i is 49, so the result must be
    // n49 and 49. An earlier number would mean a change was lost or ran out of order.
    seen = CA::getButtonCaption(hwnd, b) + "/" + CA::getTileTexts(hwnd, t);
    done = true;
    // Wakes the UI thread after the flag is set, so that its wait ends and finds the flag true.
    platform::backend().wake();
  });
  for (int i = 0; i < 200 && !done; ++i) {
    // The x position alternates between 30 and 70 at y 210, both inside the tile, which spans 20
    // to 100 and 200 to 230. The mouse handling thus uses the tile while the worker changes its
    // texts.
    move(30 + i % 2 * 40, 210);  // the UI thread keeps hovering over the same records
    // The worker's calls are carried out while this dispatches, so the loop has to go on until the
    // worker is done; the count of 200 keeps it from running forever.
    headless->waitDispatching([&] { return done.load(); }, 50);
  }
  worker.join();
  EXPECT_EQ(seen, "n49/49");
}

}  // namespace
}  // namespace gb::test
