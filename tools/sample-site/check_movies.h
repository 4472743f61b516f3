#pragma once
// Still movies for checking what a player does with a movie's sound and
// device text, served beside the filter movie:
// - kToneMoviePath: a grey stage that plays a 440 Hz tone from its first
//   frame on, for hours, with no click needed by the movie itself;
// - kDeviceTextMoviePath: one row per device font name of kDeviceTextFonts,
//   each showing kDeviceText in white on a dark stage, in a font the movie
//   does not embed (the player draws it with a font of its own).
#include <array>
#include <string>

namespace gb::sample {

inline constexpr const char* kToneMoviePath = "/check/tone.swf";
inline constexpr int kToneHz = 440;
inline constexpr unsigned kToneStageColour = 0x808080;

inline constexpr const char* kDeviceTextMoviePath = "/check/device-text.swf";
inline constexpr unsigned kDeviceTextStageColour = 0x102030;
// The font names (UTF-8), top row first.
inline constexpr std::array<const char*, 6> kDeviceTextFonts = {
    "\xE5\xAE\x8B\xE4\xBD\x93",                  // 宋体
    "\xE9\xBB\x91\xE4\xBD\x93",                  // 黑体
    "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91",  // 微软雅黑
    "_sans", "_serif", "_typewriter"};
// Four Chinese characters, no Latin letter or digit: "汉字显示".
inline constexpr const char* kDeviceText = "\xE6\xB1\x89\xE5\xAD\x97\xE6\x98\xBE\xE7\xA4\xBA";
// Where row i's field stands, in movie pixels on the 550 x 400 stage: its
// left edge at kDeviceTextLeft, its top at kDeviceTextTop + i * kDeviceTextPitch;
// the text is kDeviceTextHeight pixels high.
inline constexpr int kDeviceTextLeft = 40, kDeviceTextTop = 20, kDeviceTextPitch = 60, kDeviceTextHeight = 36;

std::string toneMovie();
std::string deviceTextMovie();

}  // namespace gb::sample
