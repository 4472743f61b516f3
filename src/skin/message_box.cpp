#include "skin/message_box.h"

#include "platform/messages.h"
#include "skin/accessible_controls.h"
#include "skin/keyboard_focus.h"
#include "skin/open_window.h"
#include "skin/plain_window.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_texts.h"
#include "skin/skin_window_proc.h"
#include "skin/ui_thread.h"

namespace gb {

namespace {


// The message box: a fixed window with a short title area, the picture at the
// top left, the text beside it and the buttons in one row below.
struct MessageBoxLayout {
  int width = 400;
  int height = 160;
  int titleHeight = 22;
  Box picture{5, 27, 32, 32};
  Box text{40, 27, 357, 90};
  int buttonTop = 123;
  int buttonWidth = 80;
  int buttonHeight = 30;
  // The three places a button can take in the row.
  int leftButton = 40;
  int middleButton = 170;
  int rightButton = 315;
};
constexpr MessageBoxLayout kMessageBox;

struct BoxButton {
  const char* caption;
  int left;
};

// The buttons of each set in the order they are added, which makes their
// control indices the answers 1, 2 and 3.
std::vector<BoxButton> buttonsOf(int buttonSet) {
  const MessageBoxTexts& t = messageBoxTexts;
  const MessageBoxLayout& at = kMessageBox;
  if (buttonSet == kButtonsOkCancel) return {{t.ok, at.leftButton}, {t.cancel, at.rightButton}};
  if (buttonSet == kButtonsOkCancelRetry)
    return {{t.ok, at.leftButton}, {t.cancel, at.middleButton}, {t.retry, at.rightButton}};
  return {{t.ok, at.middleButton}};
}

// What the box keeps in its own record: the answer routine (the owner's
// routine slot) and the tag (the owner's look value).
struct Answer {
  AnswerRoutine routine;
  int tag = 0;
};

Answer answerOf(int windowIndex) {
  const SkinWindow& window = skinRegistry().at(windowIndex);
  return {window.events.ownerRoutine, window.look.ownerValue};
}

// A button closes the box first and then reports its index.
ControlRoutine buttonRoutine(WindowHandle box) {
  return [box](int windowIndex, int buttonIndex, int) {
    const int index = recheckWindow(box, windowIndex);
    if (index == -1) return;
    const Answer answer = answerOf(index);
    platform::backend().sendMessage(box, msg::Close, 0, 0);
    if (answer.routine) answer.routine(windowIndex, buttonIndex, answer.tag);
  };
}

// The close button reports -1 before the engine closes the box. Other title
// actions (a double click in the title area asks for the hidden maximise
// button) report nothing.
void titleRoutine(int windowIndex, int buttonNumber, int) {
  if (buttonNumber != kCloseButton || !skinRegistry().contains(windowIndex)) return;
  const Answer answer = answerOf(windowIndex);
  if (answer.routine) answer.routine(windowIndex, kAnswerClosed, answer.tag);
}

// Escape is the close button (answer -1); Enter and Space press the focused
// button, which is "确定" when the box opens (the skin's own keys), and Enter
// presses "确定" when no button holds the focus.
bool boxKeys(WindowHandle box, int windowIndex, std::uintptr_t code, std::intptr_t modifiers) {
  if ((modifiers & (msg::key::Control | msg::key::Alt)) != 0) return false;
  const bool repeated = (modifiers & msg::key::Repeat) != 0;
  if (code == msg::key::Escape) {
    if (!repeated) titleButtonAction(windowIndex, kCloseButton, 0);
    return true;
  }
  if (code == msg::key::Enter && KeyboardFocus::focusedControl(box).empty()) {
    if (!repeated) buttonRoutine(box)(windowIndex, kAnswerOk, 0);
    return true;
  }
  return false;
}

void addContents(WindowHandle box, const std::string& text, int buttonSet, const PictureBytes& picture) {
  const MessageBoxLayout& layout = kMessageBox;
  for (const BoxButton& button : buttonsOf(buttonSet))
    SkinManager::addButton(box, {button.left, layout.buttonTop, layout.buttonWidth, layout.buttonHeight},
                           button.caption, {.onClick = buttonRoutine(box)});
  SkinManager::addPicture(box, layout.picture, picture);
  SkinManager::addEdit(box, layout.text, text, {.type = kEditMultiLine, .readOnly = true});
}

}  // namespace

WindowHandle showMessageBox(const std::string& text, int buttonSet, const std::optional<std::string>& title,
                            const PictureBytes& picture, AnswerRoutine onAnswer, int tag) {
  return onUiThread([&]() -> WindowHandle {
    WindowLook look;
    const MessageBoxLayout& layout = kMessageBox;
    look.titleHeight = layout.titleHeight;
    look.fixedSize = look.minimizeHidden = look.maximizeHidden = 1;
    const platform::Rect screen = platform::backend().screenRect();
    const WindowHandle box = createPlainWindow(
        title.value_or(messageBoxTexts.defaultTitle), screen.left + screen.width / 2 - layout.width / 2,
        screen.top + screen.height / 2 - layout.height / 2, layout.width, layout.height);
    if (box == 0) return 0;
    platform::backend().setTopmost(box, true);
    SkinManager::skinWindow(box, kWindowTopLevel, look, {},
                            {.onTitleButton = &titleRoutine,
                             .onKey = [box](int windowIndex, std::uintptr_t code, std::intptr_t modifiers) {
                               return boxKeys(box, windowIndex, code, modifiers);
                             }});
    exposeSkinWindow(box, platform::AccessibleRole::Alert);  // its text is the alert's
    const int index = SkinLookup::findWindow(box);
    if (index != -1) {
      SkinWindow& window = skinRegistry().at(index);
      window.events.ownerRoutine = onAnswer ? std::move(onAnswer) : [](int, int, int) {};
      window.look.ownerValue = tag;
    }
    addContents(box, text, buttonSet, picture);
    KeyboardFocus::focusControl(box, {FocusKind::Button, kAnswerOk});
    return box;
  });
}

}  // namespace gb
