#pragma once
// Message numbers the window procedures speak. Their values are the classic
// desktop message numbers, because the skin engine's behaviour is written in
// terms of them; nothing else of that API is used.
#include <cstdint>

namespace gb::msg {

inline constexpr std::uint32_t Create = 0x0001;       // sent inside createWindow, before it returns
inline constexpr std::uint32_t Destroy = 0x0002;      // first message of destroyWindow
// A size change (wParam SizeRestored), and a top-level window minimised
// (SizeMinimised) or back from it (SizeRestored); lParam = width | height << 16.
inline constexpr std::uint32_t Size = 0x0005;
inline constexpr std::uint32_t Activate = 0x0006;
inline constexpr std::uint32_t SetFocus = 0x0007;
inline constexpr std::uint32_t KillFocus = 0x0008;    // the window lost the keyboard focus
inline constexpr std::uint32_t Paint = 0x000F;        // first show, resize, invalidate
inline constexpr std::uint32_t Close = 0x0010;        // close request; the default procedure destroys
inline constexpr std::uint32_t SetCursor = 0x0020;
inline constexpr std::uint32_t NcDestroy = 0x0082;    // last message a window receives
inline constexpr std::uint32_t NcHitTest = 0x0084;
// A key went down while the top-level window held the keyboard focus (sent
// before any child sees the key); wParam = key code (key:: below), lParam =
// the modifier bits (key::Shift ...). A result of 0 hands the key on to the
// edit or browser child that holds the focus inside the window.
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t BeingDestroyed = 0x0090;  // never sent by our backends; tests inject it
inline constexpr std::uint32_t Timer = 0x0113;        // wParam = timer id
inline constexpr std::uint32_t CtlColourEdit = 0x0133;
inline constexpr std::uint32_t CtlColourListBox = 0x0134;
inline constexpr std::uint32_t CtlColourStatic = 0x0138;
inline constexpr std::uint32_t MouseMove = 0x0200;    // lParam = client x | y << 16
inline constexpr std::uint32_t LeftButtonDown = 0x0201;
inline constexpr std::uint32_t LeftButtonUp = 0x0202;
inline constexpr std::uint32_t LeftButtonDoubleClick = 0x0203;
inline constexpr std::uint32_t User = 0x0400;         // first number free for the program

// Key codes of msg::KeyDown: the keys the program uses. Letters and digits
// are their upper-case ASCII codes ('A', '7').
namespace key {
inline constexpr std::uintptr_t Backspace = 0x08;
inline constexpr std::uintptr_t Tab = 0x09;
inline constexpr std::uintptr_t Enter = 0x0D;
inline constexpr std::uintptr_t Escape = 0x1B;
inline constexpr std::uintptr_t Space = 0x20;
inline constexpr std::uintptr_t PageUp = 0x21;
inline constexpr std::uintptr_t PageDown = 0x22;
inline constexpr std::uintptr_t End = 0x23;
inline constexpr std::uintptr_t Home = 0x24;
inline constexpr std::uintptr_t Left = 0x25;
inline constexpr std::uintptr_t Up = 0x26;
inline constexpr std::uintptr_t Right = 0x27;
inline constexpr std::uintptr_t Down = 0x28;
inline constexpr std::uintptr_t Delete = 0x2E;
inline constexpr std::uintptr_t F1 = 0x70;  // F1 to F12 follow in order
inline constexpr std::uintptr_t F5 = 0x74;
inline constexpr std::uintptr_t F11 = 0x7A;
inline constexpr std::uintptr_t F12 = 0x7B;

// Modifier bits in lParam; Repeat marks a key held down (the window system's
// repeat, no release in between).
inline constexpr std::intptr_t Shift = 0x1;
inline constexpr std::intptr_t Control = 0x2;
inline constexpr std::intptr_t Alt = 0x4;
inline constexpr std::intptr_t Repeat = 0x8;
}  // namespace key

inline constexpr std::uintptr_t SizeRestored = 0;
inline constexpr std::uintptr_t SizeMinimised = 1;

// Hit-test codes that start the window system's move or resize loop.
inline constexpr int HitCaption = 2;
inline constexpr int HitLeft = 10;
inline constexpr int HitRight = 11;
inline constexpr int HitTop = 12;
inline constexpr int HitTopLeft = 13;
inline constexpr int HitTopRight = 14;
inline constexpr int HitBottom = 15;
inline constexpr int HitBottomLeft = 16;
inline constexpr int HitBottomRight = 17;

// Mouse positions travel in lParam as two signed 16-bit halves.
inline constexpr std::intptr_t pointParam(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                                    static_cast<std::uint16_t>(x));
}
inline constexpr int pointX(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline constexpr int pointY(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

}  // namespace gb::msg
