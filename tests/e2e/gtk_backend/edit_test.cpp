// Edit children as the X server shows them: colours on the screen, keys
// typed through the X server. Text and selections are in the contract suite.
#include "backend_fixture.h"
#include "platform/contract/backend_contract.h"

namespace gb::platform::test {
namespace {

class EditTest : public GtkBackendTest {
 protected:
  WindowHandle edit(WindowHandle parent, EditKind kind, const Rect& rect,
                    const std::string& text = contract::kMixedGbk) {
    return backend->createEdit(contract::editSpec(parent, kind, rect, text));
  }
};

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
  // Typed keys are reported from the loop, the last report with the whole text.
  std::vector<std::string> heard;
  WindowHandle box = 0;
  EditSpec spec = contract::editSpec(window, EditKind::SingleLine, {20, 20, 200, 30}, "");
  spec.changed = [&] { heard.push_back(backend->editText(box)); };
  box = backend->createEdit(spec);
  ASSERT_TRUE(waitUntilShown(window));
  xdotool("mousemove --sync 150 135 click 1");
  pump(100);
  xdotool("type --delay 20 ab1");
  EXPECT_TRUE(waitFor([&] { return backend->editText(box) == "ab1"; })) << backend->editText(box);
  EXPECT_TRUE(waitFor([&] { return !heard.empty() && heard.back() == "ab1"; }));
  for (const std::string& text : heard) EXPECT_TRUE(std::string("ab1").starts_with(text)) << text;

  backend->setEditReadOnly(box, true);
  xdotool("type --delay 20 zz");
  pump(150);
  EXPECT_EQ(backend->editText(box), "ab1");
}

}  // namespace
}  // namespace gb::platform::test
