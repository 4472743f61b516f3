// The registry's lookups, removals and control names.
#include "skin/skin_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "base/wall_time.h"
#include "platform/messages.h"
#include "skin/skin_painter.h"
#include "skin_fixture.h"

namespace gb::test {
namespace {

using SkinLookupTest = SkinTest;

// Add operations report an unknown window with the text "-1" in place of a control name, while
// lookups answer with the number -1.
TEST_F(SkinLookupTest, NeverSkinnedHandleIsNotFoundAndGetsNoControls) {
  const WindowHandle plain = makePlainWindow(300, 200);
  EXPECT_EQ(SkinLookup::findWindow(plain), -1);
  EXPECT_EQ(SkinLookup::findWindow(0), -1);

  const Box box{10, 10, 50, 20};
  EXPECT_EQ(SkinManager::addLabel(plain, box, "a"), "-1");
  EXPECT_EQ(SkinManager::addButton(plain, box, "a"), "-1");
  EXPECT_EQ(SkinManager::addPicture(plain, box, {}), "-1");
  EXPECT_EQ(SkinManager::addTile(plain, box, {}, "1", "2", "3"), "-1");
  EXPECT_EQ(SkinManager::addFrameRect(plain, box), "-1");
  EXPECT_EQ(SkinManager::addEdit(plain, box, "text"), "-1");
  // The page handed over is a real window, so the refusal can only come from the host having no
  // record.
  EXPECT_EQ(SkinManager::addTabPage(plain, "tab", {}, {}, makePlainWindow(10, 10)), "-1");
  EXPECT_EQ(skinRegistry().size(), 0);
  EXPECT_TRUE(headless->children(plain).empty()) << "no edit child for an unknown window";
  EXPECT_FALSE(SkinLookup::removeFirstLabel(plain));
  EXPECT_FALSE(SkinLookup::clearLabelsAndPictures(plain));
}

// Window indices start at 1 and have no holes, so destroying a window lowers the index of those
// skinned after it. Code that keeps hold of a window has to keep the handle and look the index up
// again.
TEST_F(SkinLookupTest, DestroyingTheFirstWindowMovesTheSecondToIndexOne) {
  const WindowHandle first = makeSkinned(300, 200);
  const WindowHandle second = makeSkinned(400, 300);
  const std::string label = SkinManager::addLabel(second, {1, 2, 3, 4}, "kept");
  ASSERT_EQ(SkinLookup::findWindow(second), 2);

  platform::backend().destroyWindow(first);

  EXPECT_EQ(skinRegistry().size(), 1);
  EXPECT_EQ(SkinLookup::findWindow(first), -1);
  ASSERT_EQ(SkinLookup::findWindow(second), 1);
  EXPECT_EQ(SkinLookup::findLabel(1, label), 1);
  // Lookups count from 1 but the vectors from 0, so label 1 is labels[0].
  EXPECT_EQ(skinRegistry().at(1).controls.labels[0].caption, "kept");
}

// Each find operation with a way to put a named record of its kind into a window.
struct KindCase {
  const char* kind;
  // Writes straight into the record, because SkinManager makes up its own names and could not give
  // an empty or a repeated one.
  std::function<void(SkinWindow&, const std::string&)> add;
  std::function<int(int, const std::string&)> find;
};

// The member pointer picks the list and also fixes Record, so one template serves the kinds kept
// in ControlLists. The lambda copies the pointer and is free to outlive this call.
template <class Record>
std::function<void(SkinWindow&, const std::string&)> pushInto(std::vector<Record> ControlLists::*list) {
  return [list](SkinWindow& w, const std::string& name) {
    Record record;
    record.name = name;
    (w.controls.*list).push_back(record);
  };
}

std::vector<KindCase> kindCases() {
  return {
      {"label", pushInto(&ControlLists::labels), SkinLookup::findLabel},
      {"button", pushInto(&ControlLists::buttons), SkinLookup::findButton},
      {"picture", pushInto(&ControlLists::pictures), SkinLookup::findPicture},
      {"edit", pushInto(&ControlLists::edits), SkinLookup::findEdit},
      {"tab", pushInto(&ControlLists::tabs), SkinLookup::findTabPage},
      {"tile", pushInto(&ControlLists::tiles), SkinLookup::findTile},
      {"frame", [](SkinWindow& w, const std::string& name) {
         // Frames live in the window's shapes and not in ControlLists, so pushInto cannot reach
         // them.
         FrameRect frame;
         frame.name = name;
         w.shapes.frameRects.push_back(frame);
       },
       SkinLookup::findFrameRect},
  };
}

TEST_F(SkinLookupTest, FindsReturnTheFirstOfEqualNamesAndNeverMatchEmptyOrForeignNames) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.kind);
    // Each pass skins one more window and the earlier ones stay, so index runs from 1 to 7. The
    // newest is the last, which puts index + 1 below past the end of the registry.
    const int index = SkinLookup::findWindow(makeSkinned(300, 200));
    SkinWindow& w = skinRegistry().at(index);
    c.add(w, "");
    c.add(w, "other");
    c.add(w, "twice");
    c.add(w, "twice");
    // The names went in as "", "other", "twice", "twice", so the two equal ones stand at 3 and 4
    // and the lookup answers with the lower.
    EXPECT_EQ(c.find(index, "twice"), 3);
    EXPECT_EQ(c.find(index, "other"), 2);
    EXPECT_EQ(c.find(index, ""), -1) << "an empty name never matches";
    EXPECT_EQ(c.find(index, "Twice"), -1) << "names compare case-sensitively";
    EXPECT_EQ(c.find(index, "twic"), -1) << "names compare whole";
    // "-1" is what a failed add returns, so passing that result on to a lookup finds nothing.
    EXPECT_EQ(c.find(index, "-1"), -1);
    EXPECT_EQ(c.find(index + 1, "twice"), -1) << "a stale window index finds nothing";
  }
  // A name of one kind is not found among another kind.
  const WindowHandle window = makeSkinned(300, 200);
  const int index = SkinLookup::findWindow(window);
  const std::string label = SkinManager::addLabel(window, {0, 0, 5, 5}, "x");
  EXPECT_EQ(SkinLookup::findButton(index, label), -1);
  EXPECT_EQ(SkinLookup::findTile(index, label), -1);
}

