#pragma once
// The program's own message box: a 400 x 160 skinned window at the screen's
// centre, always on top, with a picture, the read-only message text and one
// to three buttons. It does not wait: showMessageBox returns the window at
// once and the answer routine hears of the user's choice later.
//
// Answers: the index of the pressed button (1 "确定", 2 "取消", 3 "重试"), or
// -1 when the window was closed with its title-bar close button. After a
// button the routine runs once the window is closed (so the window index it
// gets names nothing any more); after the close button it runs just before the
// window closes.
#include <functional>
#include <optional>
#include <string>

#include "skin/skin_registry.h"

namespace gb {

// (window index, answer, tag).
using AnswerRoutine = std::function<void(int windowIndex, int answer, int tag)>;

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerRetry = 3;
inline constexpr int kAnswerClosed = -1;

// Button sets: kButtonsOkCancel, kButtonsOkCancelRetry, anything else one "确定".
inline constexpr int kButtonsOk = 0;
inline constexpr int kButtonsOkCancel = 1;
inline constexpr int kButtonsOkCancelRetry = 2;

// A title that is not given becomes "提示信息"; an empty picture shows nothing.
// Returns the message box's window handle (0 when no window could be made).
WindowHandle showMessageBox(const std::string& text, int buttonSet, const std::optional<std::string>& title = {},
                            const PictureBytes& picture = {}, AnswerRoutine onAnswer = {}, int tag = 0);

}  // namespace gb