TEST_F(SkinLookupTest, FindEditByHandleComparesTheChildAndNeverMatchesNoChild) {
  const WindowHandle window = makeSkinned(300, 200);
  SkinManager::addEdit(window, {10, 10, 100, 24}, "", {.type = 7});  // no child
  SkinManager::addEdit(window, {10, 40, 100, 24}, "");
  const WindowHandle child = skinRegistry().at(1).controls.edits[1].child;
  ASSERT_NE(child, 0u);
  EXPECT_EQ(SkinLookup::findEditByHandle(1, child), 2);
  // The first record holds child 0 because its type is unknown, so a plain comparison would answer
  // 1 here. Zero has to be turned away first.
  EXPECT_EQ(SkinLookup::findEditByHandle(1, 0), -1);
  EXPECT_EQ(SkinLookup::findEditByHandle(1, window), -1);
}

TEST_F(SkinLookupTest, ClosedWindowIsStillFoundButIgnoredUntilDestroyed) {
  int messages = 0;
  const WindowHandle window =
      makeSkinned(300, 200, kWindowTopLevel, {}, {},
                  {.onMessage = [&](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { ++messages; }});
  // The message is sent by hand without destroying the window, which shows the state between the
  // two: the record is marked closed but keeps its place.
  platform::backend().sendMessage(window, msg::BeingDestroyed, 0, 0);
  EXPECT_EQ(record(window).sizeState, kSizeClosed);
  EXPECT_EQ(SkinLookup::findWindow(window), 1);

  EXPECT_EQ(platform::backend().sendMessage(window, msg::User, 0, 0), 0);
  // The counter has run since skinning, so 0 also means that BeingDestroyed itself did not reach
  // onMessage.
  EXPECT_EQ(messages, 0) << "a closed record's routines are not called";

  // The record goes with the window, closed or not, so no record keeps a dead handle.
  platform::backend().destroyWindow(window);
  EXPECT_EQ(SkinLookup::findWindow(window), -1);
  EXPECT_EQ(skinRegistry().size(), 0);
}

// Digits of the date and time (8 to 14 of them), then letter, digit, letter, digit.
bool hasClockAndRandomForm(const std::string& name) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // 8 + 4 = 12 and 14 + 4 = 18 characters. This has to precede the subtraction below, which would
  // wrap round for a name shorter than four.
  if (name.size() < 12 || name.size() > 18) return false;
  const std::size_t clock = name.size() - 4;
  for (std::size_t i = 0; i < clock; ++i)
    if (!digit(name[i])) return false;
  return letter(name[clock]) && digit(name[clock + 1]) && letter(name[clock + 2]) && digit(name[clock + 3]);
}

TEST_F(SkinLookupTest, ControlNamesAreClockAndRandomAndUniqueWithinAWindow) {
  const WindowHandle window = makeSkinned(300, 200);
  const std::string year = std::to_string(nowWallTime().year);
  std::set<std::string> names;
  bool lowerSeen = false, upperSeen = false;
  // Far more names than the four random characters make unlikely to clash
  // within one second, so a clash would show.
  for (int i = 0; i < 3000; ++i) {
    const std::string name = SkinManager::addLabel(window, {0, 0, 1, 1}, "");
    ASSERT_TRUE(hasClockAndRandomForm(name)) << name;
    ASSERT_EQ(name.substr(0, 4), year) << name;
    names.insert(name);
    for (char c : name) {
      lowerSeen |= (c >= 'a' && c <= 'z');
      upperSeen |= (c >= 'A' && c <= 'Z');
    }
  }
  // The set drops repeats, so 3000 entries mean 3000 different names. With 52 letters and 10
  // digits there are 52 * 10 * 52 * 10 = 270400 endings; drawn evenly within one second, 3000 of
  // them would be expected to clash about 17 times if nothing prevented it.
  EXPECT_EQ(names.size(), 3000u);
  EXPECT_TRUE(lowerSeen && upperSeen) << "letters are lower-cased half of the time";
  EXPECT_EQ(SkinLookup::findLabel(1, *names.rbegin()) > 0, true);
}

TEST_F(SkinLookupTest, PagesCanDropTheFirstLabelAndEmptyLabelsAndPictures) {
  const WindowHandle window = makeSkinned(300, 200);
  const std::string progress = SkinManager::addLabel(window, {0, 0, 9, 9}, "loading");
  const std::string second = SkinManager::addLabel(window, {0, 9, 9, 9}, "second");
  const std::string picture = SkinManager::addPicture(window, {0, 0, 9, 9}, {});
  const std::string button = SkinManager::addButton(window, {0, 0, 9, 9}, "b");

  EXPECT_TRUE(SkinLookup::removeFirstLabel(window));
  EXPECT_EQ(SkinLookup::findLabel(1, progress), -1);
  EXPECT_EQ(SkinLookup::findLabel(1, second), 1) << "later labels move down by one";

  EXPECT_TRUE(SkinLookup::clearLabelsAndPictures(window));
  EXPECT_EQ(SkinLookup::findLabel(1, second), -1);
  EXPECT_EQ(SkinLookup::findPicture(1, picture), -1);
  EXPECT_EQ(SkinLookup::findButton(1, button), 1) << "other kinds stay";
  EXPECT_FALSE(SkinLookup::removeFirstLabel(window)) << "nothing left to remove";
}

TEST_F(SkinLookupTest, RemoveWindowRejectsIndicesOutsideTheRegistry) {
  makeSkinned(100, 100);
  // Valid indices run from 1 to size(), so with one window 0 and 2 are the nearest wrong ones on
  // either side.
  EXPECT_FALSE(SkinLookup::removeWindow(0));
  EXPECT_FALSE(SkinLookup::removeWindow(2));
  EXPECT_TRUE(SkinLookup::removeWindow(1));
  EXPECT_EQ(skinRegistry().size(), 0);
}

}  // namespace
}  // namespace gb::test
